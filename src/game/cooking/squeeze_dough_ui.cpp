// SqueezeDoughUI: the station's two reward offers.
#include "game/cooking/squeeze_dough_ui.h"

#include "game/cooking/make_color_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/screen_callback.h"

namespace game
{

void SqueezeDoughUI::Show()
{
    ShowWithOffers(ScreenCallback(*this, &SqueezeDoughUI::StartRemakeDough),
                   ScreenCallback(*this, &SqueezeDoughUI::ReturnUnit));
}

void SqueezeDoughUI::StartRemakeDough(const std::string& _tag)
{
    Remake(SqueezeDougUnit::Instance, _tag);
}

void SqueezeDoughUI::ReturnUnit(const std::string& /*_tag*/)
{
    Hide();
    // The dough unit stays as it is; coming back prepares it again.
    if (MakeColorUnit::Instance != nullptr)
    {
        MakeColorUnit::Instance->Init();
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextMakeColor();
    }
}

}  // namespace game
