// BaseUnit bookkeeping and the fixed tick dispatch.
#include "game/cooking/base_unit.h"

namespace game
{

// Drives a station through its phases: each Change method sets UnitState, and the two tick methods
// read it to pick the phase body to run. Methods that enter an effect phase zero that phase's step
// counter first, so a subclass body that counts through steps begins at step 0.
void BaseUnit::ChangeStart()
{
    m_StartEffectStep = 0;
    UnitState = UNIT_STATE::START_EFFECT;
}

void BaseUnit::ChangePlay()
{
    m_IsRewardEnable = false;
    UnitState = UNIT_STATE::PLAY;
}

void BaseUnit::ChangeEndEffect()
{
    m_EndEffectStep = 0;
    UnitState = UNIT_STATE::END_EFFECT;
}

void BaseUnit::ChangeEnd() { UnitState = UNIT_STATE::END; }

void BaseUnit::ChangeRewardEvent(const std::string& /*_tag*/)
{
    m_RewardEventStep = 0;
    m_RewardEventTime = Time().time;
    // Stays true through later phases until ChangePlay clears it.
    m_IsRewardEnable = true;
    UnitState = UNIT_STATE::REWARD_EVENT;
}

void BaseUnit::ChangeEventEffect()
{
    m_EventEffectStep = 0;
    m_EventEffectTime = Time().time;
    UnitState = UNIT_STATE::EVENT_EFFECT;
}

// Only the phase goes back to WAIT, where neither tick runs a body; the step counters keep their
// values.
void BaseUnit::Init() { UnitState = UNIT_STATE::WAIT; }

void BaseUnit::BeforeStartInit()
{
    m_StartEffectStep = 0;
    m_EndEffectStep = 0;
}

void BaseUnit::Update()
{
    if (UnitState == UNIT_STATE::PLAY)
    {
        Play();
    }
}

void BaseUnit::FixedUpdate()
{
    switch (UnitState)
    {
        case UNIT_STATE::START_EFFECT:
            StartEffect();
            break;
        case UNIT_STATE::REWARD_EVENT:
            RewardEvent();
            break;
        case UNIT_STATE::EVENT_EFFECT:
            EventEffect();
            break;
        case UNIT_STATE::END_EFFECT:
            Endeffect();
            break;
        case UNIT_STATE::WAIT:
        case UNIT_STATE::PLAY:
        case UNIT_STATE::END:
            break;
    }
}

}  // namespace game
