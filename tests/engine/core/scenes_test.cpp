// Scene registry, loading at the end of the frame, surviving objects and single instances.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "recorder.h"

namespace
{

using enginetest::Journal;
using enginetest::Recorder;

// The "registers itself as Instance" pattern the game uses for its managers.
class Manager : public engine::Behaviour
{
public:
    // Shared by every world in the process, so it would outlast the world that owned the manager
    // if OnDestroy did not clear it.
    static Manager* Instance;
    void Awake() override { Instance = this; }
    void OnDestroy() override
    {
        // Clears only its own registration: if a second manager has since taken over, destroying
        // the first leaves the newer pointer in place.
        if (Instance == this)
        {
            Instance = nullptr;
        }
    }
};
Manager* Manager::Instance = nullptr;

struct SceneFixture : ::testing::Test
{
    engine::World world;
    // Members are destroyed in reverse order, so this pointer goes before the world does. The
    // recorders hold shares of their own, which keeps the journal alive while tearing down the
    // world makes them write OnDestroy.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override
    {
        world.RegisterScene("00_Logo", [this](engine::Scene& _scene) {
            _scene.CreateObject("LogoThing").AddComponent<Recorder>(journal, "logo");
            engine::SceneObject& keeper = _scene.CreateObject("Keeper");
            keeper.AddComponent<Recorder>(journal, "keeper");
            // Called while the scene is still being built, so the keeper belongs to the persistent
            // scene from the start and is not removed when 00_Logo is replaced.
            world.DontDestroyOnLoad(keeper);
        });
        world.RegisterScene("01_Main", [this](engine::Scene& _scene) {
            _scene.CreateObject("MainThing").AddComponent<Recorder>(journal, "main");
        });
    }
};

TEST_F(SceneFixture, LoadSceneReplacesTheSceneAtTheEndOfTheFrame)
{
    ASSERT_TRUE(world.LoadSceneImmediately("00_Logo"));
    EXPECT_EQ(world.ActiveScene().Name(), "00_Logo");
    world.Frame();

    class Loader : public engine::Behaviour
    {
    public:
        void Update() override { GetWorld().LoadScene("01_Main"); }
    };
    world.ActiveScene().CreateObject("loader").AddComponent<Loader>();
    // Drops the entries of the first frame, so the positions looked up below come from the loading
    // frame alone.
    journal->clear();
    world.Frame();  // the loader asks in its first Update

    const Journal& lines = *journal;
    // Gives the index of the first matching line, or the journal's size if there is none. That
    // size is past every real index, so an absent line on the left of a less-than check makes it
    // fail.
    auto at = [&](const std::string& _line) { return std::find(lines.begin(), lines.end(), _line) - lines.begin(); };
    EXPECT_LT(at("logo.LateUpdate"), at("logo.OnDestroy")) << "the old scene finishes its frame";
    EXPECT_LT(at("logo.OnDestroy"), at("main.Awake"));
    EXPECT_EQ(world.ActiveScene().Name(), "01_Main");
    EXPECT_EQ(world.ActiveScene().Find("LogoThing"), nullptr);
    EXPECT_NE(world.ActiveScene().Find("MainThing"), nullptr);
}

TEST_F(SceneFixture, ObjectMarkedToSurviveKeepsItsStateAcrossLoads)
{
    world.LoadSceneImmediately("00_Logo");
    engine::SceneObject* keeper = world.PersistentScene().Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A Ref reads empty once its target is gone, so survival can be checked before the recorder is
    // used.
    engine::Ref<Recorder> keeperRef(keeper->GetComponent<Recorder>());
    world.Frame();
    world.LoadScene("01_Main");
    world.Frame();
    world.Frame();
    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(keeperRef->CountOf("Awake"), 1);
    EXPECT_EQ(keeperRef->CountOf("OnDestroy"), 0);
    // Three frames ran: one before the load, the one that carried it out and one after, and the
    // keeper updated in each. With one Awake and no OnDestroy, it is the same instance throughout
    // and not a rebuilt one.
    EXPECT_EQ(keeperRef->CountOf("Update"), 3);
}

TEST_F(SceneFixture, UnknownSceneIsRefusedWithAnErrorAndTheSceneStays)
{
    world.LoadSceneImmediately("01_Main");
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(world.LoadScene("02_Nowhere"));
    EXPECT_TRUE(capture->Contains("LoadScene: no scene named 02_Nowhere is registered"));
    // Loads take effect at the end of a frame, so one must pass before the unchanged name shows
    // that the refused request left nothing pending.
    world.Frame();
    EXPECT_EQ(world.ActiveScene().Name(), "01_Main");
}

// The name index against a plain walk of the scene's objects, after every kind of change to it.
TEST(SceneNames, IndexFollowsMakingRenamingMovingAndFreeing)
{
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    // Collects matches in the order in which the scene holds its objects. Since whole vectors are
    // compared, the index has to agree on order as well as on membership.
    auto walk = [](const engine::Scene& _scene, std::string_view _name)
    {
        std::vector<engine::SceneObject*> named;
        for (const auto& object : _scene.Objects())
        {
            if (object->Name() == _name)
            {
                named.push_back(object.get());
            }
        }
        return named;
    };
    auto agrees = [&](const char* _step)
    {
        // Both scenes and all four names are compared after a step, so an entry left behind under
        // an old name or in the old scene is noticed as well as one that was not added.
        for (const engine::Scene* each : {&world.ActiveScene(), &world.PersistentScene()})
        {
            for (std::string_view name : {"A", "B", "C", "Child"})
            {
                EXPECT_EQ(each->ObjectsNamed(name), walk(*each, name)) << _step << ", name " << name;
            }
        }
    };
    engine::SceneObject& first = scene.CreateObject("A");
    engine::SceneObject& middle = scene.CreateObject("B");
    engine::SceneObject& last = scene.CreateObject("A");
    scene.CreateObject("Child", &last);
    agrees("made");
    // This object was made between the two already named A, so it must slot in between them.
    // Appending it on rename would give first, last, middle.
    middle.SetName("A");
    agrees("an older object renamed into a name");
    EXPECT_EQ(scene.ObjectsNamed("A"), (std::vector<engine::SceneObject*>{&first, &middle, &last}));
    first.SetName("C");
    agrees("renamed out of a name");
    // Deactivation keeps the object under its name: Find passes over it, while
    // FindIncludingInactive still returns it.
    first.SetActive(false);
    EXPECT_EQ(scene.Find("C"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("C"), &first);
    // From here A names middle in the active scene and last in the persistent one, so each scene's
    // index must answer for its own objects only.
    world.DontDestroyOnLoad(last);
    agrees("moved with its child to the persistent scene");
    EXPECT_EQ(world.PersistentScene().Find("Child"), last.Find("Child"));
    // Destroy only marks the object. It stays in the scene and under its name until the frame
    // ends, so a lookup can still return an object that is already due to go.
    middle.Destroy();
    EXPECT_EQ(scene.ObjectsNamed("A"), (std::vector<engine::SceneObject*>{&middle}))
        << "until the frame ends";
    world.Frame();
    agrees("freed at the end of the frame");
    EXPECT_TRUE(scene.ObjectsNamed("A").empty());
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST(SingleInstance, RegistersInAwakeAndClearsWhenItsWorldGoes)
{
    {
        // The inner block ends this world before the last check; its tear-down calls the manager's
        // OnDestroy, which resets the static pointer.
        engine::World world;
        world.ActiveScene().CreateObject("manager").AddComponent<Manager>();
        // No frame has run yet, so Awake must have been called while the component was being
        // added.
        EXPECT_NE(Manager::Instance, nullptr);
    }
    EXPECT_EQ(Manager::Instance, nullptr) << "a fresh world per test must not see the last one's instance";
}

TEST(TargetFrameRate, DefaultsToSixtyAndCanBeSet)
{
    engine::World world;
    EXPECT_EQ(world.TargetFrameRate(), 60);
    world.SetTargetFrameRate(30);
    EXPECT_EQ(world.TargetFrameRate(), 30);
}

TEST(ReleaseUnusedResources, ReachesEverySystem)
{
    struct Cache : engine::WorldSystem
    {
        int releases = 0;
        void ReleaseUnusedResources() override { ++releases; }
    };
    engine::World world;
    Cache& cache = world.AddSystem<Cache>();
    world.ReleaseUnusedResources();
    EXPECT_EQ(cache.releases, 1);
    // The world keeps the system and AddSystem returns a reference to it, so looking it up by type
    // must give the same address.
    EXPECT_EQ(world.GetSystem<Cache>(), &cache);
}

TEST(WorldSystems, AreCalledAtTheirPlacesInTheFrame)
{
    // Writes one word per stage into the journal that the behaviours also use, so the interleaving
    // of systems, hooks and routines can be compared as a single list.
    struct Tracer : engine::WorldSystem
    {
        std::shared_ptr<Journal> journal;
        void ProcessInput(engine::World&) override { journal->push_back("input"); }
        void PhysicsStep(engine::World&, float) override { journal->push_back("physics"); }
        void DispatchPhysicsEvents(engine::World&) override { journal->push_back("triggers"); }
        void Animate(engine::World&, float) override { journal->push_back("animate"); }
        void Render(engine::World&) override { journal->push_back("render"); }
    };
    class Routined : public engine::Behaviour
    {
    public:
        std::shared_ptr<Journal> journal;
        engine::Routine Loop()
        {
            while (true)
            {
                // Waiting before writing keeps the first step, which runs inside Start, out of the
                // journal; each "routine" entry therefore stands for one resumption.
                co_await engine::NextFrame();
                journal->push_back("routine");
            }
        }
        void Start() override { StartRoutine(Loop()); }
    };
    auto journal = std::make_shared<Journal>();
    engine::World world(std::make_unique<engine::ManualClock>(0.02));
    world.AddSystem<Tracer>().journal = journal;
    world.ActiveScene().CreateObject("r").AddComponent<Recorder>(journal, "b");
    world.ActiveScene().CreateObject("s").AddComponent<Routined>().journal = journal;
    // This frame uses up Start and the routine's first step. Clearing the journal afterwards
    // leaves only a frame in which everything is already running, and its expected list holds one
    // fixed step.
    world.Frame();
    journal->clear();
    world.Frame();
    EXPECT_EQ(*journal, (Journal{"input", "b.FixedUpdate", "physics", "triggers", "b.Update", "routine", "animate",
                                 "b.LateUpdate", "render"}));
}

}  // namespace
