/*
 * Closes a finished order in two stages. Show reads the four criterion results from the stage
 * manager, turns their sum into a rank, and books the play and the pay before the panel becomes
 * visible. The blocks-input flag of the panel group then gates PushNext, which starts the money
 * count, hides the screen and hands over to the bonus window or the next order. The pay has to be
 * booked before PushNext runs, because the money display counts towards the amount already saved.
 */
#include "game/screens/result_ui.h"

#include <string>

#include "game/cooking/cooking_step.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/get_window_ui.h"
#include "game/screens/play_counter_ui.h"
#include "game/screens/sales_amount_ui.h"
#include "game/services/ad_plugin_manager.h"
#include "game/services/ads_tag.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{
// An evaluation row that is not set is skipped, so the other rows still show their stars.
void ShowStars(const engine::Ref<Evaluation>& _row, int _star)
{
    if (_row)
    {
        _row->ShowEvaluation(_star);
    }
}
}  // namespace

void ResultUI::Awake()
{
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void ResultUI::Start()
{
    // The panel stays active and is only made transparent and click-through, so IsShow answers
    // false until Show has run to its end.
    Hide();
}

void ResultUI::SetEvaluations(engine::Ref<Evaluation> _cookiseColor, engine::Ref<Evaluation> _cookiseSize,
                              engine::Ref<Evaluation> _cleamTaste, engine::Ref<Evaluation> _cleamAmount)
{
    m_CookiseColor = std::move(_cookiseColor);
    m_CookiseSize = std::move(_cookiseSize);
    m_CleamTaste = std::move(_cleamTaste);
    m_CleamAmount = std::move(_cleamAmount);
}

int ResultUI::Show()
{
    const StageManager* stage = StageManager::Instance;
    AcquiredDataManager* acquired = AcquiredDataManager::Instance;
    // Without an order or the saved data nothing is judged, counted or paid, and the panel is not
    // opened. The 0 returned here looks the same as a real rank 0.
    if (stage == nullptr || stage->OrderData() == nullptr || acquired == nullptr)
    {
        return 0;
    }
    const int colorResult = stage->GetColorResult();
    const int doughSizeResult = stage->GetDoughSizeResult();
    const int creamTasteResult = stage->GetCreamTasteResult();
    const int creamAmountResult = stage->GetCreamAmountResult();
    ShowStars(m_CookiseColor, colorResult);
    ShowStars(m_CookiseSize, doughSizeResult);
    ShowStars(m_CleamTaste, creamTasteResult);
    ShowStars(m_CleamAmount, creamAmountResult);

    // The rank comes from the sum of the four results, so a weak criterion can be made up for by a
    // strong one.
    const int rank = StageManager::GetTotalEvaluation(colorResult + doughSizeResult + creamTasteResult +
                                                      creamAmountResult);
    // Rank 2 with three stars switches on indices 0 and 1 and switches off index 2; rank 0
    // switches all of them off.
    for (std::size_t i = 0; i < m_RankStarList.size(); ++i)
    {
        if (m_RankStarList[i])
        {
            m_RankStarList[i]->SetActive(static_cast<int>(i) < rank);
        }
    }
    // The cast turns a negative rank into a huge index, so this one test covers both ends of the
    // list. With no matching sprite the caption keeps its previous image.
    if (m_RankTextImage && static_cast<std::size_t>(rank) < m_RankTextSpriteList.size())
    {
        m_RankTextImage->SetSprite(m_RankTextSpriteList[static_cast<std::size_t>(rank)]);
        m_RankTextImage->SetNativeSize();
    }

    const std::string& menuName = stage->OrderName();
    AnalyticsPluginManager& analytics = AnalyticsPluginManager::Instance(GetWorld());
    analytics.TrackEventCookingStep(menuName, std::string(CookingStepName(COOKING_STEP::RESULT)));
    analytics.TrackEventCookingComplete(menuName, std::to_string(rank));

    // Counted before the pay is worked out: the pay sees this very play. Both reach the store in one
    // write, so no kill can leave a counted play unpaid.
    {
        const AcquiredDataManager::SaveTogether booking(*acquired);
        acquired->AddPlayCount();
        const MacaronData& order = *stage->OrderData();
        // A missing filling list counts as a single material, so it is tested before its size is
        // read.
        const bool isMultipleMaterial =
            order.FillingMaterialList != nullptr && order.FillingMaterialList->size() > 1;
        const int money = acquired->GetMoeny(rank, order.IsDifferentColor, isMultipleMaterial);
        if (m_GetSalesText)
        {
            m_GetSalesText->SetText(std::to_string(money));
        }
        // The label above and the saved sales use the same money value, so the player is paid
        // exactly what is shown.
        acquired->AddSales(money);
    }

    if (PlayCounterUI::Instance != nullptr)
    {
        PlayCounterUI::Instance->Show(true);
    }
    if (GetWindowUI::Instance != nullptr)
    {
        GetWindowUI::Instance->Show();
    }
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(1.0f);
        m_PanelGroup->SetBlocksInput(true);
    }
    return rank;
}

void ResultUI::Hide()
{
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(0.0f);
        m_PanelGroup->SetBlocksInput(false);
    }
    if (GetWindowUI::Instance != nullptr)
    {
        GetWindowUI::Instance->Hide();
    }
}

void ResultUI::PushNext()
{
    if (!IsShow())
    {
        return;
    }
    if (SalesAmountUI::Instance != nullptr)
    {
        // Show has already added the pay to the saved sales, so the count runs from the number
        // last displayed up to the new total.
        SalesAmountUI::Instance->StartAdd();
    }
    Hide();
    if (BonusUI::Instance != nullptr && BonusUI::Instance->Show())
    {
        // The bonus window ends the order itself.
        return;
    }
    // Read, and so flipped, on every pass here, also while the play count is still too low.
    if (SaveDataManager::Instance().IsShowInterstitialAd() && AcquiredDataManager::Instance != nullptr &&
        AcquiredDataManager::Instance->IsShowAdPlayCount() && ADPluginManager::Instance != nullptr)
    {
        // No close callback is passed: the restart below follows the request directly and does not
        // wait for the video to end.
        ADPluginManager::Instance->ShowVideo(AdsTag::INTERSTITIAL_STAGE_CLEAR, nullptr);
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->RestartInit();
    }
}

}  // namespace game
