// HumanManager: placing, replacing and sending off the customer at the counter.
#include "game/customers/human_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "game/progress/table_data_manager.h"

namespace game
{

void HumanManager::SetCurrentOrderHuman()
{
    if (TableDataManager::Instance == nullptr)
    {
        engine::Log::Error("HumanManager: there is no customer table to place a customer from");
        return;
    }
    // Placing again (the game state re-initialised) replaces the customer standing there rather than
    // leaving a second one stuck at the counter.
    if (Human* previous = m_CurrentOrderHuman.Get())
    {
        previous->GetSceneObject().Destroy();
    }
    m_CurrentOrderHuman = TableDataManager::Instance->CloneNowHuman(GetTransform());
    if (m_CurrentOrderHuman)
    {
        m_CurrentOrderHuman->ChangeStateOrder();
    }
}

void HumanManager::ChangeCurrentHuman()
{
    if (TableDataManager::Instance == nullptr)
    {
        engine::Log::Error("HumanManager: there is no customer table to take the next customer from");
        m_CurrentOrderHuman.Reset();
        return;
    }
    m_CurrentOrderHuman = TableDataManager::Instance->CloneNextHuman(GetTransform());
    if (m_CurrentOrderHuman)
    {
        m_CurrentOrderHuman->SetStartPosition();
        m_CurrentOrderHuman->ChangeMove();
    }
}

bool HumanManager::IsCurrentHumanOrder() const
{
    const Human* human = m_CurrentOrderHuman.Get();
    return human != nullptr && human->State == HUMAN_STATE::ORDER;
}

void HumanManager::CurrentHumanExit(bool _isQuick)
{
    Human* human = m_CurrentOrderHuman.Get();
    if (human == nullptr || !IsAtCounter(*human))
    {
        return;
    }
    // Back to the normal animations: this ends the reaction.
    if (engine::Animator* animator = human->HumanAnimator())
    {
        animator->SetController(m_DefaultAnimatorController);
    }
    if (_isQuick)
    {
        human->State = HUMAN_STATE::TURN_ORDER_AFTER;
        return;
    }
    StartRoutine(ExitWait());
}

engine::Routine HumanManager::ExitWait()
{
    co_await engine::Seconds(EXIT_WAIT_SECONDS);
    // Whoever is current by now is the one who leaves.
    Human* human = m_CurrentOrderHuman.Get();
    if (human != nullptr && IsAtCounter(*human))
    {
        human->State = HUMAN_STATE::TURN_ORDER_AFTER;
    }
}

bool HumanManager::IsAtCounter(const Human& _human)
{
    if (_human.State == HUMAN_STATE::ORDER || _human.State == HUMAN_STATE::RESULT_ANIMA)
    {
        return true;
    }
    engine::Log::Error("HumanManager: the current customer is not at the counter (state " +
                       std::to_string(static_cast<int>(_human.State)) + "), so it cannot be sent off");
    return false;
}

void HumanManager::StartHumanResultAnima(int _rank)
{
    Human* human = m_CurrentOrderHuman.Get();
    if (human == nullptr)
    {
        return;
    }
    if (_rank < 0 || _rank >= static_cast<int>(m_ResultAnimatorControllerList.size()))
    {
        // The customer still reacts (and so still leaves as usual), with its normal animations.
        engine::Log::Error("HumanManager: no reaction animation for rank " + std::to_string(_rank));
        human->StartResultAnima(m_DefaultAnimatorController);
        return;
    }
    human->StartResultAnima(m_ResultAnimatorControllerList[static_cast<std::size_t>(_rank)]);
}

}  // namespace game
