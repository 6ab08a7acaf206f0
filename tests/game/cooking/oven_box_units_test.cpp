// The oven and boxing stations, from their preparation to the stage's next step: the discs and the
// macarons show the made sizes, the start only sets the animation going (the unit stays in WAIT), and
// the animation's closing event hands over exactly once per start, even though the clip keeps firing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "engine/render/camera.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/dough.h"
#include "game/cooking/macaron.h"
#include "game/cooking/oven_in_unit.h"
#include "game/flow/stage_manager.h"

namespace
{

using engine::Vector3;
using game::STAGE_STATE;
using game::UNIT_STATE;

constexpr const char* END_EVENT = "EndStartAnima";

// A station without a part in these tests; it only counts how often the camera started it.
class CountingUnit : public game::BaseUnit
{
public:
    int starts = 0;
    void ChangeStart() override
    {
        ++starts;
        BaseUnit::ChangeStart();
    }
};

// Hears the closing animation event beside the unit, to count how often the clip fired it.
class EventCounter : public engine::Behaviour
{
public:
    int heard = 0;
    void Awake() override
    {
        RegisterOperation(END_EVENT, [this] { ++heard; });
    }
};

// An animation as the shop authors it: the trigger shows the station, and while the bool holds a
// looping half-second clip calls EndStartAnima at the end of every pass.
std::shared_ptr<const engine::AnimatorController> MakeController(const std::string& _trigger,
                                                                 const std::string& _bool)
{
    auto clip = std::make_shared<engine::AnimationClip>("Run", 0.5f, true);
    clip->AddEvent(0.5f, END_EVENT);
    auto controller = std::make_shared<engine::AnimatorController>("Station");
    controller->AddTrigger(_trigger).AddBool(_bool);
    controller->AddState("Idle").AddState("Shown").AddState("Run", clip);
    controller->AddAnyStateTransition("Shown").IfTrigger(_trigger);
    controller->AddTransition("Shown", "Run").IfTrue(_bool);
    controller->AddTransition("Run", "Shown").IfFalse(_bool);
    return controller;
}

struct StationsFixture : ::testing::Test
{
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    engine::Camera& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    game::StageManager& stage = scene.CreateObject("StageManager").AddComponent<game::StageManager>();
    std::vector<CountingUnit*> plain;  // by unit index; null for the oven and the box
    game::OvenInUnit* oven = nullptr;
    game::BoxMacaronUnit* box = nullptr;
    engine::Animator* ovenAnimator = nullptr;
    engine::Animator* boxAnimator = nullptr;
    EventCounter* ovenEvents = nullptr;
    EventCounter* boxEvents = nullptr;
    std::vector<game::Dough*> discs;
    std::vector<engine::Transform*> discModels;
    std::vector<game::Macaron*> macarons;
    engine::SceneObject* tray = nullptr;
    engine::SceneObject* boxObject = nullptr;

    // The animator goes on first: a unit takes its object's animator when it is created.
    template <class Unit>
    Unit& AddAnimatedUnit(const char* _name, const std::string& _trigger, const std::string& _bool,
                          engine::Animator*& _animator, EventCounter*& _events)
    {
        engine::SceneObject& object = scene.CreateObject(_name);
        _animator = &object.AddComponent<engine::Animator>();
        _animator->SetController(MakeController(_trigger, _bool));
        Unit& unit = object.AddComponent<Unit>();
        _events = &object.AddComponent<EventCounter>();
        plain.push_back(nullptr);
        return unit;
    }

    void AddPlainUnit(const char* _name)
    {
        plain.push_back(&scene.CreateObject(_name).AddComponent<CountingUnit>());
    }

