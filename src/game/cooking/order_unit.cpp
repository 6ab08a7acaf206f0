// OrderUnit: order screen or repayment story at TAKE_ORDER, delivery and result at RESULT.
#include "game/cooking/order_unit.h"

#include <cstddef>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/cooking/macaron.h"
#include "game/cooking/order_ui.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"
#include "game/screens/play_counter_ui.h"
#include "game/screens/result_ui.h"
#include "game/screens/sales_amount_ui.h"

namespace game
{
namespace
{

// A small world (a test of one station) may lack the screens; the counter then skips them.
void ShowSalesAndCounter(bool _withCounter)
{
    if (SalesAmountUI::Instance != nullptr)
    {
        SalesAmountUI::Instance->Show();
    }
    if (_withCounter && PlayCounterUI::Instance != nullptr)
    {
        PlayCounterUI::Instance->Show(false);
    }
}

void OpenOrderScreen()
{
    ShowSalesAndCounter(false);
    if (RepaymentUI::Instance != nullptr)
    {
        RepaymentUI::Instance->EndRepaymentEvent();
    }
    if (OrderUI::Instance != nullptr)
    {
        OrderUI::Instance->Show();
    }
}

}  // namespace

void OrderUnit::Awake()
{
    SingleInstance::Awake();
    m_Animator = engine::Ref<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
    RegisterOperation("ShowResult", [this] { ShowResult(); });
    RegisterOperation("HumanExit", [this] { HumanExit(); });
}

void OrderUnit::Init()
{
    // The base Init is not called: the unit state is left as it is.
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(BOOL_PARAM_IS_DELIVERY, false);
    }
}

void OrderUnit::ChangeStart()
{
    const STAGE_STATE state =
        StageManager::Instance != nullptr ? StageManager::Instance->State : STAGE_STATE::INIT;
    if (state == STAGE_STATE::TAKE_ORDER)
    {
        StartTakeOrder();
    }
    else if (state == STAGE_STATE::RESULT)
    {
        StartResult();
    }
    BaseUnit::ChangeStart();
}

void OrderUnit::StartTakeOrder()
{
    const Human* human =
        HumanManager::Instance != nullptr ? HumanManager::Instance->CurrentOrderHuman() : nullptr;
    RepaymentUI::EVENT_TYPE event = RepaymentUI::EVENT_TYPE::NONE;
    if (human != nullptr && human->IsRepaymentEventHuman() && AcquiredDataManager::Instance != nullptr)
    {
        ShowSalesAndCounter(true);
        const AcquiredDataManager& acquired = *AcquiredDataManager::Instance;
        // Read in this order: the first test is taken before the others, the fourth only when the third
        // failed.
        const bool is100Start = acquired.IsRepayment100Start();
        if (acquired.IsRepaymet100RepaymentPossible())
        {
            event = RepaymentUI::EVENT_TYPE::CLEARED_100;
        }
        else if (acquired.IsRepayment1000Start())
        {
            event = RepaymentUI::EVENT_TYPE::SATART_1000;
        }
        else if (acquired.IsRepaymet1000RepaymentPossible())
        {
            event = RepaymentUI::EVENT_TYPE::CLEARED_1000;
        }
        else if (is100Start)
        {
            event = RepaymentUI::EVENT_TYPE::START_100;
        }
    }
    if (event == RepaymentUI::EVENT_TYPE::NONE || RepaymentUI::Instance == nullptr)
    {
        OpenOrderScreen();
        return;
    }
    RepaymentUI::Instance->Show(event);
}

void OrderUnit::StartResult()
{
    const StageManager& stage = *StageManager::Instance;
    const std::vector<float>& doughSizes = *stage.MakeDoughSizeList();
    const std::vector<float>& fillingSizes = *stage.MakeFillingSizeList();
    const std::size_t count = m_MacaronList.size();
    // A making record shorter than the plate leaves the rest of the plate as it was.
    for (std::size_t i = 0; i < count && count + i < doughSizes.size() && i < fillingSizes.size(); ++i)
    {
        if (Macaron* macaron = m_MacaronList[i].Get())
        {
            macaron->InitResult(doughSizes[count + i], fillingSizes[i], doughSizes[i]);
        }
    }
    m_IsShowResultArmed = true;
    m_IsHumanExitArmed = true;
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(BOOL_PARAM_IS_DELIVERY, true);
    }
}

void OrderUnit::ShowResult()
{
    // Showing the result counts the play and pays it: never twice for one delivery.
    if (!m_IsShowResultArmed)
    {
        return;
    }
    m_IsShowResultArmed = false;
    int rank = 0;
    {
        // The booked play and the recipe it moves the table on to reach the store as one write: a
        // kill between them would leave a counted play whose recipe comes round again.
        const SaveDataManager::WriteTogether booking;
        rank = ResultUI::Instance != nullptr ? ResultUI::Instance->Show() : 0;
        if (TableDataManager::Instance != nullptr)
        {
            TableDataManager::Instance->NextRecipe();
        }
    }
    if (HumanManager::Instance != nullptr)
    {
        HumanManager::Instance->StartHumanResultAnima(rank);
    }
}

void OrderUnit::HumanExit()
{
    if (!m_IsHumanExitArmed)
    {
        return;
    }
    m_IsHumanExitArmed = false;
    if (HumanManager::Instance != nullptr)
    {
        HumanManager::Instance->CurrentHumanExit(false);
    }
}

}  // namespace game
