// The unit lifecycle: phase bookkeeping and the fixed per-frame / per-physics-step dispatch.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_unit.h"
#include "game/cooking/oven_in_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_flling_unit.h"

namespace
{

using game::UNIT_STATE;

// Counts the phase bodies and, like a real station, waits 0.5 s in its event effect.
class ProbeUnit : public game::BaseUnit
{
public:
    // Each count rises by one per call of its phase body, so a test reads how often a phase was
    // dispatched straight from these fields.
    int startEffects = 0, plays = 0, endEffects = 0, rewardEvents = 0, eventEffects = 0;
    // Stays at -1 until the wait in EventEffect has ended.
    float eventEffectEndedAt = -1.0f;

    void StartEffect() override { ++startEffects; }
    void Play() override { ++plays; }
    void Endeffect() override { ++endEffects; }
    void RewardEvent() override { ++rewardEvents; }
    void EventEffect() override
    {
        ++eventEffects;
        // The comparison is strict: a step at exactly 0.5 s still waits, and the first later one
        // ends the phase. m_EventEffectTime is the time at which ChangeEventEffect was called.
        if (Time().time - m_EventEffectTime > 0.5f)
        {
            // ChangePlay puts the unit in PLAY, where EventEffect is no longer dispatched, so the
            // time is written only once per wait.
            eventEffectEndedAt = Time().time;
            ChangePlay();
        }
    }
    // These accessors open the base class's inherited timing and step fields to the tests, which
    // cannot reach them from outside the class.
    float EventEffectTime() const { return m_EventEffectTime; }
    std::int32_t StartStep() const { return m_StartEffectStep; }
    void SetStartStep(std::int32_t _step) { m_StartEffectStep = _step; }
};

struct UnitFixture : ::testing::Test
{
    // Must be declared before unit: members are built in declaration order, and unit's initialiser
    // creates its object in this world.
    engine::World world;
    ProbeUnit& unit = world.ActiveScene().CreateObject("unit").AddComponent<ProbeUnit>();
};

// PLAY runs once per frame and the effect phases once per physics step: 60 frames of 1/60 s make 1
// s, which holds 50 steps of 0.02 s. WAIT and END run no body. EVENT_EFFECT has no row, since the
// probe leaves that phase by itself after half a second; a separate test covers its wait.
TEST_F(UnitFixture, EachPhaseRunsOnItsOwnTick)
{
    struct Case
    {
        UNIT_STATE state;
        // The rows fill these in this order, plays first, which is not the order of the phases in
        // the table.
        int plays, startEffects, rewardEvents, eventEffects, endEffects;
    };
    // 60 frames of 1/60 s hold 50 physics steps.
    const Case cases[] = {
        {UNIT_STATE::WAIT, 0, 0, 0, 0, 0},          {UNIT_STATE::PLAY, 60, 0, 0, 0, 0},
        {UNIT_STATE::START_EFFECT, 0, 50, 0, 0, 0}, {UNIT_STATE::REWARD_EVENT, 0, 0, 50, 0, 0},
        {UNIT_STATE::END_EFFECT, 0, 0, 0, 0, 50},   {UNIT_STATE::END, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        // A new world and probe for each row, so neither counts nor leftover frame time carry over
        // from the previous phase.
        engine::World local;
        ProbeUnit& probe = local.ActiveScene().CreateObject("unit").AddComponent<ProbeUnit>();
        // Written directly instead of through a Change operation, so the dispatch is tested on the
        // phase value alone.
        probe.UnitState = c.state;
        local.RunFrames(60);
        EXPECT_EQ(probe.plays, c.plays);
        EXPECT_EQ(probe.startEffects, c.startEffects);
        EXPECT_EQ(probe.rewardEvents, c.rewardEvents);
        EXPECT_EQ(probe.eventEffects, c.eventEffects);
        EXPECT_EQ(probe.endEffects, c.endEffects);
    }
}

TEST_F(UnitFixture, ChangeOperationsSetThePhaseAndResetTheirCounters)
{
    // A non-zero step makes the reset visible; with 0 the check after ChangeStart would pass even
    // if nothing were reset.
    unit.SetStartStep(4);
    unit.ChangeStart();
    EXPECT_EQ(unit.UnitState, UNIT_STATE::START_EFFECT);
    EXPECT_EQ(unit.StartStep(), 0);
    unit.ChangeEndEffect();
    EXPECT_EQ(unit.UnitState, UNIT_STATE::END_EFFECT);
    unit.ChangeEnd();
    EXPECT_EQ(unit.UnitState, UNIT_STATE::END);

    // BeforeStartInit clears the step but leaves the phase alone, so a unit that has reached END
    // stays there until Init is called.
    unit.SetStartStep(3);
    unit.BeforeStartInit();
    EXPECT_EQ(unit.StartStep(), 0);
    EXPECT_EQ(unit.UnitState, UNIT_STATE::END) << "only Init returns a unit to WAIT";
    unit.Init();
    EXPECT_EQ(unit.UnitState, UNIT_STATE::WAIT);
}

TEST_F(UnitFixture, RewardFlagLastsUntilPlayResumes)
{
    world.RunFrames(30);
    unit.ChangeRewardEvent("reward_reset_color");
    EXPECT_EQ(unit.UnitState, UNIT_STATE::REWARD_EVENT);
    EXPECT_TRUE(unit.IsRewardEnable());
    // ChangePlay clears the reward flag as well as setting the phase, so an override that depends
    // on the flag has to look at it first.
    unit.ChangePlay();
    EXPECT_FALSE(unit.IsRewardEnable()) << "read it before calling the base ChangePlay";
    EXPECT_EQ(unit.UnitState, UNIT_STATE::PLAY);
}

TEST_F(UnitFixture, EventEffectWaitLastsTheFullHalfSecond)
{
    // Moves the clock off zero, so a wait measured from the start of the world instead of from
    // ChangeEventEffect would end too early and fail the lower bound.
    world.RunFrames(10);
    unit.ChangeEventEffect();
    const float began = unit.EventEffectTime();
    EXPECT_FLOAT_EQ(began, world.Time().time);
    // 40 frames are about 0.67 s, more than the half second plus one physics step, so the wait
    // must be over by now.
    world.RunFrames(40);
    EXPECT_EQ(unit.UnitState, UNIT_STATE::PLAY);
    EXPECT_GT(unit.eventEffectEndedAt - began, 0.5f);
    // The wait is checked once per physics step, so it may overrun by up to one step of 0.02 s;
    // the last 1e-4 absorbs float rounding.
    EXPECT_LE(unit.eventEffectEndedAt - began, 0.5f + 0.02f + 1e-4f) << "ends on the first step past 0.5 s";
}

TEST(Units, EachRegistersAsItsInstanceAndNamesItsStep)
{
    engine::World world;
    engine::Scene& scene = world.ActiveScene();
    auto& order = scene.CreateObject("order").AddComponent<game::OrderUnit>();
    auto& color = scene.CreateObject("color").AddComponent<game::MakeColorUnit>();
    auto& dough = scene.CreateObject("dough").AddComponent<game::SqueezeDougUnit>();
    auto& oven = scene.CreateObject("oven").AddComponent<game::OvenInUnit>();
    auto& fruit = scene.CreateObject("fruit").AddComponent<game::ChooseFruitUnit>();
    auto& filling = scene.CreateObject("filling").AddComponent<game::SqueezeFllingUnit>();
    auto& box = scene.CreateObject("box").AddComponent<game::BoxMacaronUnit>();
    // All seven units share one world, so this also shows that each class keeps its own Instance
    // and adding one unit does not displace another.
    EXPECT_EQ(game::OrderUnit::Instance, &order);
    EXPECT_EQ(game::MakeColorUnit::Instance, &color);
    EXPECT_EQ(game::SqueezeDougUnit::Instance, &dough);
    EXPECT_EQ(game::OvenInUnit::Instance, &oven);
    EXPECT_EQ(game::ChooseFruitUnit::Instance, &fruit);
    EXPECT_EQ(game::SqueezeFllingUnit::Instance, &filling);
    EXPECT_EQ(game::BoxMacaronUnit::Instance, &box);

    struct Case
    {
        const game::BaseUnit* unit;
        const char* step;
    };
    // The expected names follow the spelling that CookingStepName returns. The order, oven and box
    // units report NONE.
    const Case cases[] = {{&order, "NONE"},
                          {&color, "CHANGE_COLOR"},
                          {&dough, "PIPING_MACARON_BATTER"},
                          {&oven, "NONE"},
                          {&fruit, "CHOOSE_INFREDIENTS"},
                          {&filling, "PIPING_CREAM"},
                          {&box, "NONE"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::CookingStepName(c.unit->CookingStep()), c.step);
    }
    EXPECT_EQ(game::CookingStepName(game::COOKING_STEP::RESULT), "RESULT");
    EXPECT_EQ(order.FieldofView(), 87.3f);

    order.GetSceneObject().Destroy();
    // Destroy is followed by a flush to carry it out. Afterwards Instance must be null, or later
    // users would reach a unit that no longer exists.
    world.FlushDestroys();
    EXPECT_EQ(game::OrderUnit::Instance, nullptr);
}

}  // namespace
