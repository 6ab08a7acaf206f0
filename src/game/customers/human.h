// Human: one customer (or repayment partner) in the shop. It walks in to the counter, turns to
// face it, waits there while the order is made, plays its reaction, turns away and walks off.
// Positions and rotations are local to the customer manager's object, which is its parent.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/customers/human_state.h"

namespace engine
{
class Animator;
class AnimatorController;
}  // namespace engine

namespace game
{

class Human : public engine::Behaviour
{
public:
    static constexpr const char* HUMAN_ANIMA_BOOL_NAME = "walk";
    static constexpr engine::Vector3 WAIT_TARGET_POS{25.0f, -15.0f, 0.0f};
    static constexpr engine::Vector3 ORDER_TARGET_POS{0.0f, -15.0f, 0.0f};
    static constexpr engine::Vector3 EXIT_TARGET_POS{-20.0f, -15.0f, 0.0f};
    static inline const engine::Quaternion ORDER_WAIT_ROTATION =
        engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    static inline const engine::Quaternion MOVING_ROTATION = engine::Quaternion::Euler(0.0f, -90.0f, 0.0f);
    // Customers move per frame, not per time: at 60 frames per second the walk in takes 100 frames.
    static constexpr float MOVE_PER_FRAME = 0.25f;
    static constexpr float ARRIVED_DISTANCE = 0.01f;
    static constexpr float TURN_FRACTION = 0.25f;
    static constexpr float TURNED_YAW = 0.5f;

    HUMAN_STATE State = HUMAN_STATE::WAIT;

    Human() = default;
    // Authoring: the template's animator and whether it is one of the repayment story's partners.
    Human(engine::Ref<engine::Animator> _animator, bool _isRepaymentEventHuman);

    engine::Animator* HumanAnimator() const { return m_HumanAnimator.Get(); }
    bool IsRepaymentEventHuman() const { return m_IsRepaymentEventHuman; }

    void SetStartPosition();
    void ChangeMove();
    // Placed at the counter at once, facing it.
    void ChangeStateOrder();
    void StartResultAnima(std::shared_ptr<const engine::AnimatorController> _controller);
    void Exit() { State = HUMAN_STATE::TURN_ORDER_AFTER; }

    // The per-frame bodies of the states.
    void StateWait() { SetStartPosition(); }
    void StateMove();
    void StateTurnOrderBrefore();
    void StateTurnOrderAfter();
    void StateExit();

    void Update() override;

private:
    void SetWalk(bool _walk);
    // One interpolation step toward _target; true once the remaining yaw has passed the turn test.
    bool TurnToward(const engine::Quaternion& _target);

    engine::Ref<engine::Animator> m_HumanAnimator;
    bool m_IsRepaymentEventHuman = false;
};

}  // namespace game
