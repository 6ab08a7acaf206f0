// The progress editor on the real main scene, played through the input driver: inert and out of
// sight in play; with a developer run, what is typed and chosen reaches the store, survives a reload
// of the shop, and a reset keeps the old record. Reloads also show the reward offers take their ad
// listener away with them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/debug_panel.h"
#include "content/shop_screens.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "game/cooking/order_ui.h"
#include "game/flow/stage_manager.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/acquired_debug_ui.h"
#include "game/progress/save_data_manager.h"
#include "game/services/ad_plugin_manager.h"
#include "shop_world.h"

namespace
{

using content::DebugPanel;
using game::AcquiredDataManager;
using game::SaveDataManager;

// The first debt is being repaid and the sales are short of it, so no partner is due and the
// shop opens on a customer's order screen.
game::AcquiredData Record(int _playCount, int _sales)
{
    game::AcquiredData record;
    record.PlayCount = _playCount;
    record.SalesAmount = _sales;
    record.Repayment100.EventStep = 1;
    return record;
}

// Wraps the shop world with the editor's on-screen controls. The actions go through the input
// driver as a player's touches would, while the checks read the store's raw text, so a test
// compares what was really written and not what the panel claims.
struct EditorWorld : scenario_test::ShopWorld
{
    explicit EditorWorld(bool _developer, const std::string& _storedRecord = "")
    {
        // The mode and the stored record must both be in place before Open() launches the game,
        // since the launch is what picks them up. Without a record the shop starts from an empty
        // store.
        developerMode = _developer;
        if (!_storedRecord.empty())
        {
            SaveDataManager::Instance().SetAcquiredData(_storedRecord);
        }
        Open();
    }

    bool RunToOrderScreen()
    {
        // The null checks come first because the predicate also runs on frames where the scene is
        // not up yet, at launch and in the middle of a reload.
        return RunUntil(
            [&]
            {
                return game::StageManager::Instance != nullptr &&
                       game::StageManager::Instance->State == game::STAGE_STATE::TAKE_ORDER &&
                       game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown();
            });
    }

    std::string StoredText() const { return store->GetString(SaveDataManager::KEY_ACQUIRED_DATA, ""); }
    game::AcquiredData Stored() const
    {
        std::vector<std::string> problems;
        // Parsing problems fail the test here, so a save that wrote a malformed record is caught
        // even if the fields compared afterwards happen to match.
        game::AcquiredData record = game::AcquiredData::FromJson(StoredText(), problems);
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
        return record;
    }

    // Looked up through Instance on each call, so after a reload it gives the new scene's panel
    // and not the destroyed one.
    const game::AcquiredDebugUI& Panel() const { return *game::AcquiredDebugUI::Instance; }
    std::string FieldText(const char* _name)
    {
        return game::ScreenLocator::FindByName(world, _name)->GetComponent<engine::InputField>()->GetText();
    }
    int DropdownValue(const char* _name)
    {
        return game::ScreenLocator::FindByName(world, _name)->GetComponent<engine::Dropdown>()->Value();
    }