    void SetUp() override
    {
        AddPlainUnit("Order");
        AddPlainUnit("Color");
        AddPlainUnit("Dough");
        oven = &AddAnimatedUnit<game::OvenInUnit>("Oven", "ShowTray", "IsInTray", ovenAnimator, ovenEvents);
        AddPlainUnit("Fruit");
        AddPlainUnit("Filling");
        box = &AddAnimatedUnit<game::BoxMacaronUnit>("Box", "Created", "IsInBox", boxAnimator, boxEvents);

        std::vector<engine::Ref<game::BaseUnit>> units;
        for (std::size_t i = 0; i < plain.size(); ++i)
        {
            units.emplace_back(i == 3   ? static_cast<game::BaseUnit*>(oven)
                               : i == 6 ? static_cast<game::BaseUnit*>(box)
                                        : plain[i]);
        }
        stage.SetUnitList(units);
        // Every station shares the camera's place and field of view: each move takes one physics step.
        stage.SetMainCamera(&camera);
        camera.SetFieldOfView(stage.DefaultFieldofView());

        std::vector<engine::Ref<game::Dough>> doughList;
        for (int i = 0; i < 6; ++i)
        {
            engine::SceneObject& object = scene.CreateObject("Disc" + std::to_string(i));
            engine::SceneObject& model = scene.CreateObject("Model", &object);
            game::Dough& dough = object.AddComponent<game::Dough>();
            dough.SetDoughModel(&model.GetTransform());
            discs.push_back(&dough);
            discModels.push_back(&model.GetTransform());
            doughList.emplace_back(&dough);
        }
        oven->SetDoughList(doughList);

        tray = &scene.CreateObject("Tray");
        boxObject = &scene.CreateObject("MacaronBox");
        std::vector<engine::Ref<game::Macaron>> macaronList;
        for (int i = 0; i < 3; ++i)
        {
            engine::SceneObject& object = scene.CreateObject("Macaron" + std::to_string(i), tray);
            auto part = [&](const char* _name) { return &scene.CreateObject(_name, &object).GetTransform(); };
            engine::Transform* ring = part("GuideRing");
            engine::Transform* filling = part("Filling");
            engine::Transform* top = part("DoughTop");
            engine::Transform* bottom = part("DoughBottom");
            game::Macaron& macaron = object.AddComponent<game::Macaron>();
            macaron.SetParts(ring, filling, top, bottom);
            macarons.push_back(&macaron);
            macaronList.emplace_back(&macaron);
        }
        box->SetMacaronList(macaronList);
        box->SetTrayAndBox(tray, boxObject);
    }

    // Frames until the stage reaches the state; false when it never does within the limit.
    bool RunUntil(STAGE_STATE _state, int _limit = 180)
    {
        for (int frame = 0; frame < _limit && stage.State != _state; ++frame)
        {
            world.Frame();
        }
        return stage.State == _state;
    }

    bool RunUntilStarted(const CountingUnit& _unit, int _limit = 60)
    {
        const int before = _unit.starts;
        for (int frame = 0; frame < _limit && _unit.starts == before; ++frame)
        {
            world.Frame();
        }
        return _unit.starts > before;
    }
};

TEST_F(StationsFixture, EachUnitTakesTheAnimatorOfItsOwnObject)
{
    EXPECT_EQ(oven->UnitAnimator(), ovenAnimator);
    EXPECT_EQ(box->UnitAnimator(), boxAnimator);
    engine::World other;
    game::OvenInUnit& bare = other.ActiveScene().CreateObject("Oven").AddComponent<game::OvenInUnit>();
    EXPECT_EQ(bare.UnitAnimator(), nullptr);
    bare.BeforeStartInit();  // no animator and no stage: nothing to do, nothing breaks
    bare.ChangeStart();
    bare.EndStartAnima();
    EXPECT_EQ(bare.UnitState, UNIT_STATE::END);
}

TEST_F(StationsFixture, OvenBakesThePipedDiscsAndHandsOverOncePerStart)
{
    world.Frame();
    ASSERT_TRUE(RunUntilStarted(*plain[0]));
    const std::vector<float> piped = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f};
    stage.SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(piped));

    stage.NextOvenIn();
    for (std::size_t i = 0; i < discs.size(); ++i)
    {
        EXPECT_EQ(discs[i]->DoughScale(), piped[i]);
        EXPECT_EQ(discModels[i]->LocalScale(), Vector3(piped[i], piped[i], piped[i]));
    }
    EXPECT_FALSE(ovenAnimator->GetBool("IsInTray"));
    oven->EndStartAnima();
    EXPECT_EQ(stage.State, STAGE_STATE::OVEN_IN) << "not started yet: the hand-over is not armed";

    world.Frame();  // the camera arrives and starts the oven
    EXPECT_TRUE(ovenAnimator->GetBool("IsInTray"));
    EXPECT_EQ(oven->UnitState, UNIT_STATE::WAIT) << "the animation plays while the unit waits";
    EXPECT_EQ(stage.State, STAGE_STATE::OVEN_IN);

    ASSERT_TRUE(RunUntil(STAGE_STATE::CHOOSE_FRUIT));
    EXPECT_EQ(ovenEvents->heard, 1);
    EXPECT_EQ(oven->UnitState, UNIT_STATE::END);
    world.Frame();
    EXPECT_EQ(plain[4]->starts, 1);

    // The clip keeps looping while its bool holds, firing the event again and again.
    world.RunFrames(90);
    EXPECT_GE(ovenEvents->heard, 3);
    EXPECT_EQ(plain[4]->starts, 1) << "the fruit station was started once";
    EXPECT_EQ(stage.State, STAGE_STATE::CHOOSE_FRUIT);
    EXPECT_EQ(stage.CameraTurnState, game::CAMERA_TURN_STATE::NONE);

    // A back offer of the fruit station goes through the dough step to the oven again, which is still
    // in END: its new start arms the hand-over once more.
    stage.NextSqueezeDough();
    ASSERT_TRUE(RunUntilStarted(*plain[2]));
    stage.NextOvenIn();
    EXPECT_EQ(oven->UnitState, UNIT_STATE::END);
    ASSERT_TRUE(RunUntil(STAGE_STATE::CHOOSE_FRUIT));
    ASSERT_TRUE(RunUntilStarted(*plain[4]));
    world.RunFrames(90);
    EXPECT_EQ(plain[4]->starts, 2);
}

