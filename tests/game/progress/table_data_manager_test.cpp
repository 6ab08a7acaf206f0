// Recipe and customer tables: the recipe order of a fresh install over 45 results, the customer
// reshuffle, repayment partners in a customer's place, relaunches, and damaged records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/customers/human.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"

namespace
{

using game::SaveDataManager;
using game::TableDataManager;
using Table = std::vector<std::int32_t>;

// Runs the recipe and customer tables as a player would, over a shared in-memory store that
// outlives the managers, so that creating them anew acts as a relaunch. The progress manager
// supplies the play count and debt steps, and the tables use them to choose the recipe range and
// to decide whether a partner comes in a customer's place. A test first prepares the store, the
// random seed or the recipe list, then calls Start, and after that advances through Result and
// NextCustomer. Checks look at the tables in memory and at the saved text, because loading sound
// data must write nothing, while each advance and each repair must be saved.
const std::string KEY = SaveDataManager::KEY_TABLE_DATA;
// The progress record has its own key, so a test can change the debts and leave the tables alone.
const std::string PROGRESS_KEY = SaveDataManager::KEY_ACQUIRED_DATA;

// Both ends are included: Range(0, 5) has 5 - 0 + 1 = 6 entries.
Table Range(int _from, int _to)
{
    Table table(static_cast<std::size_t>(_to - _from + 1));
    std::iota(table.begin(), table.end(), _from);
    return table;
}

// Takes a copy, so the caller's table keeps its order. Comparing sorted tables checks which
// entries are there without depending on the shuffle.
Table Sorted(Table _table)
{
    std::sort(_table.begin(), _table.end());
    return _table;
}

// The arguments are the play count, the sales, then step and end play count of the debt of 100,
// and the step of the debt of 1000. ProgressRecord(5, 0, 2, 4, 0) thus means five plays, no sales,
// and the first debt at step 2 since play 4. The other fields are fixed.
std::string ProgressRecord(int _play, int _sales, int _s100, int _e100, int _s1000)
{
    return "{\"PlayCount\":" + std::to_string(_play) + ",\"SalesAmount\":" + std::to_string(_sales) +
           ",\"Repayment100\":{\"EventStep\":" + std::to_string(_s100) +
           ",\"EndPlayCount\":" + std::to_string(_e100) +
           "},\"Repayment1000\":{\"EventStep\":" + std::to_string(_s1000) +
           ",\"EndPlayCount\":0},\"RepaymentEventStep\":-1}";
}

struct TablesFixture : ::testing::Test
{
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    engine::World world;
    // Taken from the world, as the counter below is created in this scene; the declaration order
    // of the three must stay.
    engine::Scene& scene = world.ActiveScene();
    std::vector<std::shared_ptr<game::MacaronData>> recipes;
    std::vector<engine::Ref<engine::SceneObject>> customers;
    // The position carries the meaning: entry 0 is the partner for the debt of 100 and entry 1 the
    // one for 1000.
    std::vector<engine::Ref<engine::SceneObject>> partners;
    engine::SceneObject& counter = scene.CreateObject("Counter");
    // Both managers stay null until Start, which takes a non-null table manager as the sign of a
    // relaunch.
    game::AcquiredDataManager* progress = nullptr;
    TableDataManager* tables = nullptr;

    // Start is left to the tests, because records, the seed and the recipe list have to be in
    // place before the tables load.
    void SetUp() override
    {
        SaveDataManager::Install(store);
        // Indices 0 to 26. The progression test splits them into 0 to 14, 15 to 20 and 21 to 26,
        // with 0 to 5 as the opening, so changing this number moves those ranges.
        for (int i = 0; i < 27; ++i)
        {
            recipes.push_back(std::make_shared<game::MacaronData>());
            recipes.back()->Name = "Recipe " + std::to_string(i);
        }
        for (int i = 0; i < 6; ++i)
        {
            customers.push_back(Template("Customer" + std::to_string(i)));
        }
        partners = {Template("Partner100"), Template("Partner1000")};
    }
    void TearDown() override { SaveDataManager::DestroyInstance(); }

