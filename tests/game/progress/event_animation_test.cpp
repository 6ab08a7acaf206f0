// EventAnimation: a staged story object. Each NextStep moves the controller's stage parameter on, the
// stage clips' closing events report the controller's stage to the listener, and the report is safe
// when there is no listener or when the listener ends the story and lets the object go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/progress/event_animation.h"

namespace
{

constexpr const char* STAGE = "Stage";
constexpr float STAGE_LENGTH = 0.5f;
constexpr int STAGE_COUNT = 3;
// Enough frames for one stage clip to reach its end.
constexpr int STAGE_FRAMES = 40;

// Stage n plays once when the parameter reads n and closes with the "AnimationEnd" event.
std::shared_ptr<const engine::AnimatorController> MakeStageController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Staged");
    controller->AddInteger(STAGE, 0);
    for (int stage = 0; stage < STAGE_COUNT; ++stage)
    {
        auto clip =
            std::make_shared<engine::AnimationClip>("Stage" + std::to_string(stage), STAGE_LENGTH, false);
        clip->AddEvent(STAGE_LENGTH, std::string(game::EventAnimation::ANIMATION_END_OPERATION));
        controller->AddState("Stage" + std::to_string(stage), clip);
    }
    for (int stage = 1; stage < STAGE_COUNT; ++stage)
    {
        controller->AddTransition("Stage" + std::to_string(stage - 1), "Stage" + std::to_string(stage))
            .IfEquals(STAGE, stage);
    }
    return controller;
}

struct EventAnimationFixture : ::testing::Test
{
    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("StoryGift");
    engine::Animator* animator = nullptr;
    game::EventAnimation* event = nullptr;
    std::vector<int> reported;

    void SetUp() override
    {
        // The behaviour takes the animator it finds when it is created.
        animator = &object.AddComponent<engine::Animator>();
        animator->SetController(MakeStageController());
        event = &object.AddComponent<game::EventAnimation>();
        event->SetStepParamName(STAGE);
    }

    void Listen()
    {
        event->SetAnimaEndProcess([this](int _stage) { reported.push_back(_stage); });
    }
};

TEST_F(EventAnimationFixture, TakesItsObjectsAnimator)
{
    EXPECT_EQ(event->StageAnimator(), animator);
    EXPECT_EQ(event->Step(), 0);
}

TEST_F(EventAnimationFixture, NextStepSetsTheStageParameter)
{
    for (int step = 1; step <= 4; ++step)
    {
        event->NextStep();
        EXPECT_EQ(event->Step(), step);
        EXPECT_EQ(animator->GetInteger(STAGE), step);
    }
}

// The listener hears what the controller says, not the behaviour's own count: here something else
// has set the parameter.
TEST_F(EventAnimationFixture, AnimationEndReportsTheControllersStage)
{
    Listen();
    const int stages[] = {0, 2, 7, -1};
    for (int stage : stages)
    {
        animator->SetInteger(STAGE, stage);
        event->AnimationEnd();
    }
    EXPECT_EQ(reported, std::vector<int>(std::begin(stages), std::end(stages)));
    EXPECT_EQ(event->Step(), 0);
}

TEST_F(EventAnimationFixture, EachStageClipReportsItsStageOnceAtItsEnd)
{
    Listen();
    for (int stage = 0; stage < STAGE_COUNT; ++stage)
    {
        SCOPED_TRACE(stage);
        if (stage > 0)
        {
            event->NextStep();
        }
        world.RunFrames(STAGE_FRAMES);
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(stage + 1));
        EXPECT_EQ(reported.back(), stage);
        EXPECT_TRUE(animator->IsInState("Stage" + std::to_string(stage)));
    }
    // A stage that has ended holds its pose and stays quiet.
    world.RunFrames(STAGE_FRAMES);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
}

TEST_F(EventAnimationFixture, WithoutAListenerAStageEndChangesNothing)
{
    world.RunFrames(STAGE_FRAMES);
    event->AnimationEnd();
    EXPECT_EQ(event->Step(), 0);
    EXPECT_EQ(animator->GetInteger(STAGE), 0);
    // Nothing was kept for a listener that comes later: it hears only the ends after it came.
    Listen();
    EXPECT_TRUE(reported.empty());
    event->NextStep();
    world.RunFrames(STAGE_FRAMES);
    EXPECT_EQ(reported, std::vector<int>{1});
}

// The story ends in the callback: it lets go of the callback (and what it holds) and destroys the
// object while the callback still runs.
TEST_F(EventAnimationFixture, AListenerMayDropItselfAndDestroyTheObject)
{
    auto heard = std::make_shared<std::vector<int>>();
    engine::Ref<game::EventAnimation> ref(*event);
    event->SetAnimaEndProcess(
        [this, heard](int _stage)
        {
            event->SetAnimaEndProcess(nullptr);
            object.Destroy();
            // Still reached through the capture after the callback itself was replaced.
            heard->push_back(_stage);
        });
    world.RunFrames(STAGE_FRAMES);
    EXPECT_EQ(*heard, std::vector<int>{0});
    EXPECT_FALSE(ref) << "the object is gone once the frame has ended";
    world.RunFrames(STAGE_FRAMES);
    EXPECT_EQ(*heard, std::vector<int>{0});
    EXPECT_EQ(heard.use_count(), 1) << "the destroyed object let go of its listener";
}

}  // namespace
