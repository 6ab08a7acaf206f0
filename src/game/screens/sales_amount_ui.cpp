/*
 * Keeps a displayed amount apart from the saved amount so that a change can be animated. Show sets
 * the display directly from the saved sales, while StartAdd fixes a step size and Update then
 * moves the display by that step each frame until both agree. While a count runs, Show changes
 * only the visibility.
 */
#include "game/screens/sales_amount_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "game/progress/acquired_data_manager.h"

namespace game
{

void SalesAmountUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void SalesAmountUI::Start()
{
    SetVisible(false);
}

int SalesAmountUI::SavedMoney()
{
    return AcquiredDataManager::Instance != nullptr ? AcquiredDataManager::Instance->SaleAmount() : 0;
}

void SalesAmountUI::SetVisible(bool _visible)
{
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(_visible ? 1.0f : 0.0f);
        m_PanelGroup->SetBlocksInput(_visible);
    }
}

void SalesAmountUI::Show()
{
    const AcquiredDataManager* acquired = AcquiredDataManager::Instance;
    if (acquired == nullptr)
    {
        return;
    }
    const bool repaying100 =
        acquired->Repayment100EventStep() == AcquiredDataManager::REPAYMENT_STEP_REPAYING;
    const bool repaying1000 =
        acquired->Repayment1000EventStep() == AcquiredDataManager::REPAYMENT_STEP_REPAYING;
    const bool visible =
        acquired->IsRepayment100Start() || acquired->IsRepayment1000Start() || repaying100 || repaying1000;
    SetVisible(visible);
    if (!visible || m_IsAddCount)
    {
        return;
    }
    // The last test that holds wins.
    int owed = 0;
    // At least one of the four conditions holds here, since the method has returned otherwise. If
    // both debts apply, the 1000 one is shown.
    if (acquired->IsRepayment100Start())
    {
        owed = AcquiredDataManager::REPAYMENT_100;
    }
    if (acquired->IsRepayment1000Start())
    {
        owed = AcquiredDataManager::REPAYMENT_1000;
    }
    if (repaying100)
    {
        owed = AcquiredDataManager::REPAYMENT_100;
    }
    if (repaying1000)
    {
        owed = AcquiredDataManager::REPAYMENT_1000;
    }
    if (m_MaxCountText)
    {
        m_MaxCountText->SetText("/" + std::to_string(owed));
    }
    m_NowViewMoney = acquired->SaleAmount();
    if (m_NowCountText)
    {
        m_NowCountText->SetText(std::to_string(m_NowViewMoney));
    }
}

void SalesAmountUI::StartAdd()
{
    m_IsAddCount = true;
    // Widened: the difference of two ints may not fit one.
    const float difference =
        static_cast<float>(std::abs(static_cast<std::int64_t>(m_NowViewMoney) - SavedMoney()));
    // A difference of 500 gives 5 per frame, and one of 50 would give 0.5 and is raised to 1. The
    // minimum is needed because Update truncates to whole numbers: a smaller step upwards would
    // fall back to the same number and the count would not end.
    m_Delta = std::max(difference / COUNT_FRAMES, MIN_DELTA);
}

void SalesAmountUI::Update()
{
    if (!m_IsAddCount)
    {
        return;
    }
    // Read again each frame, so a sale or payment during the count moves its target while the step
    // size stays the same.
    const int saved = SavedMoney();
    // Truncated toward zero, so a step down can be one larger than the delta.
    const float moved =
        engine::Mathf::MoveTowards(static_cast<float>(m_NowViewMoney), static_cast<float>(saved), m_Delta);
    // With a delta of 2.5, 10 going up becomes 12.5 and shows 12, while 10 going down becomes 7.5
    // and shows 7.
    m_NowViewMoney = static_cast<int>(std::trunc(moved));
    if (m_NowCountText)
    {
        // A number this short fits the string's own buffer: counting allocates nothing.
        m_NowCountText->SetText(std::to_string(m_NowViewMoney));
    }
    if (m_NowViewMoney == saved)
    {
        m_IsAddCount = false;
    }
}

}  // namespace game
