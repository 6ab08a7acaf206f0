// Templates and clones: a clone is a fresh instance that shares no state with its template.
#include <gtest/gtest.h>

#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace
{

// Checks that instances built from a registered template stay independent of each other and of
// later edits. The fixture registers one builder function, which makes a root, a child and a
// behaviour holding a reference to that child. The tests instantiate it, clone the result and
// compare the two. The behaviour also records during Awake whether its reference was already set,
// so the order of building and waking can be read afterwards.
class Counter : public engine::Behaviour
{
public:
    explicit Counter(int _start) : value(_start) {}
    int value;
    engine::Ref<engine::SceneObject> label;
    bool labelWiredBeforeAwake = false;
    void Awake() override { labelWiredBeforeAwake = static_cast<bool>(label); }
};

struct PrefabFixture : ::testing::Test
{
    engine::World world;
    std::shared_ptr<const engine::Prefab> prefab;

    void SetUp() override
    {
        prefab = world.RegisterPrefab("Customer", [](engine::Scene& _scene) -> engine::SceneObject& {
            engine::SceneObject& root = _scene.CreateObject("Customer");
            engine::SceneObject& label = _scene.CreateObject("Label", &root);
            label.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
            Counter& counter = root.AddComponent<Counter>(5);
            // Set after AddComponent returns, so labelWiredBeforeAwake can only become true if
            // Awake is held back until the builder has finished.
            counter.label = &label;
            return root;
        });
    }
};

TEST_F(PrefabFixture, CloneIsAFreshInstanceThatSharesNothingWithItsTemplate)
{
    engine::SceneObject& original = world.ActiveScene().Instantiate(prefab);
    Counter* originalCounter = original.GetComponent<Counter>();
    // A field, the name and a child's position are all edited before cloning. A clone that copied
    // the instance would carry 99, "Edited" and (7, 7, 7) instead of 5, "Customer" and (0, 2, 0).
    originalCounter->value = 99;
    original.SetName("Edited");
    original.Find("Label")->GetTransform().SetLocalPosition({7.0f, 7.0f, 7.0f});

    engine::SceneObject* clone = world.ActiveScene().Clone(original);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, &original);
    Counter* cloneCounter = clone->GetComponent<Counter>();
    EXPECT_EQ(cloneCounter->value, 5) << "built from the template, not copied from the edited instance";
    EXPECT_EQ(clone->Name(), "Customer");
    EXPECT_NE(cloneCounter->label.Get(), originalCounter->label.Get()) << "its own child, not the original's";
    EXPECT_EQ(cloneCounter->label->GetTransform().LocalPosition(), engine::Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(clone->GetPrefab(), prefab);

    cloneCounter->value = 1;
    EXPECT_EQ(originalCounter->value, 99);
}

TEST_F(PrefabFixture, BehavioursOfAnInstanceWakeOnceTheWholeHierarchyIsBuilt)
{
    engine::SceneObject& instance = world.ActiveScene().Instantiate(prefab);
    EXPECT_TRUE(instance.GetComponent<Counter>()->labelWiredBeforeAwake);
}

TEST_F(PrefabFixture, ObjectNotBuiltFromATemplateCannotBeCloned)
{
    // The capture has to exist before Clone runs, since the refusal is reported in the log as well
    // as by the null result.
    engine::ScopedLogCapture capture;
    engine::SceneObject& plain = world.ActiveScene().CreateObject("Plain");
    EXPECT_EQ(world.ActiveScene().Clone(plain), nullptr);
    EXPECT_TRUE(capture->Contains("Cannot clone Plain: it was not built from a template"));
}

TEST_F(PrefabFixture, RegisteredTemplatesAreFoundByName)
{
    EXPECT_EQ(world.FindPrefab("Customer"), prefab);
    EXPECT_EQ(world.FindPrefab("Nobody"), nullptr);
}

}  // namespace
