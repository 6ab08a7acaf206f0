// AcquiredDataManager: the player's long-term progress. Counts finished plays, books the shop's
// sales, pays for each order, moves the two repayment story events on, and shows the decorations
// owned at the current play count. The record is saved after every change (a change of several
// steps once, at its end).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_item.h"
#include "game/progress/upgrade_data.h"
#include "game/progress/upgrade_item.h"
#include "game/progress/upgrade_table.h"

namespace game
{

class AcquiredDataManager : public engine::SingleInstance<AcquiredDataManager>
{
public:
    // Past this play count the bonus rhythm of GetMoeny applies.
    static constexpr int MAX_PLAY_COUNT = 50;
    // Bonus positions and the period of the bonus rhythm.
    static constexpr int ACQUIRED_COUNT_1 = 3;
    static constexpr int ACQUIRED_COUNT_2 = 6;
    static constexpr int ACQUIRED_COUNT_3 = 10;
    // Base pay for ranks 0..3.
    static constexpr std::array<int, 4> GET_RANK_MONEY_DEFAULT = {6, 7, 8, 9};
    static constexpr int SALE_AMOUNT_MAX = 99999;
    static constexpr int REPAYMENT_100_TALK_EVENT_1_START_COUNT = 2;
    // Plays after the first debt was repaid before the second opens.
    static constexpr int REPAYMENT_1000_TALK_EVENT_1_START_COUNT = 5;
    static constexpr int REPAYMENT_100 = 100;
    static constexpr int REPAYMENT_1000 = 1000;
    static constexpr int REPAYMENT_STEP_STAERT = 0;
    static constexpr int REPAYMENT_STEP_REPAYING = 1;
    static constexpr int REPAYMENT_STEP_REPAYED = 2;
    static constexpr int REPAYMENT_STEP_END = 3;

    // Loads the record, then shows the decorations it owns.
    void Start() override;

    void SetUpgradeTable(UpgradeTable _table) { m_UpgradeTable = std::move(_table); }
    const UpgradeTable& GetUpgradeTable() const { return m_UpgradeTable; }
    void SetUpgradeItemList(std::vector<engine::Ref<UpgradeItem>> _items)
    {
        m_UpgradeItemList = std::move(_items);
    }

    int PlayCount() const { return m_AcquiredData.PlayCount; }
    int SaleAmount() const { return m_AcquiredData.SalesAmount; }
    int Repayment100EventStep() const { return m_AcquiredData.Repayment100.EventStep; }
    int Repayment1000EventStep() const { return m_AcquiredData.Repayment1000.EventStep; }
    const AcquiredData& GetAcquiredData() const { return m_AcquiredData; }

    // Reads the record from the store, or starts a fresh one (written with the first change).
    // A stored record the game cannot use is kept under "Key_AcquiredData.corrupt", logged,
    // repaired and written back.
    void Load();
    // Writes the record, or, while a SaveTogether is alive, writes it when the last one ends.
    void Save();

    // Holds the saves of a change made in several steps (a play counted and then paid, a debt taken
    // from the sales and then marked repaid) and writes the record once, when the outermost hold
    // ends: a process killed in between leaves the store before or after the whole change, never a
    // play without its pay or a payment whose debt is still open.
    class SaveTogether
    {
    public:
        explicit SaveTogether(AcquiredDataManager& _manager) : m_Manager(_manager)
        {
            ++m_Manager.m_SaveHolds;
        }
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;

    private:
        AcquiredDataManager& m_Manager;
    };

    // Moves due repayment events on (seeing the play count before the increase), counts the play, saves.
    void AddPlayCount();
    // _add may be negative (the debt payments); the total is capped at SALE_AMOUNT_MAX.
    void AddSales(int _add);
    // The pay for a finished order; the play count already includes it.
    int GetMoeny(int _rank, bool _isDifferentColor, bool _isMultipleMaterial) const;
    // Interstitials are allowed once more than three plays are counted.
    bool IsShowAdPlayCount() const { return PlayCount() > 3; }

    bool IsUpgraded(ACQUIRED_ITEM _item) const { return m_UpgradeTable.IsUpgraded(_item, PlayCount()); }
    // The row unlocked exactly at the current (or the given) play count, or nullptr.
    const UpgradeData* GetUpgradeData() const { return GetUpgradeData(PlayCount()); }
    const UpgradeData* GetUpgradeData(int _playCount) const
    {
        return m_UpgradeTable.GetUpgradeData(_playCount);
    }
    // Shows or hides every decoration according to ownership.
    void UpdateUpgradeItem();

    // One step on, saved and reported to analytics; nothing once the event has ended.
    void NextStepRepayment100Event();
    void NextStepRepayment1000Event();

    bool IsRepayment100Start() const;
    bool IsRepaymet100RepaymentPossible() const;
    bool IsRepaymet100Repayed() const;
    bool IsRepayment1000Start() const;
    bool IsRepaymet1000RepaymentPossible() const;
    bool IsRepaymet1000Repayed() const;
    // The event's partner is to appear: its opening is due, its payment possible, or it was repaid.
    bool IsRepayment100Event() const;
    bool IsRepayment1000Event() const;
    bool IsRepayment100EventNotReaid() const
    {
        return IsRepayment100Start() || IsRepaymet100RepaymentPossible();
    }
    bool IsRepayment1000EventNotReaid() const
    {
        return IsRepayment1000Start() || IsRepaymet1000RepaymentPossible();
    }

    // For the progress editor of developer runs. Each value is clamped into what the record allows
    // (play count 0 and up, sales 0..SALE_AMOUNT_MAX, steps 0..3); the caller saves. A step set to
    // REPAYMENT_STEP_REPAYED or beyond from below records the current play count as the repayment's,
    // as the story does (and never leaves it past the current play count); a step set back below it
    // clears that. Set the play count first.
    void SetPlayCount(int _playCount);
    void SetSalesAmount(int _salesAmount);
    void SetRepayment100EventStep(int _step);
    void SetRepayment1000EventStep(int _step);
    // Starts over from a fresh record and saves it, after keeping the stored record under the
    // store's copy key (_keptUnder; empty when nothing was stored). False, with nothing changed, when
    // the store holds no room for another copy.
    bool ResetProgress(std::string& _keptUnder);

private:
    void SetEventStep(RepaymentEventData& _event, int _step) const;
    // Rewrites a record of the earlier single-event form; true when it did.
    bool ConvertEarlierForm();

    AcquiredData m_AcquiredData;
    UpgradeTable m_UpgradeTable;
    std::vector<engine::Ref<UpgradeItem>> m_UpgradeItemList;
    int m_SaveHolds = 0;
    bool m_SaveHeld = false;
};

}  // namespace game
