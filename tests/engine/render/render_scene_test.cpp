// The render registry: what it lists, in which order, and that destroyed components leave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace
{

using engine::Camera;
using engine::Light;
using engine::MeshRenderer;
using engine::RenderScene;

// Turns a list of components into the names of their objects, keeping the order, so a failed
// comparison prints readable names. The pointers must not be null.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& _items)
{
    std::vector<std::string> names;
    for (const T* item : _items)
    {
        names.push_back(item->GetSceneObject().Name());
    }
    return names;
}

using NameList = std::vector<std::string>;

struct RenderSceneFixture : ::testing::Test
{
    engine::World world;

    template <class T>
    T& Make(const std::string& _name, engine::SceneObject* _parent = nullptr)
    {
        // A null parent puts the object directly in the scene. T can be any component the registry
        // lists, so one helper serves renderers, cameras and lights.
        return world.ActiveScene().CreateObject(_name, _parent).AddComponent<T>();
    }
};

TEST_F(RenderSceneFixture, ListsComponentsInCreationOrderUntilTheyAreDestroyed)
{
    EXPECT_EQ(world.GetSystem<RenderScene>(), nullptr) << "made on demand only";
    engine::SceneObject& counter = world.ActiveScene().CreateObject("counter");
    Make<MeshRenderer>("tray");
    Make<Camera>("main");
    // "counter" was made before "tray", but this renderer under it was added afterwards. The list
    // has to follow the creation of the components, not the hierarchy.
    MeshRenderer& shell = Make<MeshRenderer>("shell", &counter);
    Make<Light>("sun");
    MeshRenderer& hidden = Make<MeshRenderer>("hidden");
    Make<Camera>("logo", &counter);
    hidden.GetSceneObject().SetActive(false);
    hidden.SetEnabled(false);

    // Nothing has called RenderScene::For yet, so the registry must have been created by the
    // components added above.
    RenderScene* registry = world.GetSystem<RenderScene>();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(&RenderScene::For(world), registry) << "one per world";
    EXPECT_EQ(Names(registry->Renderers()), (NameList{"tray", "shell", "hidden"}))
        << "inactive ones are listed";
    EXPECT_EQ(Names(registry->AllCameras()), (NameList{"main", "logo"}));
    EXPECT_EQ(Names(registry->Lights()), (NameList{"sun"}));

    // Removing one component, and an object with a camera below it, both take effect at the end of the frame.
    world.Destroy(shell);
    counter.Destroy();
    // Still three: both removals wait until the frame has run.
    EXPECT_EQ(registry->Renderers().size(), 3u);
    world.Frame();
    EXPECT_EQ(Names(registry->Renderers()), (NameList{"tray", "hidden"}));
    EXPECT_EQ(Names(registry->AllCameras()), (NameList{"main"}));

    // Objects kept across scene loads stay listed; the rest go with their scene.
    world.RegisterScene("kitchen", [](engine::Scene&) {});
    // The whole tree from the root up is kept, which carries the camera over into the new scene.
    world.DontDestroyOnLoad(world.ActiveScene().Find("main")->Root());
    ASSERT_TRUE(world.LoadSceneImmediately("kitchen"));
    EXPECT_EQ(Names(registry->AllCameras()), (NameList{"main"}));
    EXPECT_TRUE(registry->Renderers().empty());
    EXPECT_TRUE(registry->Lights().empty());
}

TEST_F(RenderSceneFixture, CamerasComeInDepthOrderWithTiesInCreationOrder)
{
    Camera& ui = Make<Camera>("ui");
    Camera& main = Make<Camera>("main");
    Camera& logo = Make<Camera>("logo");
    Camera& backdrop = Make<Camera>("backdrop");
    ui.SetDepth(10.0f);
    main.SetDepth(0.0f);
    logo.SetDepth(10.0f);
    backdrop.SetDepth(-1.0f);
    RenderScene& registry = RenderScene::For(world);
    // "ui" and "logo" share depth 10, and "ui" comes first because it was created first.
    EXPECT_EQ(Names(registry.Cameras()), (NameList{"backdrop", "main", "ui", "logo"}));
    // Depth has no influence on this list, which stays in creation order.
    EXPECT_EQ(Names(registry.AllCameras()), (NameList{"ui", "main", "logo", "backdrop"}));

    // A depth change shows on the next call.
    logo.SetDepth(5.0f);
    // At depth 5 "logo" moves ahead of "ui" at 10, although it was created later.
    EXPECT_EQ(Names(registry.Cameras()), (NameList{"backdrop", "main", "logo", "ui"}));
    world.Destroy(main);
    // Carries out the pending removal at once, without running a frame.
    world.FlushDestroys();
    EXPECT_EQ(Names(registry.Cameras()), (NameList{"backdrop", "logo", "ui"}));
}

TEST_F(RenderSceneFixture, MainLightIsTheFirstOneThatIsOn)
{
    // Here the registry is made before any light exists, so lights added later must find and join
    // it.
    RenderScene& registry = RenderScene::For(world);
    EXPECT_EQ(registry.MainLight(), nullptr);
    Light& first = Make<Light>("first");
    Light& second = Make<Light>("second");
    EXPECT_EQ(registry.MainLight(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(registry.MainLight(), &second);
    // An inactive object switches its light off just as disabling the component does, and with no
    // light left the result is null.
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(registry.MainLight(), nullptr);

    // The light shines along its forward axis.
    first.GetTransform().SetEulerAngles({90, 0, 0});
    // A pitch of 90 degrees turns the forward axis straight down, hence y = -1. The light is still
    // disabled at this point; its direction depends on the transform alone.
    EXPECT_NEAR(first.Direction().y, -1.0f, 1e-6f);
}

}  // namespace
