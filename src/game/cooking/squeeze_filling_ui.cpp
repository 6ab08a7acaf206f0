// SqueezeFillingUI: shown while the player pipes the cream, with the station's two reward offers.
#include "game/cooking/squeeze_filling_ui.h"

#include "engine/core/scene_object.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/reward_ui.h"
#include "game/screens/screen_callback.h"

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
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(1.0f);
        panel->SetBlocksInput(true);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Show(ScreenCallback(*this, &SqueezeFillingUI::StartRemakeFilling),
                                 ScreenCallback(*this, &SqueezeFillingUI::ReturnUnit));
    }
}

void SqueezeFillingUI::Hide()
{
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(0.0f);
        panel->SetBlocksInput(false);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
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
