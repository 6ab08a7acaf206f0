// Progress: the pay for an order, the sales cap, the repayment events step by step with their
// analytics reports, the earlier single-event record, damaged records, and the decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/write_log_store.h"
#include "game/services/analytics_plugin_manager.h"
#include "game/services/track_event_base.h"

namespace
{

using game::ACQUIRED_ITEM;
using game::AcquiredDataManager;
using game::SaveDataManager;
using Lines = std::vector<std::string>;

const std::string KEY = SaveDataManager::KEY_ACQUIRED_DATA;
// The first copy of a damaged record lands under this key; when it is taken, the next copy goes to
// the same name with ".2" added.
const std::string CORRUPT_KEY = KEY + ".corrupt";

// The stored text of a record, as the game writes it.
std::string Record(int _play, int _sales, int _s100, int _e100, int _s1000, int _e1000, int _earlierStep = -1)
{
    // Tests compare whole strings, so key order and the lack of spaces must match the game's
    // writer exactly. The default -1 for RepaymentEventStep is what the game stores once there is
    // no earlier single-event step to convert; a record lacking that key reads it as 0 instead,
    // which is why some expected records pass 0.
    return "{\"PlayCount\":" + std::to_string(_play) + ",\"SalesAmount\":" + std::to_string(_sales) +
           ",\"Repayment100\":{\"EventStep\":" + std::to_string(_s100) +
           ",\"EndPlayCount\":" + std::to_string(_e100) +
           "},\"Repayment1000\":{\"EventStep\":" + std::to_string(_s1000) +
           ",\"EndPlayCount\":" + std::to_string(_e1000) +
           "},\"RepaymentEventStep\":" + std::to_string(_earlierStep) + "}";
}

// Keeps only what the progress manager reports.
class RepaymentRecorder : public game::TrackEventBase
{
public:
    // Marked as inited here, since no test calls Init on it.
    explicit RepaymentRecorder(Lines& _reports) : m_Reports(_reports) { SetInited(true); }
    void Init(const std::string&) override {}
    void TrackEventTitle() override {}
    void TrackEventFirstAppStartUp() override {}
    void TrackEventAdClick(game::AD_TYPE, const std::string&) override {}
    void TrackEventAdView(game::AD_TYPE, const std::string&) override {}
    void TrackEventCookingStep(const std::string&, const std::string&) override {}
    void TrackEventCookingComplete(const std::string&, const std::string&) override {}
    void TrackEventGetReward(const std::string&, const std::string&, const std::string&) override {}
    void TrackEventUpgrade(const std::string&) override {}
    void TrackEventRepayment(const std::string& _amount, const std::string& _step) override
    {
        // Joined as amount, colon, step, so the debt of 100 reaching step 2 reads "100:2" and a
        // whole run can be compared as one list.
        m_Reports.push_back(_amount + ":" + _step);
    }

private:
    // The list belongs to the test body and is gone once that returns, so no repayment may be
    // reported during teardown.
    Lines& m_Reports;
};

struct ProgressFixture : ::testing::Test
{
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::World world;
    AcquiredDataManager* manager = nullptr;

    void SetUp() override { SaveDataManager::Install(store); }
    // Runs before the fixture's members are destroyed, so the world and its components outlive the
    // SaveDataManager instance and cannot count on it while they are being torn down.
    void TearDown() override { SaveDataManager::DestroyInstance(); }

    // The manager loads whatever is stored when its first frame comes.
    AcquiredDataManager& Start(const std::string& _stored = "", game::UpgradeTable _table = {})
    {
        // An empty text leaves the store as it is. Tests that put a record there themselves, or
        // want a fresh install, call Start without it.
        if (!_stored.empty())
        {
            store->SetString(KEY, _stored);
        }
        // The scene owns the component; this pointer only watches it. A test that starts several
        // managers destroys the old object and runs a frame before the next Start, otherwise two
        // managers would share one record.
        manager =
            &world.ActiveScene().CreateObject("AcquiredDataManager").AddComponent<AcquiredDataManager>();
        // Set before the frame, so the table is already in place when the record loads.
        manager->SetUpgradeTable(std::move(_table));
        world.Frame();
        return *manager;
    }

