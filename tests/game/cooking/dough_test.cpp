// The dough disc: its size and its guide ring's size are set apart, and a missing part is left out.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "game/cooking/dough.h"

namespace
{

using engine::Vector3;

TEST(Dough, DiscAndRingSizesAreSetApart)
{
    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("Dough");
    engine::SceneObject& ring = world.ActiveScene().CreateObject("GuideRing", &object);
    engine::SceneObject& disc = world.ActiveScene().CreateObject("Disc", &object);
    game::Dough& dough = object.AddComponent<game::Dough>();
    dough.SetGuideRing(&ring);
    dough.SetDoughModel(&disc.GetTransform());
    EXPECT_EQ(dough.DoughScale(), 0.0f);

    dough.SetDoughSize(1.25f);
    EXPECT_EQ(dough.DoughScale(), 1.25f);
    EXPECT_EQ(disc.GetTransform().LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
    EXPECT_EQ(ring.GetTransform().LocalScale(), Vector3::One());

    dough.SetRingSize(0.75f);
    EXPECT_EQ(ring.GetTransform().LocalScale(), Vector3(0.75f, 0.75f, 0.75f));
    EXPECT_EQ(dough.DoughScale(), 1.25f) << "the ring does not touch the piped size";
    EXPECT_EQ(disc.GetTransform().LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
}

TEST(Dough, WithoutItsPartsTheSizeIsStillRemembered)
{
    engine::World world;
    game::Dough& dough = world.ActiveScene().CreateObject("Dough").AddComponent<game::Dough>();
    dough.SetRingSize(1.5f);
    dough.SetDoughSize(0.5f);
    EXPECT_EQ(dough.DoughScale(), 0.5f);

    // A disc whose model was destroyed reads as missing rather than dangling.
    engine::SceneObject& disc = world.ActiveScene().CreateObject("Disc");
    dough.SetDoughModel(&disc.GetTransform());
    disc.Destroy();
    world.FlushDestroys();
    dough.SetDoughSize(0.8f);
    EXPECT_EQ(dough.DoughScale(), 0.8f);
}

}  // namespace
