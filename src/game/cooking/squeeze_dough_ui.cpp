// SqueezeDoughUI: shown while the player pipes, with the station's two reward offers.
#include "game/cooking/squeeze_dough_ui.h"

#include "engine/core/scene_object.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/screen_callback.h"
#include "game/screens/station_screen_panel.h"

namespace game
{

void SqueezeDoughUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void SqueezeDoughUI::Start()
{
    Hide();
}

void SqueezeDoughUI::Show()
{
    StationScreenPanel::Show(m_PanelGroup.Get(), ScreenCallback(*this, &SqueezeDoughUI::StartRemakeDough),
                             ScreenCallback(*this, &SqueezeDoughUI::ReturnUnit));
}

void SqueezeDoughUI::Hide()
{
    StationScreenPanel::Hide(m_PanelGroup.Get());
}

void SqueezeDoughUI::StartRemakeDough(const std::string& _tag)
{
    Hide();
    if (SqueezeDougUnit::Instance != nullptr)
    {
        SqueezeDougUnit::Instance->ChangeRewardEvent(_tag);
    }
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
