// Fruit: catching, flying back, falling, and the pot's two triggers.
#include "game/cooking/fruit.h"

#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/foundation/layer_define.h"

namespace game
{

// Runs one fruit as a small state machine: calls from outside change the state, and FixedUpdate
// moves the fruit accordingly. A released copy flies to the box fruit of its type and is destroyed
// there, while a falling one is left to its body. The trigger callbacks keep IsInPot and
// IsBottomToPot, and StartReturn reads IsInPot to decide whether the fruit flies back.
void Fruit::Awake()
{
    m_Rigidbody = GetSceneObject().GetComponent<engine::Rigidbody>();
}

void Fruit::Catch()
{
    m_State = FRUIT_STATE::CATCH;
}

void Fruit::StartReturn()
{
    if (m_State != FRUIT_STATE::CATCH || IsInPot)
    {
        return;
    }
    m_State = FRUIT_STATE::RETURN;
    if (engine::Collider* collider = m_Collider.Get())
    {
        // With its collider off, the returning copy can no longer be hit by a ray or set off the
        // pot's triggers.
        collider->SetEnabled(false);
    }
}

void Fruit::Fall()
{
    if (engine::Rigidbody* body = m_Rigidbody.Get())
    {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
    m_State = FRUIT_STATE::FALL;
}

void Fruit::InPotEnd()
{
    if (engine::Rigidbody* body = m_Rigidbody.Get())
    {
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
    }
}

void Fruit::FixedUpdate()
{
    switch (m_State)
    {
        case FRUIT_STATE::FALL:
            // Straight down: whatever pushes it sideways is taken back every step.
            if (engine::Rigidbody* body = m_Rigidbody.Get())
            {
                body->SetVelocity(engine::Vector3(0.0f, body->Velocity().y, 0.0f));
            }
            break;
        case FRUIT_STATE::RETURN:
            ReturnToBox();
            break;
        case FRUIT_STATE::IN_BOX:
        case FRUIT_STATE::CATCH:
            break;
    }
}

void Fruit::ReturnToBox()
{
    const Fruit* base =
        ChooseFruitUnit::Instance != nullptr ? ChooseFruitUnit::Instance->GetBaseFruit(m_Type) : nullptr;
    // Without a station or a box fruit of this type there is nowhere to fly to, so the copy is
    // removed at once.
    if (base == nullptr)
    {
        GetSceneObject().Destroy();
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = base->GetTransform().Position();
    // From 1.2 away the distance goes 0.7, 0.2, 0, and the copy is destroyed in the third step.
    transform.SetPosition(engine::Vector3::MoveTowards(transform.Position(), target, RETURN_MOVE_PER_STEP));
    if (engine::Vector3::Distance(transform.Position(), target) < RETURN_ARRIVED_DISTANCE)
    {
        GetSceneObject().Destroy();
    }
}

void Fruit::OnTriggerEnter(engine::Collider& _other)
{
    const int layer = _other.GetSceneObject().Layer();
    if (layer == LayerDefine::POT)
    {
        IsInPot = true;
    }
    else if (layer == LayerDefine::STOP_FRUIT && !IsBottomToPot)
    {
        IsBottomToPot = true;
        // From now on it rides with the pot.
        GetTransform().SetParent(&_other.GetTransform(), true);
    }
}

void Fruit::OnTriggerExit(engine::Collider& _other)
{
    // Once the fruit is falling, leaving the pot's trigger no longer clears the flag.
    if (m_State == FRUIT_STATE::CATCH && _other.GetSceneObject().Layer() == LayerDefine::POT)
    {
        IsInPot = false;
    }
}

}  // namespace game