    // The fallback text tells a missing key from one that holds an empty string.
    std::string Stored() const { return store->GetString(KEY, "<none>"); }
};

// Keeps the rows in the order given, unsorted, because the first row naming an item decides when
// it is owned.
game::UpgradeTable Table(std::vector<std::pair<int, ACQUIRED_ITEM>> _rows)
{
    game::UpgradeTable table;
    for (const auto& [playCount, item] : _rows)
    {
        game::UpgradeData row;
        row.PlayCount = playCount;
        row.ItemType = item;
        table.UpgradeList.push_back(row);
    }
    return table;
}

TEST_F(ProgressFixture, FreshInstallWritesNothingUntilTheFirstResult)
{
    AcquiredDataManager& progress = Start();
    EXPECT_EQ(progress.PlayCount(), 0);
    EXPECT_EQ(progress.SaleAmount(), 0);
    EXPECT_EQ(progress.Repayment100EventStep(), 0);
    EXPECT_EQ(progress.Repayment1000EventStep(), 0);
    // Loading an empty store must not write the zeroed record back.
    EXPECT_FALSE(store->HasKey(KEY));

    progress.AddPlayCount();
    // Rank 0 without difficulties or owned items pays 6, the SalesAmount expected below. The play
    // is counted first, and with a count of 0 before it no debt opens, so both steps stay 0.
    progress.AddSales(progress.GetMoeny(0, false, false));
    EXPECT_EQ(Stored(),
              "{\"PlayCount\":1,\"SalesAmount\":6,\"Repayment100\":{\"EventStep\":0,\"EndPlayCount\":0},"
              "\"Repayment1000\":{\"EventStep\":0,\"EndPlayCount\":0},\"RepaymentEventStep\":-1}");
}

// Pay is a sum: 6 plus the rank, 2 for each difficulty, 1 for each owned pay item, then the bonus.
// Play 53 at rank 3 with both difficulties gives 9 + 2 + 2 + 3 = 16, and the 3 in 53 adds 5 for
// 21. Play 60 adds 10 for 26, while play 50 itself is still outside the rhythm and stays at 16.
TEST_F(ProgressFixture, PayFollowsRankDifficultyOwnedItemsAndTheBonusRhythm)
{
    struct Case
    {
        int playCount;
        int rank;
        bool twoColours;
        bool severalFruits;
        int expected;
    };
    const Case cases[] = {
        // The worked examples: all three pay items are owned from play 30 on.
        {1, 0, false, false, 6},
        {53, 3, true, true, 21},
        {50, 3, true, true, 16},
        {60, 3, true, true, 26},
        // Base pay by rank, then each difficulty alone.
        {1, 1, false, false, 7},
        {1, 2, false, false, 8},
        {1, 3, false, false, 9},
        {1, 0, true, false, 8},
        {1, 0, false, true, 8},
        // Items owned one by one.
        {10, 0, false, false, 7},
        {20, 0, false, false, 8},
        {29, 0, false, false, 8},
        // The rhythm past 50: +5 at 3 and 6 in each ten, +10 at each ten.
        {51, 0, false, false, 9},
        {56, 0, false, false, 14},
        {57, 0, false, false, 9},
        {63, 0, false, false, 14},
        {70, 0, false, false, 19},
        {40, 0, false, false, 9},
        {46, 0, false, false, 9},
        // A rank outside 0..3 is paid as the nearest rank.
        {1, 4, false, false, 9},
        {1, -1, false, false, 6},
    };
    // Four items, but only three raise the pay: the rows at 15 and 20 together add 1, since play
    // 10 pays 7 and play 20 pays 8. An item that brings no pay is thus covered too.
    const auto table = Table({{10, ACQUIRED_ITEM::OVEN},
                              {15, ACQUIRED_ITEM::POT},
                              {20, ACQUIRED_ITEM::BAG_OF_POWDER_UPGRADE},
                              {30, ACQUIRED_ITEM::TROPHY}});
    AcquiredDataManager& progress = Start("", table);
    for (const Case& c : cases)
    {
        // Replacing the record and calling Load sets any play count directly, without the steps
        // and saves that counting up would cause. The upgrade table stays in the manager across
        // loads.
        store->SetString(KEY, Record(c.playCount, 0, 0, 0, 0, 0));
        progress.Load();
        EXPECT_EQ(progress.GetMoeny(c.rank, c.twoColours, c.severalFruits), c.expected)
            << "play " << c.playCount << ", rank " << c.rank;
    }
}

// The cap is 99999, so 99990 + 20 = 100010 is held at 99999. Adding 2147483647 to 99990 goes past
// the range of a 32-bit int, so the sum must be limited without wrapping to a negative amount.
// Payments are negative additions: 500 - 100 leaves 400.
TEST_F(ProgressFixture, SalesStopAtTheCapAndPaymentsTakeFromThem)
{
    struct Case
    {
        int before;
        int add;
        int after;
    };
    const Case cases[] = {
        {99990, 20, 99999}, {99999, 1, 99999}, {0, 99999, 99999},          {500, -100, 400},
        {1000, -1000, 0},   {42, 0, 42},       {99990, 2147483647, 99999},
    };
    AcquiredDataManager& progress = Start();
    for (const Case& c : cases)
    {
        // The play count, step and end count are not zero, so the stored text also shows that a
        // sales change leaves the other fields alone.
        store->SetString(KEY, Record(7, c.before, 3, 4, 0, 0));
        progress.Load();
        progress.AddSales(c.add);
        EXPECT_EQ(progress.SaleAmount(), c.after) << c.before << " + " << c.add;
        EXPECT_EQ(Stored(), Record(7, c.after, 3, 4, 0, 0)) << "saved at once";
    }
}

// The index is the play count before the next play is added: counts 0 to 3 refuse and 4 is the
// first to allow.
TEST_F(ProgressFixture, InterstitialsAreAllowedFromTheFourthPlay)
{
    AcquiredDataManager& progress = Start();
    const bool expected[] = {false, false, false, false, true, true};
    for (int play = 0; play < 6; ++play)
    {
        EXPECT_EQ(progress.IsShowAdPlayCount(), expected[play]) << "play count " << play;
        progress.AddPlayCount();
    }
}

// Each debt moves through steps 0 to 3: not begun, open, repaid, ended. Start asks whether step 0
// may open, Possible whether an open debt can be paid from the sales, and Repayed whether step 2
// is reached. The rows sit on both sides of each limit: play count 1 and 2, sales 99 and 100, play
// count 14 and 15 after an end count of 10, sales 999 and 1000.
TEST_F(ProgressFixture, RepaymentTestsTurnAtTheirThresholds)
{
    struct Case
    {
        std::string record;
        bool start100, possible100, repaid100, start1000, possible1000, repaid1000;
    };
    const Case cases[] = {
        {Record(1, 500, 0, 0, 0, 0), false, false, false, false, false, false},
        {Record(2, 0, 0, 0, 0, 0), true, false, false, false, false, false},
        {Record(9, 99, 1, 0, 0, 0), false, false, false, false, false, false},
        {Record(9, 100, 1, 0, 0, 0), false, true, false, false, false, false},
        {Record(9, 0, 2, 9, 0, 0), false, false, true, false, false, false},
        // The debt of 1000 opens five plays after the first was repaid, once that event has ended.
        {Record(100, 0, 2, 10, 0, 0), false, false, true, false, false, false},
        {Record(14, 0, 3, 10, 0, 0), false, false, false, false, false, false},
        {Record(15, 0, 3, 10, 0, 0), false, false, false, true, false, false},
        {Record(40, 999, 3, 10, 1, 0), false, false, false, false, false, false},
        {Record(40, 1000, 3, 10, 1, 0), false, false, false, false, true, false},
        {Record(41, 0, 3, 10, 2, 41), false, false, false, false, false, true},
        {Record(90, 5000, 3, 10, 3, 41), false, false, false, false, false, false},
    };
    AcquiredDataManager& progress = Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        store->SetString(KEY, c.record);
        progress.Load();
        EXPECT_EQ(progress.IsRepayment100Start(), c.start100);
        EXPECT_EQ(progress.IsRepaymet100RepaymentPossible(), c.possible100);
        EXPECT_EQ(progress.IsRepaymet100Repayed(), c.repaid100);
        EXPECT_EQ(progress.IsRepayment1000Start(), c.start1000);
        EXPECT_EQ(progress.IsRepaymet1000RepaymentPossible(), c.possible1000);
        EXPECT_EQ(progress.IsRepaymet1000Repayed(), c.repaid1000);
        // An event means one of the three tests holds. An open debt with too little money, such as
        // step 1 with sales of 99, is therefore no event at all, and neither is an ended one.
        EXPECT_EQ(progress.IsRepayment100Event(), c.start100 || c.possible100 || c.repaid100);
        EXPECT_EQ(progress.IsRepayment1000Event(), c.start1000 || c.possible1000 || c.repaid1000);
        // Leaves out the repaid state, so it turns false as soon as the payment is marked, while
        // the Event test stays true until the closing step.
        EXPECT_EQ(progress.IsRepayment100EventNotReaid(), c.start100 || c.possible100);
        EXPECT_EQ(progress.IsRepayment1000EventNotReaid(), c.start1000 || c.possible1000);
    }
}

