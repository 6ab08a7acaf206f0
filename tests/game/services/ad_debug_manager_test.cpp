// The debug manager of the advertising scene: it removes itself and both substitute video windows,
// and its static switch turns the debug log off.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/log_sinks.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/services/debug_manager.h"

namespace
{

using game::DebugManager;

// Both rows load the scene and run one frame; they differ only in whether pending removals are
// carried out before that frame. The outcome must be the same.
TEST(AdDebugManager, RemovesItselfAndBothWindowsBeforeTheyAreSeen)
{
    struct Case
    {
        const char* name;
        // Flushing the removal between frames means the manager never reaches its first frame.
        bool removedBeforeFirstFrame;
    };
    const Case cases[] = {{"through its first frame", false}, {"removed before its first frame", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::World world;
        // A Ref reads as null once its object is destroyed, which is how the removal is observed.
        // These live outside the builder so that they can be checked after the load.
        engine::Ref<engine::SceneObject> videoWindow;
        engine::Ref<engine::SceneObject> rewardWindow;
        engine::Ref<engine::SceneObject> managerObject;
        engine::Ref<engine::SceneObject> bystander;
        world.RegisterScene("01_Main",
                            [&](engine::Scene& _scene)
                            {
                                engine::SceneObject& canvas = _scene.CreateObject("Canvas");
                                // Both windows are children of the canvas, which serves as the
                                // bystander: removing them must not take their parent along.
                                videoWindow = &_scene.CreateObject("DebugVideoWindow", &canvas);
                                rewardWindow = &_scene.CreateObject("DebugRewardVideoWindow", &canvas);
                                bystander = &canvas;
                                engine::SceneObject& object = _scene.CreateObject("DebugManager");
                                DebugManager& manager = object.AddComponent<DebugManager>();
                                manager.SetDebugVideoWindow(videoWindow);
                                manager.SetDebugRewardVideoWindow(rewardWindow);
                                managerObject = &object;
                            });
        // The builder has run when this returns, so the references are filled; if loading failed,
        // the null checks below would pass without proving anything.
        ASSERT_TRUE(world.LoadSceneImmediately("01_Main"));
        if (c.removedBeforeFirstFrame)
        {
            world.FlushDestroys();
        }
        world.Frame();
        EXPECT_EQ(managerObject.Get(), nullptr);
        EXPECT_EQ(videoWindow.Get(), nullptr);
        EXPECT_EQ(rewardWindow.Get(), nullptr);
        EXPECT_NE(bystander.Get(), nullptr);
        // The static pointer must be cleared with the manager, or it would point at a destroyed
        // object.
        EXPECT_EQ(DebugManager::Instance, nullptr);
    }
}

TEST(AdDebugManager, LoggerUnEnableSilencesDebugLinesButNotErrors)
{
    // The debug switch is global. The destructor turns it back on however the test ends, so later
    // tests still get their debug lines.
    struct RestoreDebugLog
    {
        ~RestoreDebugLog() { engine::Log::SetDebugEnabled(true); }
    } restore;
    engine::ScopedLogCapture capture;
    engine::Log::Debug("before");
    DebugManager::LoggerUnEnable();
    EXPECT_FALSE(engine::Log::IsDebugEnabled());
    engine::Log::Debug("after");
    engine::Log::Error("error after");
    EXPECT_TRUE(capture->Contains("before"));
    // Holds only if Contains compares whole lines: "error after" is captured as well, and a
    // substring search would find "after" in it.
    EXPECT_FALSE(capture->Contains("after"));
    EXPECT_TRUE(capture->Contains("error after"));
}

}  // namespace
