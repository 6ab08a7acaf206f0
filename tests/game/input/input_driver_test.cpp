// The input driver plays through the UI's pointer path the way a person does: clicks reach buttons,
// holds last exactly their frames, drags send their events, pointers get the window's ids, and things
// are found on screen by name with a clear word when they cannot be pressed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/math_test_helpers.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_helpers.h"
#include "game/input/world_input_driver.h"

namespace
{

using engine::Rect;
using engine::Vector2;
using game::InputDriver;
using game::LOCATE_RESULT;

// Counts the frames whose Update runs while it is pressed.
class HoldProbe : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler
{
public:
    bool pressed = false;
    int framesPressed = 0;
    int downs = 0;
    std::vector<int> pointerIds;

    void OnPointerDown(engine::PointerEventData& _data) override
    {
        pressed = true;
        ++downs;
        pointerIds.push_back(_data.pointerId);
    }
    void OnPointerUp(engine::PointerEventData& /*_data*/) override { pressed = false; }
    void Update() override
    {
        if (pressed)
        {
            ++framesPressed;
        }
    }
};

// A 1080 x 1920 pixel canvas and a driver for its world.
struct DriverWorld
{
    uitest::UiWorld ui;
    game::WorldInputDriver driver{ui.world};

    template <class T = engine::Image>
    T& Element(const std::string& _name, const Rect& _area)
    {
        return uitest::MakeElement<T>(ui.Root(), _name, _area);
    }
};

TEST(InputDriver, ClickReachesTheButtonsOnClick)
{
    DriverWorld w;
    engine::Image& image = w.Element("OkButton", Rect(100.0f, 200.0f, 300.0f, 120.0f));
    engine::Button& button = image.GetSceneObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    const game::ScreenPoint point = w.driver.ClickUI("OkButton");
    ASSERT_TRUE(point.Found()) << point.Message;
    EXPECT_EQ(point.Position, Vector2(250.0f, 260.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.driver.PointersDown(), 0);

    // A press that leaves the button before its release is no click, as for a person.
    w.driver.Press(InputDriver::Mouse(), point.Position);
    w.driver.Step();
    w.driver.Move(InputDriver::Mouse(), Vector2(900.0f, 1500.0f));
    w.driver.Release(InputDriver::Mouse(), Vector2(900.0f, 1500.0f));
    w.driver.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(InputDriver, HoldKeepsAPressAreaPressedForExactlyItsFrames)
{
    for (int frames : {0, 1, 5, 45})
    {
        SCOPED_TRACE(frames);
        DriverWorld w;
        HoldProbe& probe = w.Element("PressArea", Rect(0.0f, 0.0f, 1080.0f, 600.0f))
                               .GetSceneObject()
                               .AddComponent<HoldProbe>();
        const int before = w.ui.world.Time().frameCount;
        ASSERT_TRUE(w.driver.Hold(Vector2(540.0f, 300.0f), frames));
        EXPECT_EQ(probe.downs, 1);
        EXPECT_FALSE(probe.pressed) << "the release was handled before Hold returned";
        EXPECT_EQ(probe.framesPressed, frames);
        EXPECT_EQ(w.ui.world.Time().frameCount - before, frames + 1);
    }
}

TEST(InputDriver, DragSendsBeginDragThenADragPerMoveThenEndDrag)
{
    DriverWorld w;
    engine::SceneObject& area = w.Element("DragArea", Rect(0.0f, 0.0f, 1080.0f, 1920.0f)).GetSceneObject();
    uitest::DragProbe& probe = w.ui.AddProbe<uitest::DragProbe>(area, "area");

    ASSERT_TRUE(w.driver.Drag(Vector2(100.0f, 400.0f), Vector2(300.0f, 400.0f), 4));
    EXPECT_EQ(w.ui.Take(), (uitest::Journal{"area.BeginDrag", "area.Drag", "area.Drag", "area.Drag",
                                            "area.Drag", "area.EndDrag"}));
    ASSERT_EQ(probe.heard.size(), 6u);
    const float xs[] = {150.0f, 150.0f, 200.0f, 250.0f, 300.0f, 300.0f};
    for (std::size_t i = 0; i < probe.heard.size(); ++i)
    {
        EXPECT_EQ(probe.heard[i].position, Vector2(xs[i], 400.0f)) << i;
        EXPECT_EQ(probe.heard[i].pressPosition, Vector2(100.0f, 400.0f)) << i;
    }

    // Moves off the screen are pulled onto its edge, as the window does for a pointer pressed on the game.
    w.driver.Press(InputDriver::Finger(3), Vector2(100.0f, 400.0f));
    w.driver.Step();
    w.driver.Move(InputDriver::Finger(3), Vector2(-250.0f, 2500.0f));
    w.driver.Step();
    ASSERT_FALSE(probe.heard.empty());
    EXPECT_EQ(probe.heard.back().position, Vector2(0.0f, 1920.0f));
    w.driver.CancelAll();
    w.driver.Step();
    EXPECT_EQ(w.ui.Take().back(), "area.EndDrag");
    EXPECT_EQ(w.driver.PointersDown(), 0);
}

TEST(InputDriver, PointersGetTheIdsTheWindowGives)
{
    DriverWorld w;
    HoldProbe& probe =
        w.Element("Area", Rect(0.0f, 0.0f, 1080.0f, 1920.0f)).GetSceneObject().AddComponent<HoldProbe>();

    // A touch screen alone: the first finger is pointer 0, whatever number the platform gives it.
    EXPECT_EQ(w.driver.Press(InputDriver::Finger(987654321), Vector2(100.0f, 100.0f)), 0);
    EXPECT_EQ(w.driver.Press(InputDriver::Finger(12), Vector2(200.0f, 100.0f)), 1);
    w.driver.Release(InputDriver::Finger(987654321), Vector2(100.0f, 100.0f));
    // The lowest free id is reused; the mouse shares the ids with the fingers.
    EXPECT_EQ(w.driver.Press(InputDriver::Mouse(), Vector2(300.0f, 100.0f)), 0);
    EXPECT_EQ(w.driver.Press(InputDriver::Finger(7), Vector2(400.0f, 100.0f)), 2);
    w.driver.Step();
    EXPECT_EQ(probe.pointerIds, (std::vector<int>{0, 1, 0, 2}));
    w.driver.CancelAll();

    // Off the screen a press reaches nothing, and no time passes for a refused gesture.
    const int frame = w.ui.world.Time().frameCount;
    EXPECT_EQ(w.driver.Press(InputDriver::Mouse(), Vector2(-1.0f, 100.0f)), std::nullopt);
    EXPECT_FALSE(w.driver.Click(Vector2(540.0f, 2000.0f)));
    EXPECT_EQ(w.ui.world.Time().frameCount, frame);

    // No more pointers than the UI tracks.
    for (int finger = 0; finger < engine::EventSystem::MAX_POINTERS; ++finger)
    {
        EXPECT_EQ(w.driver.Press(InputDriver::Finger(finger), Vector2(500.0f, 500.0f)), finger);
    }
    EXPECT_EQ(w.driver.Press(InputDriver::Mouse(), Vector2(500.0f, 500.0f)), std::nullopt);
}

TEST(InputDriver, UIElementsAreFoundByNameOrSaidWhyNot)
{
    DriverWorld w;
    w.Element("Visible", Rect(10.0f, 20.0f, 100.0f, 40.0f));
    engine::Image& hidden = w.Element("Hidden", Rect(0.0f, 0.0f, 50.0f, 50.0f));
    hidden.GetSceneObject().SetActive(false);
    engine::SceneObject& panel = w.ui.MakeElementObject("Panel");
    uitest::MakeElement(panel, "InClosedPanel", Rect(0.0f, 0.0f, 50.0f, 50.0f));
    panel.SetActive(false);
    w.Element("Outside", Rect(1200.0f, 100.0f, 50.0f, 50.0f));
    w.ui.world.ActiveScene().CreateObject("Plain");
    // Two buttons of the same name, told apart by their panels.
    engine::SceneObject& first = w.ui.MakeElementObject("FirstScreen");
    engine::SceneObject& second = w.ui.MakeElementObject("SecondScreen");
    uitest::MakeElement(first, "Next", Rect(0.0f, 0.0f, 100.0f, 100.0f));
    uitest::MakeElement(second, "Next", Rect(500.0f, 500.0f, 100.0f, 100.0f));

    struct Case
    {
        const char* name;
        LOCATE_RESULT result;
        const char* says;
    };
    const Case cases[] = {
        {"Visible", LOCATE_RESULT::FOUND, ""},
        {"Nowhere", LOCATE_RESULT::MISSING, "UI element \"Nowhere\" is not in the scene"},
        {"Hidden", LOCATE_RESULT::INACTIVE, "UI element \"Hidden\" is inactive"},
        {"InClosedPanel", LOCATE_RESULT::INACTIVE, "UI element \"InClosedPanel\" is inactive"},
        {"Outside", LOCATE_RESULT::OFF_SCREEN, "UI element \"Outside\" has its centre off the screen"},
        {"Plain", LOCATE_RESULT::NOT_UI, "Object \"Plain\" has no RectTransform: it is not a UI element"},
        {"SecondScreen/Next", LOCATE_RESULT::FOUND, ""},
        {"SecondScreen/Missing", LOCATE_RESULT::MISSING,
         "UI element \"SecondScreen/Missing\" is not in the scene"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const game::ScreenPoint point = w.driver.FindUI(c.name);
        EXPECT_EQ(point.Result, c.result);
        EXPECT_EQ(point.Message, c.says);
    }
    EXPECT_EQ(w.driver.FindUI("Visible").Position, Vector2(60.0f, 40.0f));
    EXPECT_EQ(w.driver.FindUI("SecondScreen/Next").Position, Vector2(550.0f, 550.0f));
    EXPECT_EQ(w.driver.FindUI("Next").Position, Vector2(50.0f, 50.0f)) << "the first of the name";

    // An active object is preferred to an inactive one of the same name.
    first.SetActive(false);
    EXPECT_EQ(w.driver.FindUI("Next").Position, Vector2(550.0f, 550.0f));
    // Pressing what is not there presses nothing and lets no time pass.
    const int frame = w.ui.world.Time().frameCount;
    EXPECT_EQ(w.driver.ClickUI("Hidden").Result, LOCATE_RESULT::INACTIVE);
    EXPECT_EQ(w.ui.world.Time().frameCount, frame);
}

TEST(InputDriver, SceneObjectsAreFoundThroughTheMainCamera)
{
    DriverWorld w;
    engine::Scene& scene = w.ui.world.ActiveScene();
    scene.CreateObject("Ahead").GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    scene.CreateObject("Behind").GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    scene.CreateObject("FarLeft").GetTransform().SetPosition({-100.0f, 0.0f, 10.0f});
    engine::SceneObject& asleep = scene.CreateObject("Asleep");
    asleep.SetActive(false);

    EXPECT_EQ(w.driver.FindObject("Ahead").Result, LOCATE_RESULT::NO_CAMERA);
    EXPECT_EQ(w.driver.FindObject("Ahead").Message,
              "Scene object \"Ahead\" cannot be placed on screen: there is no active main camera");

    // A camera not tagged as the main one does not count.
    engine::SceneObject& other = scene.CreateObject("Other Camera");
    other.AddComponent<engine::Camera>();
    EXPECT_EQ(w.driver.FindObject("Ahead").Result, LOCATE_RESULT::NO_CAMERA);
    engine::SceneObject& main = scene.CreateObject("Main Camera");
    main.SetTag(std::string(engine::Camera::MAIN_CAMERA_TAG));
    main.AddComponent<engine::Camera>();

    struct Case
    {
        const char* name;
        LOCATE_RESULT result;
        const char* says;
    };
    const Case cases[] = {
        {"Ahead", LOCATE_RESULT::FOUND, ""},
        {"Behind", LOCATE_RESULT::OFF_SCREEN, "Scene object \"Behind\" is behind the main camera"},
        {"FarLeft", LOCATE_RESULT::OFF_SCREEN, "Scene object \"FarLeft\" is off the screen"},
        {"Asleep", LOCATE_RESULT::INACTIVE, "Scene object \"Asleep\" is inactive"},
        {"Gone", LOCATE_RESULT::MISSING, "Scene object \"Gone\" is not in the scene"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const game::ScreenPoint point = w.driver.FindObject(c.name);
        EXPECT_EQ(point.Result, c.result);
        EXPECT_EQ(point.Message, c.says);
    }
    const game::ScreenPoint ahead = w.driver.FindObject("Ahead");
    EXPECT_TRUE(engine::Vector2::Distance(ahead.Position, Vector2(540.0f, 960.0f)) < 0.01f)
        << engine_test::Describe(ahead.Position);

    // Once the main camera is switched off there is none again.
    main.SetActive(false);
    EXPECT_EQ(w.driver.FindObject("Ahead").Result, LOCATE_RESULT::NO_CAMERA);
}

}  // namespace

namespace
{

// A window run draws and paces every frame the driver steps: the runner it is given runs each frame.
TEST(InputDriver, AFrameRunnerRunsEachSteppedFrame)
{
    DriverWorld w;
    int frames = 0;
    w.driver.SetFrameRunner(
        [&]
        {
            ++frames;
            w.ui.world.Frame();
        });
    const int before = w.ui.world.Time().frameCount;
    ASSERT_TRUE(w.driver.Hold(Vector2(10.0f, 10.0f), 5));
    EXPECT_EQ(frames, w.ui.world.Time().frameCount - before);
    EXPECT_GE(frames, 5);
}

}  // namespace