    // Builds an inactive scene object to clone from. Clones carry its name, which is how the tests
    // tell who came.
    engine::SceneObject* Template(const std::string& _name)
    {
        // The name is captured by value because the registered factory may run after this
        // function's argument is gone.
        auto prefab = world.RegisterPrefab(_name,
                                           [_name](engine::Scene& _scene) -> engine::SceneObject&
                                           {
                                               engine::SceneObject& object = _scene.CreateObject(_name);
                                               object.AddComponent<game::Human>();
                                               return object;
                                           });
        engine::SceneObject& object = scene.Instantiate(prefab);
        object.SetActive(false);
        return &object;
    }

    // Both managers as the main scene has them; the tables load as the game state manager does.
    void Start()
    {
        // A second call acts as a relaunch: the old managers go, and a frame lets the destruction
        // finish before new ones are created. The store is kept, so the new managers see what was
        // saved.
        if (tables != nullptr)
        {
            tables->GetSceneObject().Destroy();
            progress->GetSceneObject().Destroy();
            world.Frame();
        }
        progress = &scene.CreateObject("AcquiredDataManager").AddComponent<game::AcquiredDataManager>();
        tables = &scene.CreateObject("TableDataManager").AddComponent<TableDataManager>();
        // The lists must be set before the load, since stored indices are checked against them.
        tables->SetRecipeList(recipes);
        tables->SetHumanList(customers);
        tables->SetRepaymentEventHumanBaseList(partners);
        world.Frame();
        tables->LoadData();
    }

    int NowRecipe() const
    {
        // Finds the recipe by object identity, so two recipes with equal contents would still be
        // told apart. The result is its index in the list, not its position in the table, and -1
        // when there is none.
        const auto found = std::find(recipes.begin(), recipes.end(), tables->NowRecipe());
        return found == recipes.end() ? -1 : static_cast<int>(found - recipes.begin());
    }

    // One finished order: the play is counted, then the recipe table advances.
    void Result()
    {
        // The count goes first because the table can change at a given play: the twentieth result
        // itself already brings in recipes 15 to 20.
        progress->AddPlayCount();
        tables->NextRecipe();
    }

    std::string NextCustomer()
    {
        // Moves on to the next customer and clones it, unless a partner is due. A null result
        // becomes a name that no template has, so a failure shows up as a readable mismatch.
        game::Human* human = tables->CloneNextHuman(counter.GetTransform());
        return human == nullptr ? "<none>" : human->GetSceneObject().Name();
    }