TEST_F(ProgressFixture, BothDebtsRunTheirStepsWithReportsAndSavedEndCounts)
{
    Lines reports;
    // Added before any play is counted, so the recorder sees the first step change.
    game::AnalyticsPluginManager::Instance(world).AddTrackEvent(std::make_unique<RepaymentRecorder>(reports));
    AcquiredDataManager& progress = Start();

    // AddPlayCount judges the debts by the count before the increment. These two calls see 0 and
    // 1, so nothing opens although the count ends at 2; the third call sees 2 and opens the debt
    // of 100.
    progress.AddPlayCount();
    progress.AddPlayCount();
    EXPECT_TRUE(reports.empty()) << "nothing is due before play count 2";
    // A play that ends while the opening is due moves the debt of 100 on, seeing the count before it.
    progress.AddPlayCount();
    EXPECT_EQ(Stored(), Record(3, 0, 1, 0, 0, 0));
    progress.AddSales(100);
    // Only moves the step and records the play count, here 3, as EndPlayCount. The money is taken
    // by the separate AddSales call, so whoever marks a payment must also subtract it.
    progress.NextStepRepayment100Event();  // the payment in the closing chat
    progress.AddSales(-100);
    EXPECT_EQ(Stored(), Record(3, 0, 2, 3, 0, 0));
    progress.AddPlayCount();  // a play ending while repaid closes the event
    EXPECT_EQ(Stored(), Record(4, 0, 3, 3, 0, 0));

    const std::string ended = Stored();
    // Step 3 is final: another call changes no field and sends no report, which is why the list
    // still holds three entries.
    progress.NextStepRepayment100Event();
    EXPECT_EQ(Stored(), ended) << "an ended event stays ended";
    EXPECT_EQ(reports, (Lines{"100:1", "100:2", "100:3"}));

    // Starts at count 4 and ends at 8, the calls having seen 4 to 7, all below the limit of 8. The
    // next call sees 8, opens the debt of 1000 and leaves the count at 9.
    for (int play = 4; play < 8; ++play)
    {
        progress.AddPlayCount();
    }
    EXPECT_EQ(progress.Repayment1000EventStep(), 0) << "opens at play count 3 + 5";
    progress.AddPlayCount();
    EXPECT_EQ(Stored(), Record(9, 0, 3, 3, 1, 0));
    progress.AddSales(1000);
    progress.NextStepRepayment1000Event();
    EXPECT_EQ(Stored(), Record(9, 1000, 3, 3, 2, 9));
    progress.AddSales(-1000);
    // The first of these plays sees the repaid step and ends the event at count 9, the count at
    // which it was also repaid, so EndPlayCount does not appear to change. The second only raises
    // the count to 11.
    progress.AddPlayCount();
    progress.AddPlayCount();
    // The end count of the debt of 1000 is taken again when it ends.
    EXPECT_EQ(Stored(), Record(11, 0, 3, 3, 3, 9));
    progress.NextStepRepayment1000Event();
    EXPECT_EQ(progress.Repayment1000EventStep(), 3);
    EXPECT_EQ(reports, (Lines{"100:1", "100:2", "100:3", "1000:1", "1000:2", "1000:3"}));

    // Repaid in an earlier session at play 15, closed by the play ending at 20.
    store->SetString(KEY, Record(20, 0, 3, 3, 2, 15));
    progress.Load();
    // Here the two counts differ: the closing play sees 20, so 15 becomes 20, while the first
    // debt's EndPlayCount keeps its 3.
    progress.AddPlayCount();
    EXPECT_EQ(Stored(), Record(21, 0, 3, 3, 3, 20));
}

