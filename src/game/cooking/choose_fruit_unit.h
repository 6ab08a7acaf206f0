// ChooseFruitUnit: the station of fruit choosing. The player touches a fruit of the box, drags a copy
// of it and lets it go: over the pot it stays and is counted, elsewhere it flies back to the box. The
// step ends on the release that reaches every ordered count, or when the timer runs out: the fruit in
// the pot drops to its bottom, becomes the making record's fruit list, and the pot slides away.
//
// Touches become rays through the main camera: one against the fruit layer picks a fruit up, one
// against the drag surface moves the held fruit, which keeps its own height.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "game/cooking/base_unit.h"
#include "game/foundation/fruit_type.h"

namespace engine
{
class Camera;
}  // namespace engine

namespace game
{

class Fruit;
class PointerInfo;

class ChooseFruitUnit : public engine::SingleInstance<ChooseFruitUnit, BaseUnit>
{
public:
    // Where the pot waits, in this unit's space, while the step is prepared and played.
    static constexpr engine::Vector3 POT_START_POSITION{0.0f, -4.0f, -2.0f};
    static constexpr float RAY_DISTANCE = 100.0f;
    // The held fruit follows the finger by at most this much a frame.
    static constexpr float CATCH_MOVE_PER_FRAME = 1.0f;
    static constexpr float POT_MOVE_PER_STEP = 0.5f;
    static constexpr float POT_ARRIVED_DISTANCE = 0.01f;
    // The pause between the last fruit landing and the pot leaving.
    static constexpr float IN_POT_WAIT = 1.0f;

    COOKING_STEP CookingStep() const override { return COOKING_STEP::CHOOSE_INFREDIENTS; }

    // Authoring.
    void SetFruitList(std::vector<engine::Ref<Fruit>> _fruits) { m_FruitList = std::move(_fruits); }
    void SetCamera(engine::Ref<engine::Camera> _camera) { m_Camera = std::move(_camera); }
    void SetPot(engine::Ref<engine::Transform> _pot) { m_Pot = std::move(_pot); }
    void SetPotEndTarget(const engine::Vector3& _target) { m_PotEndTarget = _target; }

    const std::vector<engine::Ref<Fruit>>& FruitList() const { return m_FruitList; }
    Fruit* CatchFruit() const { return m_CatchFruit.Get(); }
    const std::vector<engine::Ref<Fruit>>& ChooseList() const { return m_ChooseList; }
    engine::Transform* Pot() const { return m_Pot.Get(); }
    const engine::Vector3& PotEndTarget() const { return m_PotEndTarget; }
    float InPotTime() const { return m_InPotTime; }
    const engine::Ray& ChooseRay() const { return m_ChooseRay; }

    void ChangeStart() override;
    void ChangePlay() override;
    void ChangeEndEffect() override;
    void ChangeEnd() override;
    void Init() override;
    void BeforeStartInit() override;
    void Play() override;
    void Endeffect() override;

    // The box fruit of a type: the template of its copies and where they fly back to.
    Fruit* GetBaseFruit(FRUIT_TYPE _type) const;
    // Shows the counts of the fruit over the pot; true when every ordered count is reached.
    bool CheckChoose();

private:
    // The pot back in its place, with no fruit in it and none held.
    void ResetPot();
    void RemoveChosen();
    void RemoveCatchFruit();
    void MoveCatchFruit();
    void PickFruit();
    void ReleaseFruit();
    void SlidePot();

    engine::Ref<Fruit> m_CatchFruit;
    std::vector<engine::Ref<Fruit>> m_FruitList;
    std::vector<engine::Ref<Fruit>> m_ChooseList;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Transform> m_Pot;
    engine::Vector3 m_PotEndTarget = engine::Vector3::Zero();
    float m_InPotTime = -1.0f;
    engine::Ray m_ChooseRay;
    // Reused by every pick, so a touch does not allocate.
    std::vector<engine::RaycastHit> m_Hits;
};

}  // namespace game