    std::string NowCustomerName() const
    {
        // Two lookups: the position selects an entry of the table, and that entry is the index in
        // the customer list. With the table 5,4,3,2,1,0 and position 2, the customer is number 3.
        const std::int32_t index =
            tables->HumanIndexTable()[static_cast<std::size_t>(tables->NowHumanIndex())];
        return customers[static_cast<std::size_t>(index)]->Name();
    }
};

TEST_F(TablesFixture, FreshInstallServesTheProgressionOverFortyFiveResults)
{
    // A fixed seed makes the shuffles repeat from run to run, so a failure can be reproduced.
    world.GetRandom().Seed(45);
    Start();
    std::vector<int> served;
    for (int play = 1; play <= 45; ++play)
    {
        // Noted before the result advances the table, so served[play - 1] is the recipe of that
        // play.
        served.push_back(NowRecipe());
        Result();
        SCOPED_TRACE("after result " + std::to_string(play));
        EXPECT_NE(tables->NowRecipeIndex(), -1);
        // The six opening recipes have run out here, and the base table comes in shuffled.
        if (play == 6)
        {
            EXPECT_EQ(Sorted(tables->RecipeIndexTable()), Range(0, 14));
            EXPECT_EQ(tables->NowRecipeIndex(), 0);
            EXPECT_NE(store->GetString(KEY, "").find("\"IsFirstRecipeTableClear\":true"), std::string::npos);
        }
        // Plays 7 to 20 used 14 of the 15 base entries, so the switch follows the play count and
        // not the end of the table. The new group starts in its authored order.
        if (play == 20)
        {
            EXPECT_EQ(tables->RecipeIndexTable(), Range(15, 20));
            EXPECT_EQ(tables->NowRecipeIndex(), 0);
        }
        // The group has been served once, in plays 21 to 26, and repeats in shuffled order.
        if (play == 26)
        {
            EXPECT_EQ(Sorted(tables->RecipeIndexTable()), Range(15, 20));
        }
        // Four entries into that shuffled round, the count brings in the last group.
        if (play == 30)
        {
            EXPECT_EQ(tables->RecipeIndexTable(), Range(21, 26));
            EXPECT_EQ(tables->NowRecipeIndex(), 0);
        }
        // Plays 31 to 36 served the last group in order and 37 to 40 part of its shuffle; from
        // here the table holds all 27 recipes.
        if (play == 40)
        {
            EXPECT_EQ(Sorted(tables->RecipeIndexTable()), Range(0, 26));
            EXPECT_EQ(tables->NowRecipeIndex(), 0);
        }
    }
    // Turns play numbers counted from 1, both included, into a slice: plays(7, 20) takes entries 6
    // to 19, which is 14 recipes.
    auto plays = [&](int _first, int _last)
    { return Table(served.begin() + (_first - 1), served.begin() + _last); };
    auto expectDistinctWithin = [&](const Table& _part, int _low, int _high)
    {
        const Table sorted = Sorted(_part);
        // In a sorted table equal entries stand side by side, so one pass over neighbours finds
        // any repeat.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "no recipe twice in one table";
        EXPECT_GE(sorted.front(), _low);
        EXPECT_LE(sorted.back(), _high);
    };
    EXPECT_EQ(plays(1, 6), Range(0, 5));
    expectDistinctWithin(plays(7, 20), 0, 14);
    EXPECT_EQ(plays(21, 26), Range(15, 20));
    // Plays 27 to 30 stop short of a full round, so the range and the absence of repeats can be
    // checked, but not the complete set.
    expectDistinctWithin(plays(27, 30), 15, 20);
    EXPECT_EQ(plays(31, 36), Range(21, 26));
    expectDistinctWithin(plays(37, 40), 21, 26);
    expectDistinctWithin(plays(41, 45), 0, 26);
}

TEST_F(TablesFixture, AFullTableAfterTheOpeningIsReshuffledWhenItRunsOut)
{
    // Sixty plays lie past the last switch at play 40, and both debts stand at step 3, where
    // nothing is due.
    store->SetString(PROGRESS_KEY, ProgressRecord(60, 0, 3, 1, 3));
    // Position 1 is the last of two entries, so a single result runs the table out. A table of two
    // also shows that the stored entries are reused instead of the full range of 27.
    store->SetString(
        KEY,
        "{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[4,9],\"HumanIndexTable\":[0,1,2,3,"
        "4,5],\"NowRecipeIndex\":1,\"NowHumanIndex\":0}");
    Start();
    Result();
    EXPECT_EQ(Sorted(tables->RecipeIndexTable()), (Table{4, 9})) << "the current table, reshuffled";
    EXPECT_EQ(tables->NowRecipeIndex(), 0);
}

TEST_F(TablesFixture, StoreStaysEmptyUntilTheFirstAdvanceAndARelaunchContinues)
{
    Start();
    EXPECT_EQ(NowRecipe(), 0);
    // Customers are shuffled from the start, unlike the opening recipes, so the set is compared
    // and not the order.
    EXPECT_EQ(Sorted(tables->HumanIndexTable()), Range(0, 5));
    game::Human* first = tables->CloneNowHuman(counter.GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject().Name(), NowCustomerName());
    // The template is inactive, so cloning has to switch the copy on.
    EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
    EXPECT_EQ(first->GetSceneObject().Parent(), &counter);
    // Loading and cloning the current customer have happened by now, and neither may save
    // anything.
    EXPECT_FALSE(store->HasKey(KEY));

    Result();
    std::string humans;
    // The customer order is random, so the expected text is built from the table itself.
    for (std::int32_t index : tables->HumanIndexTable())
    {
        humans += (humans.empty() ? "" : ",") + std::to_string(index);
    }
    EXPECT_EQ(store->GetString(KEY, ""),
              "{\"IsFirstRecipeTableClear\":false,\"RecipeIndexTable\":[0,1,2,3,4,5],"
              "\"HumanIndexTable\":[" +
                  humans + "],\"NowRecipeIndex\":1,\"NowHumanIndex\":0}");

    // Seven more make eight results. The first six use up the opening, so the saved state has the
    // cleared flag set and stands inside the shuffled base table.
    for (int play = 1; play < 8; ++play)
    {
        Result();
    }
    NextCustomer();
    const std::string saved = store->GetString(KEY, "");
    const Table recipeTable = tables->RecipeIndexTable();
    const Table humanTable = tables->HumanIndexTable();
    const int recipe = NowRecipe();
    const int human = tables->NowHumanIndex();

    Start();
    EXPECT_EQ(tables->RecipeIndexTable(), recipeTable);
    EXPECT_EQ(tables->HumanIndexTable(), humanTable);
    EXPECT_TRUE(tables->IsFirstRecipeTableClear());
    EXPECT_EQ(NowRecipe(), recipe);
    EXPECT_EQ(tables->NowHumanIndex(), human);
    // Loading a sound record must leave the text alone; a record that needed repair is written
    // back.
    EXPECT_EQ(store->GetString(KEY, ""), saved) << "loading writes nothing";
    tables->SaveData();
    EXPECT_EQ(store->GetString(KEY, ""), saved) << "saving right after loading writes the same text";
}

TEST_F(TablesFixture, CustomerTableIsReshuffledWhenItRunsOut)
{
    Start();
    const Table firstRound = tables->HumanIndexTable();
    // Thirteen advances over six customers cross the end twice, at 6 and 12, and finish at
    // position 13 % 6 = 1. No play is counted here, so no partner interrupts the sequence.
    for (int advance = 1; advance <= 13; ++advance)
    {
        const std::string name = NextCustomer();
        EXPECT_EQ(tables->NowHumanIndex(), advance % 6) << "advance " << advance;
        // At advance 6 the table has just been reshuffled, so the customer who comes must be read
        // from the new order, not from the old one.
        EXPECT_EQ(name, NowCustomerName());
        EXPECT_EQ(Sorted(tables->HumanIndexTable()), Range(0, 5));
        if (advance < 6)
        {
            EXPECT_EQ(tables->HumanIndexTable(), firstRound) << "the table only changes when it runs out";
        }
        // The closing brace pins the whole number, as this is the last field of the record.
        EXPECT_NE(store->GetString(KEY, "").find("\"NowHumanIndex\":" + std::to_string(advance % 6) + "}"),
                  std::string::npos)
            << "saved at every advance";
    }
}

TEST_F(TablesFixture, ADuePartnerComesInsteadOfTheNextCustomerWithoutMovingTheTable)
{
    struct Case
    {
        std::string progressRecord;
        std::string comes;
    };
    // Each debt has three moments that call its partner: the opening, the payment once the sales
    // reach the amount, and the closing. The debt of 1000 has its turn when the first debt is at
    // step 3.
    const Case cases[] = {
        {ProgressRecord(2, 0, 0, 0, 0), "Partner100"},    // the opening of the debt of 100
        {ProgressRecord(5, 100, 1, 0, 0), "Partner100"},  // the payment is possible
        {ProgressRecord(5, 0, 2, 4, 0), "Partner100"},    // repaid, closing due
        {ProgressRecord(9, 0, 3, 4, 0), "Partner1000"},   // the opening of the debt of 1000
        {ProgressRecord(12, 1000, 3, 4, 1), "Partner1000"}, {ProgressRecord(12, 0, 3, 4, 2), "Partner1000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.progressRecord);
        store->SetString(PROGRESS_KEY, c.progressRecord);
        Start();
        // The fallback text tells a missing key from a stored empty text, so creating an empty
        // record would be noticed too.
        const std::string savedBefore = store->GetString(KEY, "<none>");
        // Kept before the partner comes, because the check at the end expects the customer right
        // after this position.
        const int position = tables->NowHumanIndex();
        EXPECT_EQ(NextCustomer(), c.comes);
        EXPECT_EQ(tables->NowHumanIndex(), position);
        EXPECT_EQ(store->GetString(KEY, "<none>"), savedBefore) << "nothing is saved for a partner";
        // After a partner's visit the current table entry must still be cloneable.
        ASSERT_NE(tables->CloneNowHuman(counter.GetTransform()), nullptr);

        // Once nothing is due, the customer who would have come comes.
        store->SetString(PROGRESS_KEY, ProgressRecord(12, 0, 3, 4, 3));
        // Reads the changed record into the running manager. Calling Start instead would build a
        // new table and lose the order under test.
        progress->Load();
        const Table humans = tables->HumanIndexTable();
        // The partner took no turn: from position 0 the next customer is entry 1, as if nobody had
        // come between.
        EXPECT_EQ(
            NextCustomer(),
            customers[static_cast<std::size_t>(humans[static_cast<std::size_t>(position + 1)])]->Name());
        // Empties both records so that the next case does not continue from this one's tables or
        // debts.
        store->SetString(KEY, "");
        store->SetString(PROGRESS_KEY, "");
    }
}

TEST_F(TablesFixture, DamagedRecordsAreKeptAsideRepairedAndPlayGoesOn)
{
    // A complete table in an order that a repair would hardly produce by chance, so finding it
    // intact shows that damage in one field leaves the others as stored.
    const std::string goodHumans = "\"HumanIndexTable\":[5,4,3,2,1,0]";
    struct Case
    {
        std::string stored;
        bool clear;
        // Empty: the base recipes 0..14 in some order.
        Table recipes;
        int recipePosition;
        // Empty: the six customers in some order.
        Table humans;
        int humanPosition;
    };
    // An unusable recipe table is replaced by these six in order while the opening is not cleared,
    // and by the shuffled base recipes once it is.
    const Table opening = Range(0, 5);
    const Table reversed = {5, 4, 3, 2, 1, 0};
    // Fields are repaired one by one. In [7,27] the 27 is one past the last recipe, so the whole
    // table is replaced while position 1 stays. Position 3 beside [-1,2] also stays, because it is
    // measured against the six entries of the repaired table. Out of range, 9 in a table of three
    // becomes 2, -2 becomes 0, and 6 among six customers becomes 5. A position of the wrong type
    // becomes 0, and a flag of the wrong type reads false.
    const Case cases[] = {
        {"{\"IsFirstRecipeTableClear\":false,", false, opening, 0, {}, 0},
        {"", false, opening, 0, {}, 0},
        {"[1,2,3]", false, opening, 0, {}, 0},
        {"{\"IsFirstRecipeTableClear\":\"yes\",\"RecipeIndexTable\":[7,8]," + goodHumans +
             ",\"NowRecipeIndex\":1,\"NowHumanIndex\":2}",
         false,
         {7, 8},
         1,
         reversed,
         2},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8]," + goodHumans +
             ",\"NowHumanIndex\":2}",
         true,
         {7, 8},
         0,
         reversed,
         2},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,27]," + goodHumans +
             ",\"NowRecipeIndex\":1,\"NowHumanIndex\":2}",
         true,
         {},
         1,
         reversed,
         2},
        {"{\"IsFirstRecipeTableClear\":false,\"RecipeIndexTable\":[-1,2]," + goodHumans +
             ",\"NowRecipeIndex\":3,\"NowHumanIndex\":2}",
         false, opening, 3, reversed, 2},
        {"{\"IsFirstRecipeTableClear\":false,\"RecipeIndexTable\":\"0,1,2\"," + goodHumans +
             ",\"NowRecipeIndex\":0,\"NowHumanIndex\":2}",
         false, opening, 0, reversed, 2},
        {"{\"IsFirstRecipeTableClear\":false,\"RecipeIndexTable\":[0,1,2.5]," + goodHumans +
             ",\"NowRecipeIndex\":0,\"NowHumanIndex\":2}",
         false, opening, 0, reversed, 2},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[]," + goodHumans +
             ",\"NowRecipeIndex\":0,\"NowHumanIndex\":2}",
         true,
         {},
         0,
         reversed,
         2},
        // Positions past their tables move to the nearest entry.
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8,9]," + goodHumans +
             ",\"NowRecipeIndex\":9,\"NowHumanIndex\":-2}",
         true,
         {7, 8, 9},
         2,
         reversed,
         0},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8,9]," + goodHumans +
             ",\"NowRecipeIndex\":\"1\",\"NowHumanIndex\":6}",
         true,
         {7, 8, 9},
         0,
         reversed,
         5},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8,9],\"HumanIndexTable\":[0,1,2,3,4,6],"
         "\"NowRecipeIndex\":1,\"NowHumanIndex\":3}",
         true,
         {7, 8, 9},
         1,
         {},
         3},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8,9],\"HumanIndexTable\":[],"
         "\"NowRecipeIndex\":1,\"NowHumanIndex\":3}",
         true,
         {7, 8, 9},
         1,
         {},
         3},
        {"{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[7,8,9],\"NowRecipeIndex\":1,"
         "\"NowHumanIndex\":3}",
         true,
         {7, 8, 9},
         1,
         {},
         3},
    };
    for (const Case& c : cases)
    {
        // An empty text stands for a record that is only blanks.
        const std::string stored = c.stored.empty() ? "   " : c.stored;
        SCOPED_TRACE(stored);
        // Made anew for each case, so the count of error lines below covers this load alone.
        engine::ScopedLogCapture capture;
        store->SetString(KEY, stored);
        Start();
        // The copy must hold the text as it was before the repair, since the original key is
        // overwritten.
        EXPECT_EQ(store->GetString(KEY + ".corrupt", ""), stored);
        const auto errors = capture->Lines(engine::LogLevel::ERROR);
        // One line for each damaged record, even where two fields needed repair, as with positions
        // 9 and -2.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Key_TableData.corrupt"), std::string::npos) << errors[0];

        EXPECT_EQ(tables->IsFirstRecipeTableClear(), c.clear);
        if (c.recipes.empty())
        {
            EXPECT_EQ(Sorted(tables->RecipeIndexTable()), Range(0, 14));
        }
        else
        {
            EXPECT_EQ(tables->RecipeIndexTable(), c.recipes);
        }
        EXPECT_EQ(tables->NowRecipeIndex(), c.recipePosition);
        if (c.humans.empty())
        {
            EXPECT_EQ(Sorted(tables->HumanIndexTable()), Range(0, 5));
        }
        else
        {
            EXPECT_EQ(tables->HumanIndexTable(), c.humans);
        }
        EXPECT_EQ(tables->NowHumanIndex(), c.humanPosition);

        // The repaired tables are what is stored now, and they play.
        const std::string repaired = store->GetString(KEY, "");
        // Saving again must give the same text, which shows that the load already stored the
        // repaired state in full.
        tables->SaveData();
        EXPECT_EQ(store->GetString(KEY, ""), repaired);
        EXPECT_NE(tables->NowRecipe(), nullptr);
        EXPECT_NE(tables->CloneNowHuman(counter.GetTransform()), nullptr);
        EXPECT_NE(tables->NextRecipe(), nullptr);
        EXPECT_NE(NextCustomer(), "<none>");
        // Clears the record so that the next case begins from its own text.
        store->SetString(KEY, "");
        // Each case starts with no copy; an empty copy counts as free.
        store->SetString(KEY + ".corrupt", "");
    }
}