// Every write is a state a killed process could leave behind: a change of several steps held
// together must reach the store once, as its end state, and the holds must not swallow later saves.
TEST_F(ProgressFixture, AChangeHeldTogetherReachesTheStoreInOneWrite)
{
    using Hold = AcquiredDataManager::SaveTogether;
    struct Case
    {
        const char* name;
        std::string before;
        std::function<void(AcquiredDataManager&)> change;
        std::string after;
        // Writes the same steps make when not held.
        std::size_t unheldWrites;
    };
    const Case cases[] = {
        {"a play counted while the first debt opens, then paid", Record(2, 30, 0, 0, 0, 0),
         [](AcquiredDataManager& _m)
         {
             // Without a hold this call writes twice, once for the debt's step and once for the
             // count, and the pay writes a third time. Rank 3 without items pays 9, which takes 30
             // to 39.
             _m.AddPlayCount();
             _m.AddSales(_m.GetMoeny(3, false, false));
         },
         Record(3, 39, 1, 0, 0, 0), 3},
        {"the debt of 100 taken and marked repaid", Record(3, 150, 1, 0, 0, 0),
         [](AcquiredDataManager& _m)
         {
             _m.AddSales(-AcquiredDataManager::REPAYMENT_100);
             _m.NextStepRepayment100Event();
         },
         Record(3, 50, 2, 3, 0, 0), 2},
        {"the debt of 1000 taken and marked repaid", Record(9, 1200, 3, 3, 1, 0),
         [](AcquiredDataManager& _m)
         {
             _m.AddSales(-AcquiredDataManager::REPAYMENT_1000);
             _m.NextStepRepayment1000Event();
         },
         Record(9, 200, 3, 3, 2, 9), 2},
        {"a hold inside a hold writes at the outer end", Record(5, 10, 3, 3, 0, 0),
         [](AcquiredDataManager& _m)
         {
             {
                 // Held from outside, the inner hold must not write when it ends. Without an outer
                 // hold it does write at its closing brace, which with the play count makes the
                 // two unheld writes. Play count 5 is below 3 + 5, so no debt moves.
                 const Hold inner(_m);
                 _m.AddSales(4);
             }
             _m.AddPlayCount();
         },
         Record(6, 14, 3, 3, 0, 0), 2},
    };
    AcquiredDataManager& progress = Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const bool held : {false, true})
        {
            auto log = std::make_shared<game_test::WriteLogStore>(KEY);
            // Each run gets its own logging store in place of the fixture's, so no writes carry
            // over from the run before. The manager reaches it on the next Load.
            SaveDataManager::Install(log);
            log->SetString(KEY, c.before);
            progress.Load();
            // Drops the write that put the starting record in place, leaving only those the change
            // makes.
            log->ClearWrites();
            if (held)
            {
                // The hold ends with this block, so the list is checked empty inside it and the
                // one write is expected right after.
                const Hold hold(progress);
                c.change(progress);
                EXPECT_TRUE(log->Writes().empty()) << "written before the change was whole";
            }
            else
            {
                c.change(progress);
            }
            if (held)
            {
                EXPECT_EQ(log->Writes(), Lines{c.after});
            }
            else
            {
                EXPECT_EQ(log->Writes().size(), c.unheldWrites);
                EXPECT_EQ(log->Writes().back(), c.after);
            }
            // Once the hold is over, every change is written at once again.
            progress.AddSales(1);
            // Compared with the record in memory, this shows that a finished hold leaves no delay
            // behind.
            EXPECT_EQ(log->Writes().back(), progress.GetAcquiredData().ToJson());
        }
    }
}

