// AcquiredDataManager.
#include "game/progress/acquired_data_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/progress/record_text.h"
#include "game/progress/save_data_manager.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{
// Through Instance, which creates the manager when there is none yet, so no report is lost.
void ReportRepayment(engine::World& _world, int _amount, int _step)
{
    // Both numbers are sent as text, so the debt of 100 reaching step 2 is reported as "100" and
    // "2".
    AnalyticsPluginManager::Instance(_world).TrackEventRepayment(std::to_string(_amount),
                                                                 std::to_string(_step));
}
}  // namespace

void AcquiredDataManager::Start()
{
    // The record must be loaded first, because the decorations are shown according to its play
    // count.
    Load();
    UpdateUpgradeItem();
}

void AcquiredDataManager::Load()
{
    SaveDataManager& save = SaveDataManager::Instance();
    const std::string stored = save.AcquiredData();
    if (stored.empty())
    {
        m_AcquiredData = AcquiredData{};
        return;
    }
    std::vector<std::string> problems;
    m_AcquiredData = AcquiredData::FromJson(stored, problems);
    // The conversion runs before the two debts are compared. It sets the first debt to ended, so a
    // converted record passes that comparison and is not reported as damaged.
    const bool converted = ConvertEarlierForm();
    // The debt of 1000 only ever opens after the debt of 100 has ended; a record that says
    // otherwise keeps the further progress and counts the first debt as settled.
    RepaymentEventData& first = m_AcquiredData.Repayment100;
    const RepaymentEventData& second = m_AcquiredData.Repayment1000;
    if (second.EventStep > REPAYMENT_STEP_STAERT && first.EventStep != REPAYMENT_STEP_END)
    {
        problems.push_back("\"Repayment1000\" has begun while \"Repayment100\" is at step " +
                           std::to_string(first.EventStep) + " (the debt of 100 read as ended)");
        first.EventStep = REPAYMENT_STEP_END;
    }
    if (!problems.empty())
    {
        // The copy is made from the text as it was read, and before the Save below overwrites that
        // text in the store.
        const std::optional<std::string> copy =
            save.KeepCorruptText(SaveDataManager::KEY_ACQUIRED_DATA, stored);
        engine::Log::Error(
            std::string("AcquiredDataManager: the saved progress record could not be used as stored (") +
            RecordText::JoinProblems(problems) + "); " + RecordText::KeptUnder(copy) +
            " and play goes on with the repaired record " + RecordText::ShownText(m_AcquiredData.ToJson()));
    }
    // A record that was sound and current is not written again. A conversion alone is saved
    // without a copy or an error, since nothing in it was damaged.
    if (converted || !problems.empty())
    {
        Save();
    }
}

bool AcquiredDataManager::ConvertEarlierForm()
{
    AcquiredData& data = m_AcquiredData;
    // Current records hold -1 and records without the key are read as 0, so neither is converted.
    if (data.RepaymentEventStep < 1)
    {
        return false;
    }
    // The single event of the earlier form was the debt of 1000; the debt of 100 came with it.
    data.Repayment1000.EventStep = data.RepaymentEventStep;
    if (data.Repayment1000.EventStep == REPAYMENT_STEP_REPAYED)
    {
        // For example, a record with step 2 and 12 plays ends up with the second debt at step 2,
        // the first at step 3, and 12 as the end count of both.
        data.Repayment1000.EndPlayCount = data.PlayCount;
    }
    data.Repayment100.EventStep = REPAYMENT_STEP_END;
    data.Repayment100.EndPlayCount = data.PlayCount;
    // Clearing the old step keeps the next load from converting again and overwriting progress
    // made since.
    data.RepaymentEventStep = -1;
    return true;
}

void AcquiredDataManager::Save()
{
    if (m_SaveHolds > 0)
    {
        // The request is only remembered. Many calls under one hold lead to a single write, which
        // takes the record as it stands when the hold ends.
        m_SaveHeld = true;
        return;
    }
    SaveDataManager::Instance().SetAcquiredData(m_AcquiredData.ToJson());
}

AcquiredDataManager::SaveTogether::~SaveTogether()
{
    // The count lets holds nest: only the last one to end writes, and only if a save was asked for
    // meanwhile.
    if (--m_Manager.m_SaveHolds == 0 && m_Manager.m_SaveHeld)
    {
        // With the hold count at zero, the Save below writes at once. The flag is cleared so that
        // a later hold with no change of its own does not write.
        m_Manager.m_SaveHeld = false;
        m_Manager.Save();
    }
}

