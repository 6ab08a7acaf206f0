// SqueezeFillingUI: the station's two reward offers.
#include "game/cooking/squeeze_filling_ui.h"

#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/screen_callback.h"

namespace game
{

void SqueezeFillingUI::Show()
{
    ShowWithOffers(ScreenCallback(*this, &SqueezeFillingUI::StartRemakeFilling),
                   ScreenCallback(*this, &SqueezeFillingUI::ReturnUnit));
}

void SqueezeFillingUI::StartRemakeFilling(const std::string& _tag)
{
    Remake(SqueezeFllingUnit::Instance, _tag);
}

void SqueezeFillingUI::ReturnUnit(const std::string& /*_tag*/)
{
    Hide();
    // The cream unit stays as it is; coming back prepares it again.
    if (ChooseFruitUnit::Instance != nullptr)
    {
        ChooseFruitUnit::Instance->Init();
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextChooseMaterial();
    }
}

}  // namespace game
