// The drag input manager's records, fed by the input driver through the UI's pointer path: taps,
// drags (END for one physics step), repeated presses, two fingers, a button above the play area, and
// collection stopped and started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_helpers.h"
#include "game/input/drag_input_manager.h"
#include "game/input/world_input_driver.h"

namespace
{

using engine::Rect;
using engine::Vector2;
using game::DragInputManager;
using game::InputDriver;
using game::POINTER_STATE;

// Created before the manager, so in each physics step it sees the record before the manager ages it.
class PhysicsStepProbe : public engine::Behaviour
{
public:
    std::vector<POINTER_STATE> seen;
    void FixedUpdate() override
    {
        if (DragInputManager::Instance != nullptr && DragInputManager::Instance->GetPointerInfo() != nullptr)
        {
            seen.push_back(DragInputManager::Instance->GetPointerInfo()->State);
        }
    }
};

// The play area covers the canvas; a button lies over part of it.
struct DragWorld
{
    uitest::UiWorld ui;
    game::WorldInputDriver driver{ui.world};
    PhysicsStepProbe* probe = nullptr;
    DragInputManager* manager = nullptr;

    DragWorld()
    {
        probe = &ui.Root().AddComponent<PhysicsStepProbe>();
        engine::Image& area = uitest::MakeElement(ui.Root(), "PlayArea", Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
        manager = &area.GetSceneObject().AddComponent<DragInputManager>();
        uitest::MakeElement(ui.Root(), "Button", Rect(0.0f, 1700.0f, 300.0f, 150.0f))
            .GetSceneObject()
            .AddComponent<engine::Button>();
        driver.Step();
    }
};

TEST(DragInput, NothingIsRecordedBeforeThePlayAreaIsPressed)
{
    EXPECT_EQ(DragInputManager::TouchListCount(), 0) << "no manager yet";
    DragWorld w;
    EXPECT_EQ(w.manager->GetPointerInfo(), nullptr);
    EXPECT_EQ(DragInputManager::TouchListCount(), 0);
    // A press on the button is the button's: the play area under it hears nothing.
    w.driver.Click(Vector2(100.0f, 1750.0f));
    EXPECT_EQ(DragInputManager::TouchListCount(), 0);
}

TEST(DragInput, ATapEndsIdleWithBothPositions)
{
    DragWorld w;
    w.driver.Press(InputDriver::Mouse(), Vector2(200.0f, 300.0f));
    w.driver.Step();
    const game::PointerInfo* info = w.manager->GetPointerInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Id, 0);
    EXPECT_EQ(info->State, POINTER_STATE::BEGIN);
    // Within the drag threshold: still a tap.
    w.driver.Release(InputDriver::Mouse(), Vector2(204.0f, 300.0f));
    w.driver.Step();
    EXPECT_EQ(info->State, POINTER_STATE::NONE);
    EXPECT_EQ(info->Position, Vector2(204.0f, 300.0f));
    EXPECT_EQ(info->PrevPosition, Vector2(200.0f, 300.0f));
}

TEST(DragInput, ATouchOnlyDragReadsDragThenEndForOnePhysicsStep)
{
    DragWorld w;
    // A finger, not the mouse: the first finger is pointer 0 and so the polled record.
    w.driver.Press(InputDriver::Finger(42), Vector2(300.0f, 400.0f));
    w.driver.Step();
    w.driver.Move(InputDriver::Finger(42), Vector2(400.0f, 500.0f));
    w.driver.Step();
    game::PointerInfo* info = w.manager->GetPointerInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->State, POINTER_STATE::DRAG);
    EXPECT_EQ(info->Position, Vector2(400.0f, 500.0f));
    w.driver.Move(InputDriver::Finger(42), Vector2(500.0f, 520.0f));
    w.driver.Step();
    EXPECT_EQ(info->PrevPosition, Vector2(400.0f, 500.0f));
    // The release sends up (NONE) and then end-drag (END): the later stays until the next physics step,
    // which turns it to NONE.
    w.probe->seen.clear();
    w.driver.Release(InputDriver::Finger(42), Vector2(500.0f, 520.0f));
    w.driver.Step(3);
    ASSERT_GE(w.probe->seen.size(), 2u);
    EXPECT_EQ(w.probe->seen[0], POINTER_STATE::END);
    EXPECT_EQ(w.probe->seen[1], POINTER_STATE::NONE);
    EXPECT_EQ(info->State, POINTER_STATE::NONE);
}

TEST(DragInput, RepeatedPressesStayAndTwoFingersKeepTheirOrder)
{
    DragWorld w;
    w.manager->InsertInfo(0, POINTER_STATE::BEGIN, Vector2(1.0f, 1.0f));
    w.manager->InsertInfo(0, POINTER_STATE::BEGIN, Vector2(2.0f, 2.0f));
    EXPECT_EQ(w.manager->GetPointerInfo()->State, POINTER_STATE::STAY);

    DragWorld fingers;
    fingers.driver.Press(InputDriver::Finger(7), Vector2(100.0f, 100.0f));
    fingers.driver.Press(InputDriver::Finger(8), Vector2(600.0f, 600.0f));
    fingers.driver.Step();
    ASSERT_EQ(DragInputManager::TouchListCount(), 2);
    EXPECT_EQ(fingers.manager->GetPointerInfo()->Position, Vector2(100.0f, 100.0f));
    ASSERT_NE(fingers.manager->GetPointerInfo(1), nullptr);
    EXPECT_EQ(fingers.manager->GetPointerInfo(1)->Position, Vector2(600.0f, 600.0f));
    // Only the first record can be marked as staying, and only for its own id.
    fingers.manager->PointerStay(1);
    EXPECT_EQ(fingers.manager->GetPointerInfo(1)->State, POINTER_STATE::BEGIN);
    fingers.manager->PointerStay();
    EXPECT_EQ(fingers.manager->GetPointerInfo()->State, POINTER_STATE::STAY);
    // A record is reused when its id is pressed again after release.
    fingers.driver.Release(InputDriver::Finger(7), Vector2(100.0f, 100.0f));
    fingers.driver.Step();
    fingers.driver.Press(InputDriver::Finger(9), Vector2(150.0f, 150.0f));
    fingers.driver.Step();
    EXPECT_EQ(DragInputManager::TouchListCount(), 2);
    EXPECT_EQ(fingers.manager->GetPointerInfo()->State, POINTER_STATE::BEGIN);
}

TEST(DragInput, StoppedCollectionForgetsAndIgnoresUntilStartedAgain)
{
    DragWorld w;
    w.driver.Click(Vector2(200.0f, 200.0f));
    ASSERT_EQ(DragInputManager::TouchListCount(), 1);
    w.manager->StopCollection();
    EXPECT_EQ(DragInputManager::TouchListCount(), 0);
    w.driver.Click(Vector2(200.0f, 200.0f));
    EXPECT_EQ(w.manager->GetPointerInfo(), nullptr);
    w.manager->StartCollection();
    EXPECT_EQ(w.manager->GetPointerInfo(), nullptr) << "nothing until a new event";
    w.driver.Press(InputDriver::Mouse(), Vector2(300.0f, 300.0f));
    w.driver.Step();
    ASSERT_NE(w.manager->GetPointerInfo(), nullptr);
    EXPECT_EQ(w.manager->GetPointerInfo()->State, POINTER_STATE::BEGIN);
}

}  // namespace