TEST_F(StationsFixture, BoxLaysOutTheMadeMacaronsAndHandsOverToTheResultOnce)
{
    world.Frame();
    EXPECT_FALSE(tray->ActiveSelf()) << "the order set-up hides tray and box";
    EXPECT_FALSE(boxObject->ActiveSelf());
    EXPECT_FALSE(boxAnimator->GetBool("IsInBox"));
    ASSERT_TRUE(RunUntilStarted(*plain[0]));

    // Bottom shells first, then the top shells of the same macarons.
    const std::vector<float> shells = {0.6f, 0.7f, 0.8f, 1.6f, 1.7f, 1.8f};
    const std::vector<float> creams = {1.0f, 0.5f, 2.0f};
    stage.SetMakingSqueezeDoughSize(std::make_shared<std::vector<float>>(shells));
    stage.SetMakingSetMakingSqueezeFillingSize(std::make_shared<std::vector<float>>(creams));

    stage.NextMacaronInBox();
    EXPECT_TRUE(tray->ActiveSelf());
    EXPECT_TRUE(boxObject->ActiveSelf());
    for (std::size_t i = 0; i < macarons.size(); ++i)
    {
        SCOPED_TRACE(i);
        const float top = shells[3 + i];
        const float bottom = shells[i];
        EXPECT_EQ(macarons[i]->DoughTop()->LocalScale(), Vector3(top, 1.0f, top));
        EXPECT_EQ(macarons[i]->DoughBottom()->LocalScale(), Vector3(bottom, 1.0f, bottom));
        EXPECT_EQ(macarons[i]->Filling()->LocalScale(), Vector3(creams[i], 0.05f, creams[i]));
        EXPECT_TRUE(Vector3::Approximately(macarons[i]->DoughTop()->LocalPosition(),
                                           Vector3(0.0f, creams[i] / 10.0f + 0.5f, 0.0f)));
    }

    world.Frame();
    EXPECT_TRUE(boxAnimator->GetBool("IsInBox"));
    EXPECT_EQ(box->UnitState, UNIT_STATE::WAIT);
    ASSERT_TRUE(RunUntil(STAGE_STATE::RESULT));
    EXPECT_EQ(box->UnitState, UNIT_STATE::END);
    EXPECT_EQ(boxEvents->heard, 1);
    world.Frame();
    EXPECT_EQ(plain[0]->starts, 2) << "the order station shows the result";

    world.RunFrames(90);
    EXPECT_GE(boxEvents->heard, 3);
    EXPECT_EQ(plain[0]->starts, 2) << "the result is shown once";
    EXPECT_TRUE(tray->ActiveSelf()) << "tray and box stay until the next order";
}

}  // namespace
