// BaseUnit: one cooking station's behaviour. It fixes the phases and their ticks: the play phase
// runs every frame, the effect phases every physics step. Subclasses fill in the phases they need.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "game/cooking/cooking_step.h"
#include "game/cooking/unit_state.h"

namespace game
{

class BaseUnit : public engine::Behaviour
{
public:
    static constexpr float DEFAULT_FIELD_OF_VIEW = 87.3f;

    UNIT_STATE UnitState = UNIT_STATE::WAIT;

    // The camera viewpoint while this unit is shown.
    float FieldofView() const { return m_FieldofView; }
    const engine::Vector3& CameraPos() const { return m_CameraPos; }
    const engine::Vector3& CameraRotaion() const { return m_CameraRotation; }
    // Authoring: the scene sets each unit's viewpoint.
    void SetViewpoint(const engine::Vector3& _position, const engine::Vector3& _eulerAngles, float _fieldOfView)
    {
        m_CameraPos = _position;
        m_CameraRotation = _eulerAngles;
        m_FieldofView = _fieldOfView;
    }

    // The phase-switching operations, in their fixed order.
    virtual COOKING_STEP CookingStep() const { return COOKING_STEP::NONE; }
    virtual void ChangeStart();
    virtual void ChangePlay();
    virtual void ChangeEndEffect();
    virtual void ChangeEnd();
    virtual void ChangeRewardEvent(const std::string& _tag);
    virtual void ChangeEventEffect();
    virtual void Init();
    virtual void BeforeStartInit();
    // The per-tick bodies of the phases.
    virtual void StartEffect() {}
    virtual void Play() {}
    virtual void Endeffect() {}
    virtual void RewardEvent() {}
    virtual void EventEffect() {}

    void Update() override;
    void FixedUpdate() override;

    bool IsRewardEnable() const { return m_IsRewardEnable; }

protected:
    float m_FieldofView = DEFAULT_FIELD_OF_VIEW;
    engine::Vector3 m_CameraPos = engine::Vector3::Zero();
    engine::Vector3 m_CameraRotation = engine::Vector3::Zero();
    std::int32_t m_StartEffectStep = 0;
    std::int32_t m_EndEffectStep = 0;
    std::int32_t m_RewardEventStep = 0;
    float m_RewardEventTime = 0.0f;
    bool m_IsRewardEnable = false;
    std::int32_t m_EventEffectStep = 0;
    float m_EventEffectTime = 0.0f;
};

}  // namespace game
