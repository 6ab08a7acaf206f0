// The fruit station's small pieces: a counter row shows the chosen count only for its own type, and a
// fruit let go flies back only when it is not over the pot.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cooking/fruit.h"
#include "game/cooking/order_material_count.h"

namespace
{

using game::FRUIT_STATE;
using game::FRUIT_TYPE;

TEST(OrderMaterialCount, InitShowsTheOrderAndAddCountReplacesOnlyItsOwnTypesCount)
{
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    engine::SceneObject& row = scene.CreateObject("Row");
    engine::Text& chosen = scene.CreateObject("Chosen", &row).AddComponent<engine::Text>();
    engine::Text& ordered = scene.CreateObject("Ordered", &row).AddComponent<engine::Text>();
    game::OrderMaterialCount& counter = row.AddComponent<game::OrderMaterialCount>();
    counter.SetChooseCountText(&chosen);
    counter.SetOrderCountText(&ordered);
    // A leftover value, so the "0" expected below proves that Init overwrites the chosen count.
    chosen.SetText("7");

    // Init works with a null second argument. The order count is shown with a leading slash and
    // the chosen count restarts at 0.
    counter.Init(FRUIT_TYPE::LEMON, nullptr, 3);
    EXPECT_EQ(counter.Type, FRUIT_TYPE::LEMON);
    EXPECT_EQ(ordered.GetText(), "/3");
    EXPECT_EQ(chosen.GetText(), "0");

    struct Case
    {
        FRUIT_TYPE type;
        int count;
        // What AddCount returns: true when the type is the row's own and the count was shown,
        // false when it was ignored.
        bool taken;
        const char* shown;
    };
    // The rows run in order on one counter. Five cherries are refused, so the text keeps the "2"
    // of the row before; one lemon then shows "1", not "3", because a count replaces the old one.
    // Twelve shows that the count is not capped at the order of 3.
    const Case cases[] = {
        {FRUIT_TYPE::LEMON, 2, true, "2"},
        {FRUIT_TYPE::CHERRY, 5, false, "2"},
        {FRUIT_TYPE::LEMON, 1, true, "1"},
        {FRUIT_TYPE::LEMON, 12, true, "12"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(counter.AddCount(c.type, c.count), c.taken);
        EXPECT_EQ(chosen.GetText(), c.shown);
    }
    EXPECT_EQ(ordered.GetText(), "/3");
}

TEST(Fruit, LetGoOverThePotItStaysCaughtAndElsewhereItFliesBackWithoutItsCollider)
{
    for (bool overPot : {true, false})
    {
        SCOPED_TRACE(overPot ? "over the pot" : "outside");
        engine::World world;
        engine::SceneObject& object = world.ActiveScene().CreateObject("Fruit");
        // Starts kinematic so that the switch made by Fall can be seen at the end.
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        engine::SphereCollider& collider =
            world.ActiveScene().CreateObject("Collider", &object).AddComponent<engine::SphereCollider>();
        game::Fruit& fruit = object.AddComponent<game::Fruit>();
        // The collider sits on a child object and is handed over here, while the Rigidbody is on
        // the fruit's own object.
        fruit.SetCollider(&collider);
        EXPECT_EQ(fruit.Type(), FRUIT_TYPE::STRAWBERRY);
        EXPECT_EQ(fruit.State(), FRUIT_STATE::IN_BOX);

        // A box fruit is never let go.
        fruit.StartReturn();
        EXPECT_EQ(fruit.State(), FRUIT_STATE::IN_BOX);

        fruit.Catch();
        // StartReturn decides by this flag: set, the fruit stays in CATCH with its collider on;
        // clear, it goes to RETURN with its collider off.
        fruit.IsInPot = overPot;
        fruit.StartReturn();
        EXPECT_EQ(fruit.State(), overPot ? FRUIT_STATE::CATCH : FRUIT_STATE::RETURN);
        EXPECT_EQ(collider.Enabled(), overPot);

        // Reached from CATCH in the first round and from RETURN in the second; both must end in a
        // body moved by gravity.
        fruit.Fall();
        EXPECT_EQ(fruit.State(), FRUIT_STATE::FALL);
        EXPECT_FALSE(fruit.GetRigidbody()->IsKinematic());
        EXPECT_TRUE(fruit.GetRigidbody()->UseGravity());
    }
}

}  // namespace