void AcquiredDataManager::SetPlayCount(int _playCount)
{
    m_AcquiredData.PlayCount = std::max(_playCount, 0);
}

void AcquiredDataManager::SetSalesAmount(int _salesAmount)
{
    m_AcquiredData.SalesAmount = std::clamp(_salesAmount, 0, SALE_AMOUNT_MAX);
}

void AcquiredDataManager::SetRepayment100EventStep(int _step)
{
    SetEventStep(m_AcquiredData.Repayment100, _step);
}

void AcquiredDataManager::SetRepayment1000EventStep(int _step)
{
    SetEventStep(m_AcquiredData.Repayment1000, _step);
}

// Sets the step and keeps the repayment's play count in line with it. With 12 plays, going from
// step 1 to 2 records 12; going on to 3 at 15 plays keeps 12; going back to 1 clears it to 0.
void AcquiredDataManager::SetEventStep(RepaymentEventData& _event, int _step) const
{
    const int step = std::clamp(_step, REPAYMENT_STEP_STAERT, REPAYMENT_STEP_END);
    if (step < REPAYMENT_STEP_REPAYED)
    {
        _event.EndPlayCount = 0;
    }
    else if (_event.EventStep < REPAYMENT_STEP_REPAYED)
    {
        _event.EndPlayCount = PlayCount();
    }
    else
    {
        // Repaid no later than now, also when the play count was edited down.
        _event.EndPlayCount = std::min(_event.EndPlayCount, PlayCount());
    }
    // Assigned last, because the branches above compare the new step with the old one.
    _event.EventStep = step;
}

bool AcquiredDataManager::ResetProgress(std::string& _keptUnder)
{
    SaveDataManager& save = SaveDataManager::Instance();
    const std::string stored = save.AcquiredData();
    _keptUnder.clear();
    if (!stored.empty())
    {
        const std::optional<std::string> copy =
            save.KeepCorruptText(SaveDataManager::KEY_ACQUIRED_DATA, stored);
        // Without a copy the reset stops here, before the record in memory or the stored text has
        // been touched.
        if (!copy)
        {
            return false;
        }
        _keptUnder = *copy;
    }
    m_AcquiredData = AcquiredData{};
    Save();
    return true;
}

void AcquiredDataManager::AddPlayCount()
{
    // The count is still the old one here. A call made at 1 play only raises it to 2, and the
    // opening of the first debt becomes due at the next call.
    if (IsRepayment100Start() || IsRepaymet100Repayed())
    {
        NextStepRepayment100Event();
    }
    // This sees a first debt that was ended just above. The second still waits until five plays
    // have passed since the first was repaid.
    if (IsRepayment1000Start() || IsRepaymet1000Repayed())
    {
        NextStepRepayment1000Event();
    }
    // Saturates rather than wrapping into a negative count.
    if (m_AcquiredData.PlayCount < std::numeric_limits<std::int32_t>::max())
    {
        m_AcquiredData.PlayCount += 1;
    }
    Save();
}

void AcquiredDataManager::AddSales(int _add)
{
    // Summed wide so that no amount can wrap around.
    const std::int64_t sum = static_cast<std::int64_t>(m_AcquiredData.SalesAmount) + _add;
    // The cap drops what goes over it: 99990 plus 20 is kept as 99999.
    m_AcquiredData.SalesAmount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), SALE_AMOUNT_MAX));
    Save();
}

// Adds the bonuses to the base pay of the rank. Rank 2 with both flags set, all three items owned
// and 53 plays earns 8 + 2 + 2 + 3 + 5 = 20; at 60 plays the last bonus is 10, which makes 25.
int AcquiredDataManager::GetMoeny(int _rank, bool _isDifferentColor, bool _isMultipleMaterial) const
{
    // A rank outside 0..3 is paid as the nearest rank rather than read past the table.
    const int rank = std::clamp(_rank, 0, static_cast<int>(GET_RANK_MONEY_DEFAULT.size()) - 1);
    int pay = GET_RANK_MONEY_DEFAULT[static_cast<std::size_t>(rank)];
    if (_isDifferentColor)
    {
        pay += 2;
    }
    if (_isMultipleMaterial)
    {
        pay += 2;
    }
    for (ACQUIRED_ITEM item :
         {ACQUIRED_ITEM::OVEN, ACQUIRED_ITEM::BAG_OF_POWDER_UPGRADE, ACQUIRED_ITEM::TROPHY})
    {
        if (IsUpgraded(item))
        {
            pay += 1;
        }
    }
    // The rhythm follows the last digit of the play count: 53 and 56 add 5, 60 adds 10. The count
    // of 50 itself adds nothing, as the comparison is strict.
    if (PlayCount() > MAX_PLAY_COUNT)
    {
        const int position = PlayCount() % ACQUIRED_COUNT_3;
        if (position == ACQUIRED_COUNT_1 || position == ACQUIRED_COUNT_2)
        {
            pay += 5;
        }
        else if (position == 0)
        {
            pay += 10;
        }
    }
    return pay;
}

