// Human: the per-frame walk and turns of a customer.
#include "game/customers/human.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/customers/human_manager.h"

namespace game
{

Human::Human(engine::Ref<engine::Animator> _animator, bool _isRepaymentEventHuman)
    : m_HumanAnimator(std::move(_animator)), m_IsRepaymentEventHuman(_isRepaymentEventHuman)
{
}

// Runs every frame while the state is WAIT, so a customer placed elsewhere is pulled back here
// until ChangeMove is called.
void Human::SetStartPosition()
{
    GetTransform().SetLocalPosition(WAIT_TARGET_POS);
    GetTransform().SetLocalEulerAngles(MOVING_ROTATION.EulerAngles());
}

void Human::ChangeMove()
{
    SetWalk(true);
    State = HUMAN_STATE::MOVE;
}

// Skips the walk and the turn by setting the pose they would end in.
void Human::ChangeStateOrder()
{
    GetTransform().SetLocalPosition(ORDER_TARGET_POS);
    GetTransform().SetLocalRotation(ORDER_WAIT_ROTATION);
    State = HUMAN_STATE::ORDER;
}

// The state changes even without an animator, so the customer can still be sent off afterwards.
void Human::StartResultAnima(std::shared_ptr<const engine::AnimatorController> _controller)
{
    if (m_HumanAnimator)
    {
        m_HumanAnimator->SetController(std::move(_controller));
    }
    State = HUMAN_STATE::RESULT_ANIMA;
}

void Human::Update()
{
    switch (State)
    {
        case HUMAN_STATE::WAIT:
            StateWait();
            break;
        case HUMAN_STATE::MOVE:
            StateMove();
            break;
        case HUMAN_STATE::TURN_ORDER_BREFORE:
            StateTurnOrderBrefore();
            break;
        case HUMAN_STATE::TURN_ORDER_AFTER:
            StateTurnOrderAfter();
            break;
        case HUMAN_STATE::EXIT:
            StateExit();
            break;
        // Nothing advances these two states from here; the customer stands still until a call from
        // outside changes State.
        case HUMAN_STATE::ORDER:
        case HUMAN_STATE::RESULT_ANIMA:
            break;
    }
}

void Human::StateMove()
{
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(
        engine::Vector3::MoveTowards(transform.LocalPosition(), ORDER_TARGET_POS, MOVE_PER_FRAME));
    if (engine::Vector3::Distance(transform.LocalPosition(), ORDER_TARGET_POS) < ARRIVED_DISTANCE)
    {
        // Snapping to the target keeps the leftover distance, under 0.01, out of the standing
        // position.
        transform.SetLocalPosition(ORDER_TARGET_POS);
        SetWalk(false);
        State = HUMAN_STATE::TURN_ORDER_BREFORE;
    }
}

void Human::StateTurnOrderBrefore()
{
    if (TurnToward(ORDER_WAIT_ROTATION))
    {
        // Replaces the interpolated rotation with the exact one, so the customer faces the counter
        // squarely.
        GetTransform().SetLocalRotation(ORDER_WAIT_ROTATION);
        State = HUMAN_STATE::ORDER;
    }
}

void Human::StateTurnOrderAfter()
{
    if (TurnToward(MOVING_ROTATION))
    {
        GetTransform().SetLocalRotation(MOVING_ROTATION);
        SetWalk(true);
        // The next customer is created (and becomes current) before this one starts walking off.
        if (HumanManager::Instance != nullptr)
        {
            // From here on the manager's current customer is a different one, so this one has to
            // finish its exit on its own. Moving to EXIT in the same pass keeps the call to one
            // per customer; staying in this state would create another customer each frame.
            HumanManager::Instance->ChangeCurrentHuman();
        }
        State = HUMAN_STATE::EXIT;
    }
}

void Human::StateExit()
{
    // The way out is 20 units, which at 0.25 a frame takes about 80 frames. The object destroys
    // itself at the end, with no call from the manager.
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(
        engine::Vector3::MoveTowards(transform.LocalPosition(), EXIT_TARGET_POS, MOVE_PER_FRAME));
    if (engine::Vector3::Distance(transform.LocalPosition(), EXIT_TARGET_POS) < ARRIVED_DISTANCE)
    {
        transform.SetLocalPosition(EXIT_TARGET_POS);
        SetWalk(false);
        GetSceneObject().Destroy();
    }
}

bool Human::TurnToward(const engine::Quaternion& _target)
{
    engine::Transform& transform = GetTransform();
    // Each call covers a quarter of what is left, so the turn slows as it nears the target and
    // needs a threshold to finish. A remaining yaw of 90 degrees becomes 67.5, then about 50.6,
    // and first drops under 0.5 after 19 calls. Only yaw is tested, which suffices because both
    // target rotations differ in yaw alone.
    transform.SetLocalRotation(engine::Quaternion::Slerp(transform.LocalRotation(), _target, TURN_FRACTION));
    // A remainder with a negative yaw reads just under 360, so that turn ends only on the exact match.
    const engine::Quaternion remaining = _target * engine::Quaternion::Inverse(transform.LocalRotation());
    return remaining.EulerAngles().y < TURNED_YAW;
}

void Human::SetWalk(bool _walk)
{
    if (m_HumanAnimator)
    {
        m_HumanAnimator->SetBool(HUMAN_ANIMA_BOOL_NAME, _walk);
    }
}

}  // namespace game