TEST_F(TablesFixture, HostileRecordsAreKeptAsideWithAShortErrorLine)
{
    std::string longTable = "[";
    // Every entry is a real recipe index, since i % 27 stays within 0 to 26, so the size of the
    // table is what is put to the test.
    for (int i = 0; i < 100000; ++i)
    {
        longTable += (i == 0 ? "" : ",") + std::to_string(i % 27);
    }
    longTable += "]";
    // Nesting this deep would exhaust the stack of a parser that calls itself for each bracket.
    const std::size_t depth = 70000;
    // The first record strains the nesting, the second the table length, and the third has a field
    // name of one megabyte, which must not turn up in the log line.
    const std::string cases[] = {
        "{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":" + std::string(depth, '[') +
            std::string(depth, ']') + "}",
        // A usable but enormous table with a position past it: the repaired record is not printed whole.
        "{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":" + longTable +
            ",\"HumanIndexTable\":[0,1,2,3,4,5],\"NowRecipeIndex\":-5,\"NowHumanIndex\":0}",
        "{\"IsFirstRecipeTableClear\":true,\"" + std::string(1024 * 1024, 'R') + "\":[1]}",
    };
    for (const std::string& stored : cases)
    {
        // The records are huge, so a failure names the case by its first 60 bytes.
        SCOPED_TRACE(stored.substr(0, 60));
        engine::ScopedLogCapture capture;
        store->SetString(KEY, stored);
        Start();
        // Compared inside EXPECT_TRUE so that a mismatch does not print both texts in full.
        EXPECT_TRUE(store->GetString(KEY + ".corrupt", "") == stored) << "the stored text was not kept whole";
        const auto errors = capture->Lines(engine::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_LT(errors[0].size(), 800u) << errors[0].substr(0, 1000);
        EXPECT_NE(tables->NowRecipe(), nullptr);
        // The table in use may not exceed the number of recipes, although one record brought
        // 100000 entries.
        EXPECT_LE(tables->RecipeIndexTable().size(), 27u);
        // Frees the copy's key so that the next case is kept under the same name. The record
        // itself is overwritten at the top of the loop.
        store->SetString(KEY + ".corrupt", "");
    }
}

TEST_F(TablesFixture, ARecordNeverReadsARecipeTheListLacks)
{
    // A shorter authored list turns stored indices past it into a damaged record, not a crash.
    recipes.resize(20);
    // Both indices would be sound with 27 recipes; with 20, the last one is 19.
    store->SetString(
        KEY,
        "{\"IsFirstRecipeTableClear\":true,\"RecipeIndexTable\":[21,22],\"HumanIndexTable\":[0,1,2,"
        "3,4,5],\"NowRecipeIndex\":0,\"NowHumanIndex\":0}");
    engine::ScopedLogCapture capture;
    Start();
    // The base range depends on the length of the list. The last 12 recipes stay out of it, so 20
    // - 12 = 8 gives 0 to 7, just as 27 - 12 = 15 gives 0 to 14 in the other tests.
    EXPECT_EQ(Sorted(tables->RecipeIndexTable()), Range(0, 7));
    EXPECT_NE(tables->NowRecipe(), nullptr);
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 1u);
}

}  // namespace