void AcquiredDataManager::UpdateUpgradeItem()
{
    for (const engine::Ref<UpgradeItem>& item : m_UpgradeItemList)
    {
        // The list may hold empty references, which are passed over.
        if (item)
        {
            item->CheckUpgrade(PlayCount());
        }
    }
}

void AcquiredDataManager::NextStepRepayment100Event()
{
    RepaymentEventData& event = m_AcquiredData.Repayment100;
    // Only step 3 stops here; steps 0, 1 and 2 each move on by one.
    if (event.EventStep > REPAYMENT_STEP_REPAYED)
    {
        return;
    }
    event.EventStep += 1;
    if (event.EventStep == REPAYMENT_STEP_REPAYED)
    {
        // The opening of the second debt is measured from this count.
        event.EndPlayCount = PlayCount();
    }
    Save();
    ReportRepayment(GetWorld(), REPAYMENT_100, event.EventStep);
}

void AcquiredDataManager::NextStepRepayment1000Event()
{
    RepaymentEventData& event = m_AcquiredData.Repayment1000;
    if (event.EventStep > REPAYMENT_STEP_REPAYED)
    {
        return;
    }
    event.EventStep += 1;
    if (event.EventStep >= REPAYMENT_STEP_REPAYED)
    {
        event.EndPlayCount = PlayCount();
    }
    // The new step is handed to Save before it is reported; under a SaveTogether the write itself
    // comes later.
    Save();
    ReportRepayment(GetWorld(), REPAYMENT_1000, event.EventStep);
}

bool AcquiredDataManager::IsRepayment100Start() const
{
    return m_AcquiredData.Repayment100.IsRepaymentEventStart() &&
           PlayCount() >= REPAYMENT_100_TALK_EVENT_1_START_COUNT;
}

bool AcquiredDataManager::IsRepaymet100RepaymentPossible() const
{
    return m_AcquiredData.Repayment100.IsRepaymetEventRepaying() && SaleAmount() >= REPAYMENT_100;
}

bool AcquiredDataManager::IsRepaymet100Repayed() const
{
    return m_AcquiredData.Repayment100.IsRepaymetEventRepayed();
}

bool AcquiredDataManager::IsRepayment1000Start() const
{
    const AcquiredData& data = m_AcquiredData;
    // Widened: an end count near the integer limit must not wrap into "due at once".
    return data.Repayment100.EventStep == REPAYMENT_STEP_END && data.Repayment1000.IsRepaymentEventStart() &&
           static_cast<std::int64_t>(data.PlayCount) >=
               static_cast<std::int64_t>(data.Repayment100.EndPlayCount) +
                   REPAYMENT_1000_TALK_EVENT_1_START_COUNT;
}

bool AcquiredDataManager::IsRepaymet1000RepaymentPossible() const
{
    return m_AcquiredData.Repayment1000.IsRepaymetEventRepaying() && SaleAmount() >= REPAYMENT_1000;
}

bool AcquiredDataManager::IsRepaymet1000Repayed() const
{
    return m_AcquiredData.Repayment1000.IsRepaymetEventRepayed();
}

bool AcquiredDataManager::IsRepayment100Event() const
{
    // While the debt is being repaid this is true only when the sales cover it: 99 gives false and
    // 100 gives true.
    return IsRepayment100Start() || IsRepaymet100RepaymentPossible() || IsRepaymet100Repayed();
}

bool AcquiredDataManager::IsRepayment1000Event() const
{
    return IsRepayment1000Start() || IsRepaymet1000RepaymentPossible() || IsRepaymet1000Repayed();
}

}  // namespace game
