// Ref<T>: handles read empty once their target is gone, and convert between related types.
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace
{

// Exercises handles to objects and components: converting to base types, checked casts, and
// reading empty once the target is destroyed or its world ends. The small types here form two
// separate branches under Behaviour, and one of them also implements an interface that is not an
// engine type.
struct Base : engine::Behaviour
{
};
struct Derived : Base
{
    int value = 3;
};
struct Interface
{
    virtual ~Interface() = default;
    virtual int Answer() const = 0;
};
struct Implementer : engine::Behaviour, Interface
{
    int Answer() const override { return 42; }
};

TEST(Ref, ConvertsCastsAndComparesWhileAlive)
{
    engine::World world;
    Derived& derived = world.ActiveScene().CreateObject("d").AddComponent<Derived>();
    engine::Ref<Derived> ref(derived);
    engine::Ref<Base> base = ref;
    engine::Ref<engine::Component> component = base;
    EXPECT_EQ(base.Get(), &derived);
    EXPECT_TRUE(ref == base);
    EXPECT_EQ(component.Cast<Derived>()->value, 3);
    // The target is a Derived and not an Implementer, so the cast gives an empty handle.
    EXPECT_FALSE(component.Cast<Implementer>());
    EXPECT_TRUE(engine::Ref<Base>() == nullptr);
}

TEST(Ref, InterfaceHandleFollowsItsOwnersLife)
{
    engine::World world;
    Implementer& implementer = world.ActiveScene().CreateObject("i").AddComponent<Implementer>();
    // Interface has no engine base to track, so the second argument names the component whose life
    // the handle follows.
    engine::Ref<Interface> ref(static_cast<Interface*>(&implementer), implementer);
    EXPECT_EQ(ref->Answer(), 42);
    implementer.GetSceneObject().Destroy();
    world.FlushDestroys();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, OutlivesItsWorld)
{
    // Declared outside the block so that it can be read after the world's destructor has run.
    engine::Ref<engine::SceneObject> ref;
    {
        engine::World world;
        ref = &world.ActiveScene().CreateObject("o");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

}  // namespace
