// Whole runs of the game through the bot, from a fresh install: every play is checked against what
// the recipe and upgrade files and the shop's rules say should happen (which recipe comes, what it
// pays, when each partner calls, which orders offer the interstitial, what is announced and shown),
// worked out here on the side from the data, never read back from the run. A second run stops after
// 20 orders and starts again on the same store; the rules must carry on as if nothing happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "content/shop_decorations.h"
#include "engine/render/mesh_renderer.h"
#include "game/customers/human_manager.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/acquired_item.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data.h"
#include "shop_world.h"

namespace
{

using game::ACQUIRED_ITEM;

constexpr int PLAYS = 45;
constexpr int RELAUNCH_AFTER = 20;
constexpr int DEBT_100 = 100;
constexpr int DEBT_1000 = 1000;
constexpr int BONUS_CLOSED = 80;
constexpr int BONUS_WATCHED = 110;

const std::string RESULT_EVENT = "AnalyticsPluginManager.TrackEventCookingComplete( MenuID:";
const std::string UPGRADE_EVENT = "AnalyticsPluginManager.TrackEventUpgrade( UpgradeType:";
const std::string REPAYMENT_EVENT = "AnalyticsPluginManager.TrackEventRepaymentEvent( Amount:";
const std::string INTERSTITIAL = "[AdPluginManager] Show Video! Tag:interstitial_stage_clear";
const std::string BONUS_REWARD = "RewardType:reward_get_bonus )";

// ---- what the data and the rules say ---------------------------------------------------------

const game::AuthoredData& Data()
{
    return scenario_test::ShopWorld::Shipped();
}

int RecipeIndexOf(const std::string& _name)
{
    const auto& recipes = Data().Recipes;
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        if (recipes[i]->Name == _name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first row naming an item decides when it is owned.
std::optional<int> OwnedFrom(ACQUIRED_ITEM _item)
{
    for (const game::UpgradeData& row : Data().Upgrades.UpgradeList)
    {
        if (row.ItemType == _item)
        {
            return row.PlayCount;
        }
    }
    return std::nullopt;
}

const game::UpgradeData* UnlockedAt(int _playCount)
{
    for (const game::UpgradeData& row : Data().Upgrades.UpgradeList)
    {
        if (row.PlayCount == _playCount)
        {
            return &row;
        }
    }
    return nullptr;
}

// What an order pays at a play count that already includes it.
int PayFor(int _rank, int _recipe, int _playCount)
{
    static constexpr int BASE[] = {6, 7, 8, 9};
    const game::MacaronData& recipe = *Data().Recipes[static_cast<std::size_t>(_recipe)];
    int pay = BASE[_rank];
    pay += recipe.IsDifferentColor ? 2 : 0;
    pay += recipe.FillingMaterialList->size() > 1 ? 2 : 0;
    for (ACQUIRED_ITEM item :
         {ACQUIRED_ITEM::OVEN, ACQUIRED_ITEM::BAG_OF_POWDER_UPGRADE, ACQUIRED_ITEM::TROPHY})
    {
        const std::optional<int> from = OwnedFrom(item);
        pay += from.has_value() && _playCount >= *from ? 1 : 0;
    }
    if (_playCount > 50)
    {
        const int r = _playCount % 10;
        pay += r == 3 || r == 6 ? 5 : (r == 0 ? 10 : 0);
    }
    return pay;
}

// Which recipes play k may serve on a fresh install, and whether it is the only one.
struct RecipeRule
{
    int first;
    int count;
    bool inOrder;
    int startPlay;  // the first play served from this table; shuffled tables never repeat within
};

RecipeRule RecipeRuleFor(int _play)
{
    const int all = static_cast<int>(Data().Recipes.size());
    if (_play <= 6)
    {
        return {0, 6, true, 1};
    }
    if (_play <= 20)
    {
        return {0, all - 12, false, 7};
    }
    if (_play <= 26)
    {
        return {15, 6, true, 21};
    }
    if (_play <= 30)
    {
        return {15, 6, false, 27};
    }
    if (_play <= 36)
    {
        return {21, 6, true, 31};
    }
    if (_play <= 40)
    {
        return {21, 6, false, 37};
    }
    // From the 41st on the whole list, reshuffled each time it runs out.
    const int start = 41 + ((_play - 41) / all) * all;
    return {0, all, false, start};
}

// One play as the bot printed it.
struct PlayLine
{
    int play = 0;
    std::string name;
    std::vector<int> stars;
    int rank = -1;
    int pay = 0;
    int sales = 0;
};

std::optional<PlayLine> ParseLine(const std::string& _line)
{
    static const std::regex form(
        R"re(^play (\d+) "([^"]*)" stars (\d) (\d) (\d) (\d) rank (\d) pay (\d+) sales (\d+)$)re");
    std::smatch match;
    if (!std::regex_match(_line, match, form))
    {
        return std::nullopt;
    }
    PlayLine line;
    line.play = std::stoi(match[1]);
    line.name = match[2];
    for (int i = 3; i <= 6; ++i)
    {
        line.stars.push_back(std::stoi(match[i]));
    }
    line.rank = std::stoi(match[7]);
    line.pay = std::stoi(match[8]);
    line.sales = std::stoi(match[9]);
    return line;
}

// What the game logged between one result and the next (segment 0: before the first result; segment
// k: from the k-th result up to the next). A play's own counting comes right after its result line,
// and the partner's chats before the next order, so both land in the segment of the play before.
struct Segment
{
    std::vector<std::string> upgrades;
    std::vector<std::string> repayments;  // "amount step"
    int interstitials = 0;
    int bonusRewards = 0;
};

std::vector<Segment> Segments(const engine::CapturingLogSink& _log)
{
    std::vector<Segment> segments(1);
    for (const engine::LogEntry& entry : _log.Entries())
    {
        const std::string& text = entry.text;
        if (text.rfind(RESULT_EVENT, 0) == 0)
        {
            segments.emplace_back();
        }
        else if (text.rfind(UPGRADE_EVENT, 0) == 0)
        {
            segments.back().upgrades.push_back(
                text.substr(UPGRADE_EVENT.size(), text.size() - UPGRADE_EVENT.size() - 2));
        }
        else if (text.rfind(REPAYMENT_EVENT, 0) == 0)
        {
            // "...( Amount:100 Step:1 )" becomes "100 1".
            std::string rest = text.substr(REPAYMENT_EVENT.size());
            rest = std::regex_replace(rest, std::regex(R"( Step:(\d+) \))"), " $1");
            segments.back().repayments.push_back(rest);
        }
        else if (text == INTERSTITIAL)
        {
            ++segments.back().interstitials;
        }
        else if (text.find(BONUS_REWARD) != std::string::npos)
        {
            ++segments.back().bonusRewards;
        }
    }
    return segments;
}

// The shop's progress rules played forward over the recipes the run served: where the record stands,
// what each order pays and books, when each partner calls, what is announced and which orders offer
// the interstitial. A perfect player watches each bonus video to its end.
struct Expected
{
    struct Play
    {
        int pay = 0;
        int salesAfterPay = 0;
        bool bonusWindow = false;
        bool interstitial = false;
        std::vector<std::string> upgrades;
        std::vector<std::string> repayments;  // of the segment that this play's result opens
    };
    std::vector<Play> plays;  // plays[k - 1] is play k
    std::vector<std::string> repaymentsBeforeFirst;
    game::AcquiredData record;
    bool interstitialFlag = false;
    // Ordinary customers who walked up after the first, the next one after the last play included.
    int customerAdvances = 0;
};

Expected Predict(const std::vector<int>& _recipes)
{
    Expected out;
    game::AcquiredData& r = out.record;
    auto& s100 = r.Repayment100;
    auto& s1000 = r.Repayment1000;
    bool flag = false;
    std::vector<std::string>* segment = &out.repaymentsBeforeFirst;
    const auto step = [&](game::RepaymentEventData& _event, int _amount)
    {
        if (_event.EventStep > 2)
        {
            return;
        }
        ++_event.EventStep;
        if (_event.EventStep == 2 || (_amount == DEBT_1000 && _event.EventStep > 2))
        {
            _event.EndPlayCount = r.PlayCount;
        }
        segment->push_back(std::to_string(_amount) + " " + std::to_string(_event.EventStep));
    };
    const auto start100 = [&] { return s100.EventStep == 0 && r.PlayCount >= 2; };
    const auto start1000 = [&]
    { return s100.EventStep == 3 && s1000.EventStep == 0 && r.PlayCount >= s100.EndPlayCount + 5; };
    const auto payable100 = [&] { return s100.EventStep == 1 && r.SalesAmount >= DEBT_100; };
    const auto payable1000 = [&] { return s1000.EventStep == 1 && r.SalesAmount >= DEBT_1000; };
    const auto partnerDue = [&]
    {
        return start100() || payable100() || s100.EventStep == 2 || start1000() || payable1000() ||
               s1000.EventStep == 2;
    };
    r.RepaymentEventStep = -1;
    // Each play's segment is written while the next customer walks up: no reallocation meanwhile.
    out.plays.reserve(_recipes.size());

    // A watched bonus video runs longer than the served customer takes to turn away, so its cash is
    // booked after the next visitor was chosen.
    int pendingBonus = 0;
    for (std::size_t k = 0; k <= _recipes.size(); ++k)
    {
        // A partner takes the next customer's place while due; the first two chats send the partner
        // off again, the last two end with the partner ordering.
        bool ordinary = true;
        while (partnerDue())
        {
            ordinary = false;
            if (payable100())
            {
                r.SalesAmount -= DEBT_100;
                step(s100, DEBT_100);
                step(s100, DEBT_100);
                ordinary = true;  // the one who comes after the partner
                continue;
            }
            if (start1000())
            {
                break;
            }
            if (payable1000())
            {
                r.SalesAmount -= DEBT_1000;
                step(s1000, DEBT_1000);
                break;
            }
            if (start100())
            {
                step(s100, DEBT_100);
                ordinary = true;
                continue;
            }
            break;  // paid, its close due: the partner orders like anybody
        }
        r.SalesAmount = std::min(r.SalesAmount + pendingBonus, 99999);
        pendingBonus = 0;
        out.customerAdvances += ordinary && k > 0 ? 1 : 0;
        if (k == _recipes.size())
        {
            break;  // the customer after the last play only walks up
        }
        Expected::Play& play = out.plays.emplace_back();
        segment = &play.repayments;
        if (start100() || s100.EventStep == 2)
        {
            step(s100, DEBT_100);
        }
        if (start1000() || s1000.EventStep == 2)
        {
            step(s1000, DEBT_1000);
        }
        ++r.PlayCount;
        play.pay = PayFor(3, _recipes[k], r.PlayCount);
        r.SalesAmount = std::min(r.SalesAmount + play.pay, 99999);
        play.salesAfterPay = r.SalesAmount;
        if (const game::UpgradeData* row = UnlockedAt(r.PlayCount))
        {
            play.upgrades.emplace_back(game::AcquiredItemName(row->ItemType));
            play.bonusWindow = row->IsShowBonusWindow;
        }
        if (play.bonusWindow)
        {
            pendingBonus = BONUS_WATCHED;
        }
        else
        {
            play.interstitial = flag && r.PlayCount > 3;
            flag = !flag;
        }
    }
    out.interstitialFlag = flag;
    return out;
}

// ---- the run ---------------------------------------------------------------------------------

struct BotShop : scenario_test::ShopWorld
{
    app::AutoplayBot bot;
    std::vector<std::string> lines;

    explicit BotShop(std::shared_ptr<engine::MemoryPreferenceStore> _store = nullptr)
        : bot(world, driver, app::BOT_SKILL::PERFECT, 11)
    {
        if (_store)
        {
            store = std::move(_store);
            game::SaveDataManager::Install(store);
        }
        Open();
        app::AutoplayStations::Register(bot);
    }

    bool Play(int _plays)
    {
        return bot.Play(_plays, [this](const std::string& _line) { lines.push_back(_line); });
    }

    // The next customer has walked up: a launch stopped now leaves nothing of the last order undone.
    bool NextCustomerWaiting()
    {
        return RunUntil([] { return game::HumanManager::Instance->IsCurrentHumanOrder(); });
    }
};

// The test world has no analytics SDK and says so once; anything else logged as an error is a fault.
std::vector<std::string> ErrorsBesidesTheMissingAnalytics(const BotShop& _shop)
{
    std::vector<std::string> errors = _shop.capture->Lines(engine::LogLevel::ERROR);
    std::erase_if(errors, [](const std::string& _line)
                  { return _line.rfind("TrackEventStatra: no analytics SDK", 0) == 0; });
    return errors;
}

// What one launch printed and logged, on the plays it made.
struct Launch
{
    std::vector<PlayLine> lines;
    std::vector<Segment> segments;
};

Launch Record(BotShop& _shop)
{
    Launch launch;
    for (const std::string& text : _shop.lines)
    {
        std::optional<PlayLine> line = ParseLine(text);
        EXPECT_TRUE(line.has_value()) << "not a play line: " << text;
        if (line)
        {
            launch.lines.push_back(*line);
        }
    }
    launch.segments = Segments(_shop.capture.Sink());
    return launch;
}

// The store after the run holds the record the rules arrive at, the tables the rules leave and the
// interstitial flag where the non-bonus orders left it.
void CheckStore(const engine::PreferenceStore& _store, const Expected& _expected,
                const std::vector<int>& _recipes)
{
    game::SaveDataManager& save = game::SaveDataManager::Instance();
    EXPECT_EQ(save.AcquiredData(), _expected.record.ToJson());
    std::vector<std::string> problems;
    const game::TableData::Stored tables = game::TableData::Read(save.TableData(), problems);
    ASSERT_TRUE(problems.empty()) << save.TableData();
    ASSERT_TRUE(tables.RecipeIndexTable && tables.NowRecipeIndex && tables.HumanIndexTable &&
                tables.NowHumanIndex);
    const int last = static_cast<int>(_recipes.size());
    const RecipeRule rule = RecipeRuleFor(last);
    // The current table is the one the last play came from, and the next order is the one after it.
    std::vector<int> table(tables.RecipeIndexTable->begin(), tables.RecipeIndexTable->end());
    std::vector<int> sorted = table;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expectedEntries(static_cast<std::size_t>(rule.count));
    for (int i = 0; i < rule.count; ++i)
    {
        expectedEntries[static_cast<std::size_t>(i)] = rule.first + i;
    }
    EXPECT_EQ(sorted, expectedEntries);
    EXPECT_EQ(*tables.NowRecipeIndex, last - rule.startPlay + 1);
    for (int k = rule.startPlay; k <= last && k - rule.startPlay < static_cast<int>(table.size()); ++k)
    {
        EXPECT_EQ(table[static_cast<std::size_t>(k - rule.startPlay)],
                  _recipes[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(tables.IsFirstRecipeTableClear, last > 6);
    std::vector<int> customers(tables.HumanIndexTable->begin(), tables.HumanIndexTable->end());
    std::sort(customers.begin(), customers.end());
    EXPECT_EQ(customers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(*tables.NowHumanIndex, _expected.customerAdvances % 6);
    // Read as stored: the game's own read flips it.
    EXPECT_EQ(_store.GetString(game::SaveDataManager::KEY_IS_SHOW_INTERSTITIAL_AD, "False"),
              _expected.interstitialFlag ? "True" : "False");
}

// Every item owned by the last play shows its upgraded look, drawn, in place of its default one;
// the others still show theirs.
void CheckDecorations(engine::World& _world, int _playCount)
{
    for (const game::UpgradeData& row : Data().Upgrades.UpgradeList)
    {
        const std::string item(game::AcquiredItemName(row.ItemType));
        SCOPED_TRACE(item);
        const bool owned = OwnedFrom(row.ItemType) <= _playCount;
        const engine::SceneObject* decoration = game::ScreenLocator::FindByName(
            _world, std::string(content::ShopDecorations::ROOT) + "/Decoration_" + item);
        ASSERT_NE(decoration, nullptr);
        const engine::SceneObject* upgrade = decoration->Find(content::ShopDecorations::UPGRADE_OBJECT);
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->ActiveInHierarchy(), owned);
        const engine::MeshRenderer* drawn = upgrade->GetComponentInChildren<engine::MeshRenderer>();
        EXPECT_EQ(drawn != nullptr && drawn->IsActiveAndEnabled(), owned);
        if (const engine::SceneObject* look = decoration->Find(content::ShopDecorations::DEFAULT_OBJECT))
        {
            EXPECT_EQ(look->ActiveInHierarchy(), !owned);
        }
    }
}

// Checks the plays of a run (its launches in order) against the rules, then the store it leaves.
void CheckRun(const std::vector<Launch>& _launches, int _plays, const engine::PreferenceStore& _store)
{
    std::vector<PlayLine> lines;
    std::vector<Segment> segments(1);
    for (const Launch& launch : _launches)
    {
        lines.insert(lines.end(), launch.lines.begin(), launch.lines.end());
        // A launch's segment 0 (before its first result) belongs to the play before it.
        if (!launch.segments.empty())
        {
            Segment& joint = segments.back();
            const Segment& head = launch.segments.front();
            joint.upgrades.insert(joint.upgrades.end(), head.upgrades.begin(), head.upgrades.end());
            joint.repayments.insert(joint.repayments.end(), head.repayments.begin(), head.repayments.end());
            joint.interstitials += head.interstitials;
            joint.bonusRewards += head.bonusRewards;
            segments.insert(segments.end(), launch.segments.begin() + 1, launch.segments.end());
        }
    }
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(_plays));
    ASSERT_EQ(segments.size(), static_cast<std::size_t>(_plays) + 1);

    std::vector<int> recipes;
    std::map<int, std::set<int>> servedFrom;  // by the first play of each table
    for (int k = 1; k <= _plays; ++k)
    {
        const PlayLine& line = lines[static_cast<std::size_t>(k - 1)];
        SCOPED_TRACE("play " + std::to_string(k) + " \"" + line.name + "\"");
        EXPECT_EQ(line.play, k);
        EXPECT_EQ(line.stars, (std::vector<int>{3, 3, 3, 3}));
        EXPECT_EQ(line.rank, 3);
        const int recipe = RecipeIndexOf(line.name);
        ASSERT_GE(recipe, 0) << "no recipe of that name in the recipe file";
        const RecipeRule rule = RecipeRuleFor(k);
        if (rule.inOrder)
        {
            EXPECT_EQ(recipe, rule.first + (k - rule.startPlay));
        }
        else
        {
            EXPECT_GE(recipe, rule.first);
            EXPECT_LT(recipe, rule.first + rule.count);
            EXPECT_TRUE(servedFrom[rule.startPlay].insert(recipe).second)
                << "served twice from one shuffled table";
        }
        recipes.push_back(recipe);
    }

    const Expected expected = Predict(recipes);
    EXPECT_EQ(segments[0].repayments, expected.repaymentsBeforeFirst);
    int paid = 0;
    int repaid = 0;
    int bonuses = 0;
    for (int k = 1; k <= _plays; ++k)
    {
        const PlayLine& line = lines[static_cast<std::size_t>(k - 1)];
        const Expected::Play& play = expected.plays[static_cast<std::size_t>(k - 1)];
        const Segment& segment = segments[static_cast<std::size_t>(k)];
        SCOPED_TRACE("play " + std::to_string(k) + " \"" + line.name + "\"");
        EXPECT_EQ(line.pay, play.pay);
        EXPECT_EQ(line.sales, play.salesAfterPay);
        EXPECT_EQ(segment.upgrades, play.upgrades);
        EXPECT_EQ(segment.repayments, play.repayments);
        EXPECT_EQ(segment.interstitials, play.interstitial ? 1 : 0);
        // A perfect player watches the bonus video to its end, and nobody is offered one without it.
        EXPECT_EQ(segment.bonusRewards, play.bonusWindow ? 1 : 0);
        // The books add up from what the run itself reported.
        paid += line.pay;
        bonuses += segment.bonusRewards * BONUS_WATCHED +
                   (play.bonusWindow && segment.bonusRewards == 0 ? BONUS_CLOSED : 0);
    }
    // A payment is the step to 2 of either debt.
    for (const Segment& segment : segments)
    {
        for (const std::string& repayment : segment.repayments)
        {
            const std::size_t gap = repayment.find(' ');
            repaid += repayment.substr(gap + 1) == "2" ? std::stoi(repayment.substr(0, gap)) : 0;
        }
    }
    ASSERT_NE(game::AcquiredDataManager::Instance, nullptr);
    EXPECT_EQ(game::AcquiredDataManager::Instance->SaleAmount(), paid - repaid + bonuses);
    CheckStore(_store, expected, recipes);
}

}  // namespace

namespace
{

TEST(WholeGame, FortyFivePlaysFromAFreshInstallFollowTheRecipesThePayAndTheStory)
{
    BotShop shop;
    shop.world.GetRandom().Seed(5);
    ASSERT_TRUE(shop.Play(PLAYS)) << shop.bot.Error();
    ASSERT_TRUE(shop.NextCustomerWaiting());
    CheckRun({Record(shop)}, PLAYS, *shop.store);
    CheckDecorations(shop.world, PLAYS);
    EXPECT_EQ(ErrorsBesidesTheMissingAnalytics(shop), std::vector<std::string>{});
}

TEST(WholeGame, ALaunchStoppedAfterTwentyOrdersGoesOnFromTheStoreAsAnUnbrokenRun)
{
    std::shared_ptr<engine::MemoryPreferenceStore> store;
    Launch first;
    {
        BotShop shop;
        shop.world.GetRandom().Seed(5);
        ASSERT_TRUE(shop.Play(RELAUNCH_AFTER)) << shop.bot.Error();
        ASSERT_TRUE(shop.NextCustomerWaiting());
        first = Record(shop);
        store = shop.store;
    }
    // A new process: a new world, another random stream, only the store is the same.
    BotShop shop(store);
    shop.world.GetRandom().Seed(6);
    ASSERT_TRUE(shop.Play(PLAYS - RELAUNCH_AFTER)) << shop.bot.Error();
    ASSERT_TRUE(shop.NextCustomerWaiting());
    CheckRun({first, Record(shop)}, PLAYS, *shop.store);
    CheckDecorations(shop.world, PLAYS);
    EXPECT_EQ(ErrorsBesidesTheMissingAnalytics(shop), std::vector<std::string>{});
}

}  // namespace
