// Fruit: one fruit object of the fruit station, a box fruit or a copy the player drags. Its body is
// kinematic and without gravity until the end of the step lets it fall; its collider sits on a child
// object. The pot's triggers tell it whether it is over the pot and when it has reached the bottom.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/cooking/fruit_state.h"
#include "game/foundation/fruit_type.h"

namespace game
{

class Fruit : public engine::Behaviour
{
public:
    static constexpr float RETURN_MOVE_PER_STEP = 0.5f;
    static constexpr float RETURN_ARRIVED_DISTANCE = 0.01f;

    FRUIT_TYPE Type() const { return m_Type; }
    FRUIT_STATE State() const { return m_State; }
    // Over the pot: inside its trigger volume.
    bool IsInPot = false;
    // Reached the pot's bottom; from then on it moves with the pot.
    bool IsBottomToPot = false;

    // Authoring: the type and the collider (on a child object).
    void SetType(FRUIT_TYPE _type) { m_Type = _type; }
    void SetCollider(engine::Ref<engine::Collider> _collider) { m_Collider = std::move(_collider); }
    engine::Collider* GetCollider() const { return m_Collider.Get(); }
    // Taken from the fruit's own object when the behaviour is created.
    engine::Rigidbody* GetRigidbody() const { return m_Rigidbody.Get(); }

    void Catch();
    // Let go: a fruit outside the pot flies back to the box; one over the pot stays where it is.
    void StartReturn();
    void Fall();
    void InPotEnd();

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& _other) override;
    void OnTriggerExit(engine::Collider& _other) override;

private:
    void ReturnToBox();

    FRUIT_TYPE m_Type = FRUIT_TYPE::STRAWBERRY;
    FRUIT_STATE m_State = FRUIT_STATE::IN_BOX;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
};

}  // namespace game
