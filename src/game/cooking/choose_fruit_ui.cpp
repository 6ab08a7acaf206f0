// ChooseFruitUI: showing the order's rows, the timer, and the back offer.
#include "game/cooking/choose_fruit_ui.h"

#include <algorithm>

#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/flow/stage_manager.h"
#include "game/screens/reward_ui.h"
#include "game/screens/screen_callback.h"
#include "game/services/ad_plugin_manager.h"

namespace game
{

// Runs the fruit step's screen as a view of the unit and the stage. Show fills the counter rows
// from the order and starts the clock, SetChooseCount takes new counts from the unit, and Update
// shrinks the bar and ends the play phase when time runs out. Hiding changes the panel group's
// alpha and input blocking but does not deactivate the object, so Update has to check stage, unit
// state and start time itself.
void ChooseFruitUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void ChooseFruitUI::Start()
{
    SetBarScale(1.0f);
    // A negative start time holds Update back until Show sets a real one.
    m_StartTime = -1.0f;
    Hide();
}

void ChooseFruitUI::SetBarScale(float _x)
{
    if (engine::RectTransform* bar = m_TimerBarRt.Get())
    {
        engine::Transform& transform = bar->GetTransform();
        const engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale(engine::Vector3(_x, scale.y, scale.z));
    }
}

void ChooseFruitUI::Show()
{
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(1.0f);
        m_PanelGroup->SetBlocksInput(true);
    }
    const std::vector<FillingMaterial>* order = StageManager::Instance != nullptr
                                                    ? StageManager::Instance->OrderFillingMaterialList().get()
                                                    : nullptr;
    const std::size_t entries = order != nullptr ? order->size() : 0;
    for (std::size_t i = 0; i < m_MaterialCountList.size(); ++i)
    {
        OrderMaterialCount* row = m_MaterialCountList[i].Get();
        if (row == nullptr)
        {
            continue;
        }
        // With 2 ordered materials and 4 rows, rows 0 and 1 are filled and rows 2 and 3 are
        // switched off; without an order every row is switched off.
        const bool active = i < entries;
        row->GetSceneObject().SetActive(active);
        if (active)
        {
            const FillingMaterial& entry = (*order)[i];
            const auto index = static_cast<std::size_t>(entry.Type);
            // A type beyond the sprite list gets a null sprite instead of an out-of-range read.
            row->Init(entry.Type, index < m_FruitSpriteList.size() ? m_FruitSpriteList[index] : nullptr,
                      entry.Count);
        }
    }
    if (m_TimerBarRt)
    {
        m_TimerBarRt->GetTransform().SetLocalScale(engine::Vector3::One());
    }
    m_StartTime = Time().time;
    SetFingerShow(true);
    if (RewardUI::Instance != nullptr)
    {
        // Fruit choosing offers no undo, only the way back to dough piping.
        RewardUI::Instance->Show(nullptr, ScreenCallback(*this, &ChooseFruitUI::ReturnUnit));
    }
}

void ChooseFruitUI::Hide()
{
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(0.0f);
        m_PanelGroup->SetBlocksInput(false);
    }
    SetFingerShow(false);
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
}

void ChooseFruitUI::SetChooseCount(FRUIT_TYPE _type, int _count)
{
    for (const engine::Ref<OrderMaterialCount>& row : m_MaterialCountList)
    {
        // AddCount's result tells whether the row took the count; the first that does ends the
        // search.
        if (row && row->AddCount(_type, _count))
        {
            return;
        }
    }
}

void ChooseFruitUI::SetFingerShow(bool _flag)
{
    if (engine::SceneObject* finger = m_Finger.Get())
    {
        finger->SetActive(_flag);
    }
}

void ChooseFruitUI::ReturnUnit(const std::string& /*_tag*/)
{
    // The unit's Init destroys the chosen and held fruit and returns it to WAIT, which also stops
    // the timer in Update.
    if (ChooseFruitUnit::Instance != nullptr)
    {
        ChooseFruitUnit::Instance->Init();
    }
    Hide();
    if (SqueezeDougUnit::Instance != nullptr)
    {
        SqueezeDougUnit::Instance->Init();
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextSqueezeDough();
    }
}

void ChooseFruitUI::Update()
{
    const ChooseFruitUnit* unit = ChooseFruitUnit::Instance;
    if (StageManager::Instance == nullptr || StageManager::Instance->State != STAGE_STATE::CHOOSE_FRUIT ||
        unit == nullptr || unit->UnitState != UNIT_STATE::PLAY || m_StartTime < 0.0f)
    {
        return;
    }
    if (ADPluginManager::Instance != nullptr && ADPluginManager::Instance->IsShowRewardVideo())
    {
        return;
    }
    const float elapsed = std::min(TIME_MAX, Time().time - m_StartTime);
    // After 4 seconds the scale is 1 - 4 / 10 = 0.6; after 12, elapsed has been capped at 10 and
    // the scale is 0.
    SetBarScale(std::max(0.0f, 1.0f - elapsed / TIME_MAX));
    if (elapsed >= TIME_MAX)
    {
        SetFingerShow(false);
        // Leaves PLAY, so the check at the top of Update keeps this from firing again next frame.
        ChooseFruitUnit::Instance->ChangeEndEffect();
    }
}

}  // namespace game
