// Trigger pair bookkeeping without any physics: which pairs begin and end from one step to the next,
// in a fixed order, and what a collider that stops taking part leaves behind.
#include "engine/physics/trigger_pair_set.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine
{

// So a failed comparison names the pairs instead of dumping their bytes.
void PrintTo(const TriggerPair& _pair, std::ostream* _out)
{
    *_out << "(" << _pair.first << ", " << _pair.second << ")";
}

}  // namespace engine

namespace
{

using engine::TriggerPair;
using engine::TriggerPairSet;
using Pairs = std::vector<TriggerPair>;

struct Changes
{
    Pairs entered;
    Pairs exited;
};

// One step as the physics world runs it: the step's overlaps go in, then every due enter is delivered.
Changes Step(TriggerPairSet& _set, Pairs _found)
{
    Changes changes;
    _set.Update(_found, changes.exited);
    _set.CollectUnannounced(changes.entered);
    for (const TriggerPair& pair : changes.entered)
    {
        EXPECT_TRUE(_set.Announce(pair));
    }
    return changes;
}

TEST(TriggerPairSet, ComparesTwoStepsIntoEntersAndExitsInCreationOrder)
{
    struct Case
    {
        const char* name;
        Pairs previous;
        Pairs current;
        Pairs entered;
        Pairs exited;
        std::size_t overlapping;
    };
    const Case cases[] = {
        {"nothing either time", {}, {}, {}, {}, 0},
        {"a pair begins", {}, {{1, 2}}, {{1, 2}}, {}, 1},
        {"a pair goes on", {{1, 2}}, {{1, 2}}, {}, {}, 1},
        {"a pair ends", {{1, 2}}, {}, {}, {{1, 2}}, 0},
        {"either order, repeats and self pairs make one pair each",
         {},
         {{5, 3}, {3, 5}, {2, 1}, {3, 5}, {4, 4}},
         {{1, 2}, {3, 5}},
         {},
         2},
        {"ordered by the earlier collider, then the later",
         {},
         {{2, 3}, {9, 1}, {1, 3}},
         {{1, 3}, {1, 9}, {2, 3}},
         {},
         3},
        {"some go on, some end, some begin",
         {{1, 2}, {1, 4}, {3, 4}},
         {{3, 4}, {5, 2}, {1, 3}},
         {{1, 3}, {2, 5}},
         {{1, 2}, {1, 4}},
         3},
        {"every pair replaced", {{7, 8}, {2, 6}}, {{6, 7}, {2, 8}}, {{2, 8}, {6, 7}}, {{2, 6}, {7, 8}}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TriggerPairSet set;
        Step(set, c.previous);
        const Changes changes = Step(set, c.current);
        EXPECT_EQ(changes.entered, c.entered);
        EXPECT_EQ(changes.exited, c.exited);
        EXPECT_EQ(set.Count(), c.overlapping);
        for (const TriggerPair& pair : c.exited)
        {
            EXPECT_FALSE(set.Contains(pair));
        }
    }
}

TEST(TriggerPairSet, APairThatEndsBeforeItsEnterWasDeliveredHasNoExit)
{
    TriggerPairSet set;
    Pairs found{{1, 2}, {1, 3}};
    Pairs exited;
    set.Update(found, exited);
    ASSERT_TRUE(set.Announce({1, 3}));

    found = {};
    set.Update(found, exited);
    EXPECT_EQ(exited, (Pairs{{1, 3}})) << "only the announced pair leaves with an exit";
    EXPECT_EQ(set.Count(), 0u);
}

TEST(TriggerPairSet, AnnouncesEachCurrentPairOnce)
{
    TriggerPairSet set;
    Pairs found{{4, 2}};
    Pairs exited;
    set.Update(found, exited);
    EXPECT_FALSE(set.Announce({1, 2})) << "not a current pair";
    EXPECT_TRUE(set.Announce(TriggerPairSet::Of(4, 2)));
    EXPECT_FALSE(set.Announce({2, 4})) << "already announced";

    Pairs entered;
    set.CollectUnannounced(entered);
    EXPECT_TRUE(entered.empty());
}

TEST(TriggerPairSet, RemovingAColliderEndsItsPairsAndExitsOnlyTheAnnouncedOnes)
{
    TriggerPairSet set;
    Step(set, {{1, 3}, {3, 7}, {2, 5}});
    Pairs found{{1, 3}, {3, 7}, {2, 5}, {3, 4}};  // (3, 4) is new, its enter not yet delivered
    Pairs exited;
    set.Update(found, exited);
    ASSERT_TRUE(exited.empty());

    set.RemoveCollider(3, exited);
    EXPECT_EQ(exited, (Pairs{{1, 3}, {3, 7}}));
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_TRUE(set.Contains({2, 5}));

    // The survivor is not reported again, nor is anything of the removed collider.
    const Changes next = Step(set, {{2, 5}});
    EXPECT_TRUE(next.entered.empty());
    EXPECT_TRUE(next.exited.empty());
}

}  // namespace
