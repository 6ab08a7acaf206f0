// ChooseFruitUI: the fruit station's screen: a counter row per ordered fruit type (in the pot / ordered),
// the finger hint and the 10-second timer bar. The bar stops while a rewarded video is on screen, but
// the time keeps counting from the start, so a long video can use the time up.
//
// Nothing on this screen takes the pointer: presses go through to the play area, whose pointer
// records the station polls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/cooking/order_material_count.h"
#include "game/foundation/fruit_type.h"

namespace game
{

class ChooseFruitUI : public engine::SingleInstance<ChooseFruitUI>
{
public:
    static constexpr float TIME_MAX = 10.0f;

    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }
    // Game time at which the timer started; -1 while none runs.
    float StartTime() const { return m_StartTime; }

    // Authoring.
    void SetTimerBarRt(engine::Ref<engine::RectTransform> _bar) { m_TimerBarRt = std::move(_bar); }
    engine::RectTransform* TimerBarRt() const { return m_TimerBarRt.Get(); }
    // Indexed by the fruit type's value.
    void SetFruitSpriteList(std::vector<std::shared_ptr<const engine::Sprite>> _sprites)
    {
        m_FruitSpriteList = std::move(_sprites);
    }
    void SetFinger(engine::Ref<engine::SceneObject> _finger) { m_Finger = std::move(_finger); }
    engine::SceneObject* Finger() const { return m_Finger.Get(); }
    void SetMaterialCountList(std::vector<engine::Ref<OrderMaterialCount>> _rows)
    {
        m_MaterialCountList = std::move(_rows);
    }
    const std::vector<engine::Ref<OrderMaterialCount>>& MaterialCountList() const
    {
        return m_MaterialCountList;
    }

    void Show();
    void Hide();
    // The first row counting _type shows _count; a type without a row changes nothing.
    void SetChooseCount(FRUIT_TYPE _type, int _count);
    void SetFingerShow(bool _flag);
    // The back offer was earned: the order returns to dough piping.
    void ReturnUnit(const std::string& _tag);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetBarScale(float _x);

    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::RectTransform> m_TimerBarRt;
    std::vector<std::shared_ptr<const engine::Sprite>> m_FruitSpriteList;
    float m_StartTime = -1.0f;
    engine::Ref<engine::SceneObject> m_Finger;
    std::vector<engine::Ref<OrderMaterialCount>> m_MaterialCountList;
};

}  // namespace game