    // Clicks the named element; the test fails, naming the problem, when it cannot be pressed.
    void Click(const char* _name)
    {
        const game::ScreenPoint point = driver.ClickUI(_name);
        // ASSERT leaves only this helper: the failure is recorded, but the calling test carries on
        // with its next line.
        ASSERT_TRUE(point.Found()) << point.Message;
    }
    void OpenEditor()
    {
        ASSERT_TRUE(RunToOrderScreen());
        Click(content::ShopScreens::ORDER_DEBUG_BUTTON);
        ASSERT_TRUE(Panel().IsShow());
    }
    // Types into both entries and chooses both steps on screen.
    void Enter(const char* _playCount, const char* _sales, int _step100, int _step1000)
    {
        // The texts go in as typed, unparsed, so a case can enter blanks, words or nothing at all.
        for (const auto& [field, text] : {std::pair{DebugPanel::PLAY_COUNT_FIELD, _playCount},
                                          std::pair{DebugPanel::SALES_FIELD, _sales}})
        {
            const game::ScreenPoint point = driver.EnterTextUI(field, text);
            ASSERT_TRUE(point.Found()) << point.Message;
        }
        for (const auto& [dropdown, step] : {std::pair{DebugPanel::REPAYMENT_100_DROPDOWN, _step100},
                                             std::pair{DebugPanel::REPAYMENT_1000_DROPDOWN, _step1000}})
        {
            // The step doubles as the option index: option 0 is step 0, option 3 is step 3.
            const game::ScreenPoint point = driver.ChooseOptionUI(dropdown, step);
            ASSERT_TRUE(point.Found()) << point.Message;
        }
    }
    // Reloads the shop through the editor and waits for the new scene's order screen.
    bool ReloadThroughTheEditor()
    {
        // Follows the old stage manager and turns false once that object is destroyed. Without it
        // the wait would succeed at once, because the old scene is already standing on its order
        // screen.
        const engine::Ref<game::StageManager> before(game::StageManager::Instance);
        Click(content::ShopScreens::ORDER_DEBUG_BUTTON);
        Click(DebugPanel::RELOAD_BUTTON);
        // The order matters: first the old scene has to go, then the new one has to reach its
        // order screen.
        return RunUntil([&] { return !before; }) && RunToOrderScreen();
    }
};

TEST(DebugEditor, InPlayTheDebugButtonIsHiddenAndThePanelInert)
{
    const std::string stored = Record(4, 30).ToJson();
    EditorWorld shop(false, stored);
    ASSERT_TRUE(shop.RunToOrderScreen());
    const game::ScreenPoint button = shop.driver.FindUI(content::ShopScreens::ORDER_DEBUG_BUTTON);
    EXPECT_EQ(button.Result, game::LOCATE_RESULT::INACTIVE) << button.Message;

    // Invisible and letting touches through from the first frame on, whatever is asked of it.
    game::AcquiredDebugUI& panel = *game::AcquiredDebugUI::Instance;
    const engine::Ref<game::StageManager> stage(game::StageManager::Instance);
    // The methods are called directly because the hidden button gives the driver no way in; the
    // panel itself must refuse each request.
    panel.Show();
    panel.PushSave();
    panel.PushReloadScane();
    panel.PushResetProgress();
    panel.PushResetConfirm();
    // A few frames let a reload or a delayed save show itself before the checks.
    shop.driver.Step(5);
    EXPECT_FALSE(panel.IsShow());
    EXPECT_EQ(panel.GetPanelGroup()->Alpha(), 0.0f);
    EXPECT_TRUE(stage) << "no reload happened";
    EXPECT_EQ(shop.StoredText(), stored);
    // The reset was asked for and confirmed above, so an entry under the first backup key would
    // mean it had run.
    EXPECT_EQ(shop.store->GetString(SaveDataManager::CorruptKey(SaveDataManager::KEY_ACQUIRED_DATA, 1), ""),
              "");
    // A touch where the hidden save button lies saves nothing.
    const game::ScreenPoint save = shop.driver.FindUI(DebugPanel::SAVE_BUTTON);
    // The button is still found although the panel is invisible: the panel is hidden by its alpha,
    // not switched off. So the touch below goes to a real position over the button.
    ASSERT_TRUE(save.Found()) << save.Message;
    shop.driver.Click(save.Position);
    EXPECT_EQ(shop.StoredText(), stored);
    EXPECT_TRUE(game::OrderUI::Instance->IsShown());
}

TEST(DebugEditor, ADeveloperRunEditsSavesAndReloadsTheProgress)
{
    EditorWorld shop(true, Record(4, 30).ToJson());
    shop.OpenEditor();
    // The entries show the record as it stands.
    EXPECT_EQ(shop.FieldText(DebugPanel::PLAY_COUNT_FIELD), "4");
    EXPECT_EQ(shop.FieldText(DebugPanel::SALES_FIELD), "30");
    EXPECT_EQ(shop.DropdownValue(DebugPanel::REPAYMENT_100_DROPDOWN), 1);

    // Step 1 of the second debt is accepted here because the first debt is chosen as 3; with the
    // first at 2 the same choice is refused.
    shop.Enter("12", "340", 3, 1);
    shop.Click(DebugPanel::SAVE_BUTTON);
    game::AcquiredData saved = shop.Stored();
    EXPECT_EQ(saved.PlayCount, 12);
    EXPECT_EQ(saved.SalesAmount, 340);
    EXPECT_EQ(saved.Repayment100.EventStep, 3);
    // Ended at the saved play count, as the story would have recorded it.
    EXPECT_EQ(saved.Repayment100.EndPlayCount, 12);
    EXPECT_EQ(saved.Repayment1000.EventStep, 1);
    EXPECT_EQ(saved.RepaymentEventStep, -1);
    EXPECT_EQ(shop.Panel().Message(), "Saved");

    shop.Click(DebugPanel::CLOSE_BUTTON);
    EXPECT_FALSE(shop.Panel().IsShow());
    EXPECT_TRUE(game::OrderUI::Instance->IsShown());

    // The panel was closed above because this helper starts from the order screen's debug button.
    ASSERT_TRUE(shop.ReloadThroughTheEditor());
    const AcquiredDataManager& progress = *AcquiredDataManager::Instance;
    EXPECT_EQ(progress.PlayCount(), 12);
    EXPECT_EQ(progress.SaleAmount(), 340);
    EXPECT_EQ(progress.Repayment100EventStep(), 3);
    EXPECT_EQ(progress.Repayment1000EventStep(), 1);
    EXPECT_EQ(shop.StoredText(), saved.ToJson());
}

TEST(DebugEditor, ReloadsLeaveTheAdManagerWithOnlyTheLivePanelsListener)
{
    EditorWorld shop(true);
    ASSERT_TRUE(shop.RunToOrderScreen());
    // One reload comes before the count is taken, so a listener left behind by the first scene
    // would already make it 2 instead of 1.
    ASSERT_TRUE(shop.ReloadThroughTheEditor());
    const engine::Event<>& ready = game::ADPluginManager::Instance->onRewardVideoReadyEvent;
    const int once = ready.ListenerCount();
    EXPECT_EQ(once, 1) << "the live reward offers listen";
    // A listener leaked on each pass would bring the count to 4.
    for (int reload = 0; reload < 3; ++reload)
    {
        ASSERT_TRUE(shop.ReloadThroughTheEditor());
    }
    EXPECT_EQ(ready.ListenerCount(), once);
}

TEST(DebugEditor, EntriesOutOfRangeAreClampedAndOthersRefused)
{
    // For refused cases playCountStored and salesStored are not looked at. The steps have no
    // stored counterpart, as a saved case must keep them exactly as chosen.
    struct Case
    {
        const char* name;
        const char* playCount;
        const char* sales;
        int step100;
        int step1000;
        bool saved;
        int playCountStored;
        int salesStored;
        const char* messagePart;
    };
    // When both entries are clamped, messagePart picks out one of them: "below zero" looks for the
    // sales range, "over the limits" for the play count's, where 99999999999 ends as 2147483647.
    const Case cases[] = {
        {"in range", "7", "99999", 1, 0, true, 7, 99999, "Saved"},
        {"below zero", "-5", "-1", 0, 0, true, 0, 0, "kept in 0..99999: 0"},
        {"over the limits", "99999999999", "120000", 3, 2, true, 2147483647, 99999, "kept in 0..2147483647"},
        {"blanks around", " 8 ", "9", 3, 3, true, 8, 9, "Saved"},
        {"a word for the count", "ten", "5", 0, 0, false, 0, 0, "\"ten\" is not a whole number"},
        {"empty sales", "3", "", 0, 0, false, 0, 0, "Sales \"\" is not a whole number"},
        {"the second debt before the first ended", "3", "5", 2, 1, false, 0, 0, "debt of 1000"},
    };
    // One world serves all cases with the panel left open, so each case starts from what the
    // previous one stored.
    EditorWorld shop(true);
    shop.OpenEditor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken anew for each case: the refused ones must leave the record of "blanks around" (8
        // plays, sales of 9) untouched.
        const std::string before = shop.StoredText();
        shop.Enter(c.playCount, c.sales, c.step100, c.step1000);
        shop.Click(DebugPanel::SAVE_BUTTON);
        EXPECT_NE(shop.Panel().Message().find(c.messagePart), std::string::npos) << shop.Panel().Message();
        if (!c.saved)
        {
            EXPECT_EQ(shop.StoredText(), before);
            continue;
        }
        const game::AcquiredData stored = shop.Stored();
        EXPECT_EQ(stored.PlayCount, c.playCountStored);
        EXPECT_EQ(stored.SalesAmount, c.salesStored);
        EXPECT_EQ(stored.Repayment100.EventStep, c.step100);
        EXPECT_EQ(stored.Repayment1000.EventStep, c.step1000);
        // The entries show what was kept.
        EXPECT_EQ(shop.FieldText(DebugPanel::PLAY_COUNT_FIELD), std::to_string(c.playCountStored));
    }
}

TEST(DebugEditor, AResetAsksFirstThenKeepsTheOldRecordUnderTheBackupKey)
{
    // Filled with values unlike a new record's, so the old text and the reset one cannot be
    // mistaken for each other.
    game::AcquiredData old = Record(20, 500);
    old.Repayment100 = {3, 9};
    old.Repayment1000 = {1, 0};
    const std::string oldText = old.ToJson();
    EditorWorld shop(true, oldText);
    shop.OpenEditor();
    const std::string backupKey = SaveDataManager::CorruptKey(SaveDataManager::KEY_ACQUIRED_DATA, 1);

    shop.Click(DebugPanel::RESET_BUTTON);
    shop.Click(DebugPanel::RESET_CANCEL_BUTTON);
    EXPECT_EQ(shop.StoredText(), oldText) << "cancelled: nothing changes";
    // Cancelling also has to put the confirm button away, so that a reset always needs a fresh
    // request.
    EXPECT_FALSE(shop.driver.FindUI(DebugPanel::RESET_CONFIRM_BUTTON).Found());

    shop.Click(DebugPanel::RESET_BUTTON);
    shop.Click(DebugPanel::RESET_CONFIRM_BUTTON);
    // The old record is kept character for character, while its own key then holds a default
    // record instead of being removed.
    EXPECT_EQ(shop.store->GetString(backupKey, ""), oldText);
    EXPECT_EQ(shop.StoredText(), game::AcquiredData{}.ToJson());
    // The running game and the entries follow the reset at once, without a reload.
    EXPECT_EQ(AcquiredDataManager::Instance->PlayCount(), 0);
    EXPECT_EQ(shop.FieldText(DebugPanel::PLAY_COUNT_FIELD), "0");
    EXPECT_EQ(shop.DropdownValue(DebugPanel::REPAYMENT_100_DROPDOWN), 0);
    EXPECT_NE(shop.Panel().Message().find(backupKey), std::string::npos) << shop.Panel().Message();
}

}  // namespace
