// SqueezeFillingUI: shown while the player pipes the cream, with the station's two reward offers.
#include "game/cooking/squeeze_filling_ui.h"

#include "engine/core/scene_object.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/screen_callback.h"
#include "game/screens/station_screen_panel.h"

namespace game
{

void SqueezeFillingUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void SqueezeFillingUI::Start()
{
    Hide();
}

void SqueezeFillingUI::Show()
{
    StationScreenPanel::Show(m_PanelGroup.Get(), ScreenCallback(*this, &SqueezeFillingUI::StartRemakeFilling),
                             ScreenCallback(*this, &SqueezeFillingUI::ReturnUnit));
}

void SqueezeFillingUI::Hide()
{
    StationScreenPanel::Hide(m_PanelGroup.Get());
}

void SqueezeFillingUI::StartRemakeFilling(const std::string& _tag)
{
    Hide();
    if (SqueezeFllingUnit::Instance != nullptr)
    {
        SqueezeFllingUnit::Instance->ChangeRewardEvent(_tag);
    }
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