// The earlier single step belongs to the debt of 1000. Conversion moves it there, marks the debt
// of 100 as ended at the current play count and sets the old field to -1. Only step 2 also gives
// the second debt an EndPlayCount: play count 30 with step 2 becomes 3, 30 for the first debt and
// 2, 30 for the second, while steps 1 and 3 leave 0.
TEST_F(ProgressFixture, EarlierSingleEventRecordsAreConvertedAndWrittenBack)
{
    struct Case
    {
        std::string stored;
        std::string loaded;
    };
    const Case cases[] = {
        {"{\"PlayCount\":30,\"SalesAmount\":500,\"RepaymentEventStep\":2}", Record(30, 500, 3, 30, 2, 30)},
        {"{\"PlayCount\":12,\"SalesAmount\":80,\"RepaymentEventStep\":1}", Record(12, 80, 3, 12, 1, 0)},
        {"{\"PlayCount\":70,\"SalesAmount\":9,\"RepaymentEventStep\":3}", Record(70, 9, 3, 70, 3, 0)},
        {Record(30, 5, 0, 0, 0, 0, 2), Record(30, 5, 3, 30, 2, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        store->SetString(KEY, c.stored);
        AcquiredDataManager& progress = Start();
        // The converted record is stored by the load itself, without a Save call. A later load
        // then finds -1 and does not convert again, which would reset the first debt's end count.
        EXPECT_EQ(Stored(), c.loaded);
        EXPECT_EQ(progress.GetAcquiredData().ToJson(), c.loaded);
        // An earlier-form record is valid input, so no copy is put aside.
        EXPECT_FALSE(store->HasKey(CORRUPT_KEY));
        manager->GetSceneObject().Destroy();
        world.Frame();
    }
}

// An earlier step of 0 means nothing to convert, just like -1, and it is saved back as 0. A record
// of "{}" therefore loads as all zeros and differs from a fresh one, whose last field is -1.
TEST_F(ProgressFixture, RecordsWithoutAnEarlierStepLoadAsStoredAndWriteNothing)
{
    struct Case
    {
        std::string stored;
        std::string saved;
    };
    const Case cases[] = {
        {Record(30, 500, 3, 12, 1, 0), Record(30, 500, 3, 12, 1, 0)},
        {Record(8, 0, 0, 0, 0, 0, 0), Record(8, 0, 0, 0, 0, 0, 0)},
        // Keys a record lacks read as zero.
        {"{\"PlayCount\":5}", Record(5, 0, 0, 0, 0, 0, 0)},
        {"{}", Record(0, 0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        engine::ScopedLogCapture capture;
        store->SetString(KEY, c.stored);
        AcquiredDataManager& progress = Start();
        EXPECT_EQ(Stored(), c.stored) << "loading alone writes nothing";
        EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
        // The explicit save writes the full set of keys, including those the stored text lacked.
        progress.Save();
        EXPECT_EQ(Stored(), c.saved);
        manager->GetSceneObject().Destroy();
        world.Frame();
    }
    EXPECT_FALSE(store->HasKey(CORRUPT_KEY));
}

// Text that is no complete JSON object gives a fresh record, but an object with single bad fields
// loses only those. Wrong types and numbers that do not fit read as 0, negative values become 0,
// sales above the cap become 99999, and a step outside 0 to 3 goes back to 0 instead of the
// nearest step: 7 gives 0, not 3.
TEST_F(ProgressFixture, DamagedRecordsAreKeptAsideRepairedAndPlayGoesOn)
{
    struct Case
    {
        std::string stored;
        std::string repaired;
    };
    const std::string fresh = Record(0, 0, 0, 0, 0, 0);
    // The value 4294967296 is 2 to the power 32, whose low 32 bits are all 0. Cutting it short
    // would also give 0, so it is the kept copy and the error line that show it was rejected.
    const Case cases[] = {
        {"{\"PlayCount\":12,", fresh},
        {"garbage", fresh},
        {"[12, 40]", fresh},
        {"\"PlayCount\"", fresh},
        {"{\"PlayCount\":\"12\",\"SalesAmount\":40}", Record(0, 40, 0, 0, 0, 0, 0)},
        {"{\"PlayCount\":3.5,\"SalesAmount\":40}", Record(0, 40, 0, 0, 0, 0, 0)},
        {"{\"PlayCount\":4294967296,\"SalesAmount\":40}", Record(0, 40, 0, 0, 0, 0, 0)},
        {"{\"PlayCount\":true,\"SalesAmount\":null}", Record(0, 0, 0, 0, 0, 0, 0)},
        {Record(-4, 40, 0, 0, 0, 0), Record(0, 40, 0, 0, 0, 0)},
        {Record(12, -40, 1, 0, 0, 0), Record(12, 0, 1, 0, 0, 0)},
        {Record(12, 123456, 1, 0, 0, 0), Record(12, 99999, 1, 0, 0, 0)},
        {Record(12, 40, 7, 0, 0, 0), Record(12, 40, 0, 0, 0, 0)},
        {Record(12, 40, 3, -2, -1, 0), Record(12, 40, 3, 0, 0, 0)},
        {"{\"PlayCount\":12,\"SalesAmount\":40,\"Repayment100\":5,\"RepaymentEventStep\":-1}",
         Record(12, 40, 0, 0, 0, 0)},
        {"{\"PlayCount\":12,\"Repayment100\":{\"EventStep\":\"2\",\"EndPlayCount\":9},\"RepaymentEventStep\":"
         "-1}",
         Record(12, 0, 0, 9, 0, 0)},
        // The second debt cannot have begun before the first ended.
        {Record(40, 40, 1, 0, 2, 38), Record(40, 40, 3, 0, 2, 38)},
        // An earlier-form step no event has is not converted.
        {Record(12, 40, 0, 0, 0, 0, 9), Record(12, 40, 0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        engine::ScopedLogCapture capture;
        store->SetString(KEY, c.stored);
        AcquiredDataManager& progress = Start();
        // The copy must equal the stored text exactly, since the repair overwrites the record and
        // this is then the only place where the original can be found.
        EXPECT_EQ(store->GetString(CORRUPT_KEY, ""), c.stored);
        EXPECT_EQ(Stored(), c.repaired);
        const Lines errors = capture->Lines(engine::LogLevel::ERROR);
        // Asserted, not just expected, because the next line reads the first entry. One damaged
        // record gives one error line, however many of its fields were bad.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Key_AcquiredData.corrupt"), std::string::npos) << errors[0];

        const int plays = progress.PlayCount();
        // A repaired record must be usable at once, not merely loadable.
        progress.AddPlayCount();
        EXPECT_EQ(progress.PlayCount(), plays + 1);
        manager->GetSceneObject().Destroy();
        world.Frame();
        // Each case starts with no copy; an empty copy counts as free.
        store->SetString(CORRUPT_KEY, "");
    }
}

// The text nested 70,000 deep once overflowed the stack while its error line was written, before
// any copy existed, so every later launch crashed the same way.
TEST_F(ProgressFixture, HostileRecordsAreKeptAsideWithAShortErrorLineAndPlayStartsAfresh)
{
    struct Case
    {
        const char* what;
        std::string stored;
    };
    const std::size_t depth = 70000;
    // These records are dropped whole instead of field by field: the expected text ends in -1 like
    // a fresh record, and the PlayCount of 5 beside the huge field name is not kept. The number
    // 1e400 is beyond even a double, whose largest value is about 1.8e308.
    const Case cases[] = {
        {"nested 70,000 deep", "{\"PlayCount\":" + std::string(depth, '[') + std::string(depth, ']') + "}"},
        {"a huge text", "{\"PlayCount\":\"" + std::string(1024 * 1024, '9') + "\"}"},
        {"a huge field name", "{\"" + std::string(1024 * 1024, 'P') + "\":1,\"PlayCount\":5}"},
        {"a long list", "{\"PlayCount\":[" + std::string(20000, '1') + std::string(5000, ',') + "1]}"},
        {"a number past any integer", "{\"PlayCount\":1e400}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::ScopedLogCapture capture;
        store->SetString(KEY, c.stored);
        AcquiredDataManager& progress = Start();
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing a megabyte of text,
        // as EXPECT_EQ would.
        EXPECT_TRUE(store->GetString(CORRUPT_KEY, "") == c.stored) << "the stored text was not kept whole";
        EXPECT_EQ(Stored(), Record(0, 0, 0, 0, 0, 0));
        EXPECT_EQ(progress.PlayCount(), 0);
        const Lines errors = capture->Lines(engine::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        // The line has to stay short whatever the size of the record, so it cannot quote the
        // stored text in full.
        EXPECT_LT(errors[0].size(), 600u) << errors[0].substr(0, 800);
        EXPECT_NE(errors[0].find("Key_AcquiredData.corrupt"), std::string::npos) << errors[0].substr(0, 800);
        manager->GetSceneObject().Destroy();
        world.Frame();
        store->SetString(CORRUPT_KEY, "");
    }
}

TEST_F(ProgressFixture, ASecondDamagedRecordIsKeptBesideTheFirst)
{
    const std::string first = "{\"PlayCount\":12,";
    const std::string second = "{\"PlayCount\":\"13\"}";
    for (const std::string& stored : {first, second})
    {
        engine::ScopedLogCapture capture;
        Start(stored);
        manager->GetSceneObject().Destroy();
        world.Frame();
        if (stored == second)
        {
            const Lines errors = capture->Lines(engine::LogLevel::ERROR);
            ASSERT_EQ(errors.size(), 1u);
            // The quotes are part of the search, so the line must name exactly the second key and
            // not merely begin with the first one.
            EXPECT_NE(errors[0].find("\"Key_AcquiredData.corrupt.2\""), std::string::npos) << errors[0];
        }
    }
    EXPECT_EQ(store->GetString(CORRUPT_KEY, ""), first);
    EXPECT_EQ(store->GetString(CORRUPT_KEY + ".2", ""), second);
}

// EndPlayCount has to agree with the step and never lie above the play count. Entering step 2 or 3
// from below records the count, moving from 2 to 3 keeps it, going back to 1 clears it to 0, and
// lowering the play count from 20 to 4 brings 15 down to 4.
TEST_F(ProgressFixture, EditedStepsKeepTheirRepaymentPlayCountSound)
{
    struct Case
    {
        const char* name;
        std::string stored;
        int playCount;
        int step;
        int endPlayCount;
    };
    const Case cases[] = {
        {"reaching the repayment records the play count", Record(9, 0, 1, 0, 0, 0), 9, 2, 9},
        {"jumping to the end records it too", Record(9, 0, 0, 0, 0, 0), 9, 3, 9},
        {"staying repaid keeps the earlier count", Record(20, 0, 2, 6, 0, 0), 20, 3, 6},
        {"a play count edited down pulls it along", Record(20, 0, 3, 15, 0, 0), 4, 3, 4},
        {"back before the repayment clears it", Record(20, 0, 3, 15, 0, 0), 20, 1, 0},
        {"steps out of range are clamped", Record(5, 0, 0, 0, 0, 0), 5, 7, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.stored);
        // The count goes first, so a step that records it takes the edited value.
        manager->SetPlayCount(c.playCount);
        manager->SetRepayment100EventStep(c.step);
        EXPECT_EQ(manager->Repayment100EventStep(),
                  std::min(c.step, AcquiredDataManager::REPAYMENT_STEP_END));
        EXPECT_EQ(manager->GetAcquiredData().Repayment100.EndPlayCount, c.endPlayCount);
        EXPECT_EQ(Stored(), c.stored) << "the editor saves, not the setters";
        manager->GetSceneObject().Destroy();
        world.Frame();
    }
}

TEST_F(ProgressFixture, AResetKeepsTheStoredRecordOrRefusesWithoutRoomForIt)
{
    // Filled beforehand, so the empty string afterwards proves that ResetProgress wrote to it.
    std::string keptUnder = "x";
    // Nothing stored: nothing to keep, and the fresh record is written.
    Start();
    ASSERT_TRUE(manager->ResetProgress(keptUnder));
    EXPECT_EQ(keptUnder, "");
    EXPECT_EQ(Stored(), game::AcquiredData{}.ToJson());
    manager->GetSceneObject().Destroy();
    world.Frame();

    // Every copy key taken: the record stays as it is.
    const std::string stored = Record(30, 700, 3, 10, 1, 0);
    // Counts from 1 up to and including the maximum, and gives each key some text, because an
    // empty copy would count as free.
    for (int number = 1; number <= SaveDataManager::CORRUPT_COPY_NUM_MAX; ++number)
    {
        store->SetString(SaveDataManager::CorruptKey(KEY, number), "copy " + std::to_string(number));
    }
    engine::ScopedLogCapture capture;
    Start(stored);
    // A reset that cannot keep the old record must change nothing, neither the stored text nor the
    // values in memory.
    EXPECT_FALSE(manager->ResetProgress(keptUnder));
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(manager->PlayCount(), 30);
}

TEST_F(ProgressFixture, TheFirstRowNamingAnItemDecidesItsOwnership)
{
    // OVEN appears at 5 and again at 2. Ownership stops at the first row naming it, so count 4
    // does not own it although the later row says 2. DOLL has no row and is not owned even at 99.
    const auto table = Table({{5, ACQUIRED_ITEM::OVEN}, {8, ACQUIRED_ITEM::POT}, {2, ACQUIRED_ITEM::OVEN}});
    struct Case
    {
        int playCount;
        ACQUIRED_ITEM item;
        bool owned;
    };
    const Case cases[] = {
        {4, ACQUIRED_ITEM::OVEN, false}, {5, ACQUIRED_ITEM::OVEN, true},   {7, ACQUIRED_ITEM::POT, false},
        {8, ACQUIRED_ITEM::POT, true},   {99, ACQUIRED_ITEM::DOLL, false},
    };
    AcquiredDataManager& progress = Start("", table);
    for (const Case& c : cases)
    {
        store->SetString(KEY, Record(c.playCount, 0, 3, 0, 0, 0));
        progress.Load();
        EXPECT_EQ(progress.IsUpgraded(c.item), c.owned)
            << c.playCount << " " << game::AcquiredItemName(c.item);
    }
    // The row for a play count is the one unlocked exactly then.
    ASSERT_NE(progress.GetUpgradeData(8), nullptr);
    EXPECT_EQ(progress.GetUpgradeData(8)->ItemType, ACQUIRED_ITEM::POT);
    // Looking up by play count does go past the first row for an item and finds the third one.
    // Comparing addresses shows that the result points into the manager's own table, so it is only
    // good while that table is unchanged.
    EXPECT_EQ(progress.GetUpgradeData(2), &progress.GetUpgradeTable().UpgradeList[2]);
    EXPECT_EQ(progress.GetUpgradeData(6), nullptr);
    store->SetString(KEY, Record(5, 0, 3, 0, 0, 0));
    progress.Load();
    // Without an argument the loaded play count is used, here 5, which is the first OVEN row.
    ASSERT_NE(progress.GetUpgradeData(), nullptr);
    EXPECT_EQ(progress.GetUpgradeData()->ItemType, ACQUIRED_ITEM::OVEN);
}

TEST_F(ProgressFixture, DecorationsSwitchWhenTheirItemIsOwned)
{
    engine::Scene& scene = world.ActiveScene();
    struct Decoration
    {
        bool withDefault;
        bool withUpgrade;
        engine::SceneObject* plain = nullptr;
        engine::SceneObject* upgraded = nullptr;
    };
    // Either object may be absent: the second decoration only disappears when the item is owned,
    // the third only appears, and the update must cope with the missing half.
    Decoration decorations[] = {{true, true}, {true, false}, {false, true}};
    std::vector<engine::Ref<game::UpgradeItem>> items;
    for (Decoration& d : decorations)
    {
        auto& item = scene.CreateObject("Oven").AddComponent<game::UpgradeItem>();
        item.SetAcquiredItemType(ACQUIRED_ITEM::OVEN);
        if (d.withDefault)
        {
            d.plain = &scene.CreateObject("Plain");
            item.SetDefaultObject(d.plain);
        }
        if (d.withUpgrade)
        {
            d.upgraded = &scene.CreateObject("Upgraded");
            item.SetUpgradeObject(d.upgraded);
        }
        items.push_back(&item);
    }
    store->SetString(KEY, Record(2, 0, 0, 0, 0, 0));
    // Built by hand because Start runs the first frame before returning, and the item list has to
    // be set before that frame loads the record.
    manager = &scene.CreateObject("AcquiredDataManager").AddComponent<AcquiredDataManager>();
    manager->SetUpgradeTable(Table({{3, ACQUIRED_ITEM::OVEN}}));
    manager->SetUpgradeItemList(items);
    world.Frame();  // shown as owned at load

    for (const bool owned : {false, true})
    {
        for (const Decoration& d : decorations)
        {
            if (d.plain != nullptr)
            {
                EXPECT_EQ(d.plain->ActiveSelf(), !owned);
            }
            if (d.upgraded != nullptr)
            {
                EXPECT_EQ(d.upgraded->ActiveSelf(), owned);
            }
        }
        // The first pass checks count 2, below the row at 3, then raises it to 3 and refreshes the
        // decorations, so the second pass finds the item owned.
        manager->AddPlayCount();
        manager->UpdateUpgradeItem();
    }
}

TEST(AcquiredItemNames, EveryItemHasItsNameAndOnlyItemsParse)
{
    // Walks the values from 0 up to MAX_COUNT, so a new item is covered as soon as it is added
    // before that end marker.
    for (int value = 0; value < static_cast<int>(ACQUIRED_ITEM::MAX_COUNT); ++value)
    {
        const auto item = static_cast<ACQUIRED_ITEM>(value);
        EXPECT_EQ(game::AcquiredItemFromName(game::AcquiredItemName(item)), item);
    }
    // The round trip above would pass with any consistent spelling, so these literals pin the
    // actual names. MAX_COUNT has a name but does not parse back, and parsing is case-sensitive.
    EXPECT_EQ(game::AcquiredItemName(ACQUIRED_ITEM::KITTIN_TOOL_RACK), "KITTIN_TOOL_RACK");
    EXPECT_EQ(game::AcquiredItemName(ACQUIRED_ITEM::TROPHY), "TROPHY");
    EXPECT_EQ(game::AcquiredItemName(ACQUIRED_ITEM::MAX_COUNT), "MAX_COUNT");
    EXPECT_EQ(game::AcquiredItemFromName("MAX_COUNT"), std::nullopt);
    EXPECT_EQ(game::AcquiredItemFromName("oven"), std::nullopt);
}

}  // namespace
