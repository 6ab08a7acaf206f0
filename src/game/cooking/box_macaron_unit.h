// BoxMacaronUnit: the station of boxing: the finished macarons go into the box (driven by its animation).
// It needs no player: its start only sets the animation going, and the animation's last event
// (EndStartAnima) hands over to the result. The unit state stays WAIT meanwhile.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace engine
{
class Animator;
}  // namespace engine

namespace game
{

class Macaron;

class BoxMacaronUnit : public engine::SingleInstance<BoxMacaronUnit, BaseUnit>
{
public:
    static constexpr std::string_view CREATED_TRIGGER = "Created";
    static constexpr std::string_view IS_IN_BOX_BOOL = "IsInBox";
    // The animation event at the end of the boxing animation.
    static constexpr std::string_view END_START_ANIMA_OPERATION = "EndStartAnima";

    // No cooking step of its own: CookingStep stays NONE.

    // Authoring: the macarons that go into the box, in macaron order, the tray and the box.
    void SetMacaronList(std::vector<engine::Ref<Macaron>> _macaronList)
    {
        m_MacaronList = std::move(_macaronList);
    }
    const std::vector<engine::Ref<Macaron>>& MacaronList() const { return m_MacaronList; }
    void SetTrayAndBox(engine::Ref<engine::SceneObject> _tray, engine::Ref<engine::SceneObject> _box)
    {
        m_Tray = std::move(_tray);
        m_Box = std::move(_box);
    }
    // Taken from the unit's own object when the unit is created.
    engine::Animator* UnitAnimator() const { return m_Animator.Get(); }
    void SetUnitAnimator(engine::Ref<engine::Animator> _animator) { m_Animator = std::move(_animator); }

    void Awake() override;
    void Init() override;
    void BeforeStartInit() override;
    void ChangeStart() override;
    // Called by the boxing animation when it ends. It hands over once per start of the unit: a clip
    // that fires its event again must not show the result a second time.
    void EndStartAnima();

private:
    void SetTrayAndBoxActive(bool _active);

    std::vector<engine::Ref<Macaron>> m_MacaronList;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::SceneObject> m_Tray;
    engine::Ref<engine::SceneObject> m_Box;
    bool m_IsWaitingEndStartAnima = false;
};

}  // namespace game
