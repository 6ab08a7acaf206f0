// Vibration: the API-level switch between the two vibrate calls, the off switch, and the button tick.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/services/pointer_down_vibration.h"
#include "game/services/vibration_manager.h"

namespace
{

// An Android device with a vibrator at a chosen API level; it writes down every call it gets.
class RecordingBridge : public engine::AndroidBridge
{
public:
    // The level is fixed for the bridge's lifetime, so a test that needs another level installs a
    // new bridge.
    explicit RecordingBridge(int _apiLevel) : m_ApiLevel(_apiLevel) {}

    // Holds void calls, bool queries and effect creation. Object lookups through CallObject are
    // not recorded, so the expected lists need not mention them.
    std::vector<std::string> calls;
    // What happened to classes, in order: opens, static field reads and releases.
    std::vector<std::string> classCalls;

    // A class gets its handle on first opening and keeps it. When the manager opens the player
    // class, then the version class, then the effect class, they get 100, 101 and 102, clear of
    // the small fixed handles used for objects.
    engine::JavaHandle OpenClass(std::string_view _name) override
    {
        const std::string name(_name);
        if (m_Classes.count(name) == 0)
        {
            m_Classes[name] = 100 + m_Classes.size();
        }
        classCalls.push_back("open " + name);
        return m_Classes[name];
    }
    std::int32_t GetStaticInt(engine::JavaHandle _class, std::string_view _field) override
    {
        classCalls.push_back(std::string(_field) + " of " + NameOf(_class));
        if (_class == m_Classes["android.os.Build$VERSION"] && _field == "SDK_INT")
        {
            return m_ApiLevel;
        }
        // This -1 is what turns up as the second argument in
        // "VibrationEffect.createOneShot(20L,-1)", which shows that the amplitude was read from
        // the class.
        if (_class == m_Classes["android.os.VibrationEffect"] && _field == "DEFAULT_AMPLITUDE")
        {
            return -1;
        }
        return 0;
    }
    engine::JavaHandle GetStaticObject(engine::JavaHandle _class, std::string_view _field) override
    {
        classCalls.push_back(std::string(_field) + " of " + NameOf(_class));
        // Only the player class's currentActivity yields the activity; any other class or field
        // gives 0, and the vibrator lookup then fails as well.
        return _class == m_Classes[game::VibrationManager::PLAYER_CLASS_NAME] && _field == "currentActivity" ? ACTIVITY
                                                                                                             : 0;
    }
    void CallVoid(engine::JavaHandle _object, std::string_view _method,
                  const std::vector<engine::JavaArg>& _args) override
    {
        std::string line = std::string(_method) + "(";
        for (const engine::JavaArg& arg : _args)
        {
            // The argument's kind is kept in the text, so the two overloads can be told apart: a
            // long 20 becomes "20L" and the effect with handle 7 becomes "effect7".
            line += arg.kind == engine::JavaArg::Kind::LONG     ? std::to_string(arg.number) + "L"
                    : arg.kind == engine::JavaArg::Kind::OBJECT ? "effect" + std::to_string(arg.object)
                                                                : std::to_string(arg.number);
        }
        // A call on any object but the vibrator is written with "?.", so a wrong target fails the
        // comparison.
        calls.push_back((_object == VIBRATOR ? "vibrator." : "?.") + line + ")");
    }
    engine::JavaHandle CallObject(engine::JavaHandle _object, std::string_view _method,
                                  const std::vector<engine::JavaArg>& _args) override
    {
        // The vibrator is handed out only for this exact request on the activity, so a wrong
        // service name or receiver leaves the manager without one.
        const bool asksForVibrator = _object == ACTIVITY && _method == "getSystemService" && _args.size() == 1 &&
                                     _args[0].text == "vibrator";
        return asksForVibrator ? VIBRATOR : 0;
    }
    bool CallBool(engine::JavaHandle _object, std::string_view _method, const std::vector<engine::JavaArg>&) override
    {
        // The query lands in the same list as the pulses, so a test has to compare the pulses
        // before it asks IsVibrator().
        calls.push_back(std::string(_method));
        return _object == VIBRATOR && _method == "hasVibrator";
    }
    engine::JavaHandle CallStaticObject(engine::JavaHandle _class, std::string_view _method,
                                        const std::vector<engine::JavaArg>& _args) override
    {
        // at() throws when fewer than two arguments are passed, so a malformed call fails the test
        // instead of reading past the vector.
        calls.push_back("VibrationEffect." + std::string(_method) + "(" + std::to_string(_args.at(0).number) + "L," +
                        std::to_string(_args.at(1).number) + ")");
        // The 7 comes back as the argument of the following vibrate call, which ties "effect7" to
        // the effect created here.
        return _class == m_Classes["android.os.VibrationEffect"] ? 7 : 0;
    }
    void ReleaseClass(engine::JavaHandle _class) override
    {
        // Only noted. The class stays in the map, so opening it again gives the same handle and
        // NameOf() can still name it.
        classCalls.push_back("release " + NameOf(_class));
    }

private:
    std::string NameOf(engine::JavaHandle _class) const
    {
        // Searches by value, as the map is keyed by name. A handle that was never given out gets a
        // readable placeholder, which then shows up in the failed comparison.
        for (const auto& [name, handle] : m_Classes)
        {
            if (handle == _class)
            {
                return name;
            }
        }
        return "an unopened class";
    }

    // Nonzero, because 0 is what this bridge returns when it finds nothing.
    static constexpr engine::JavaHandle ACTIVITY = 1;
    static constexpr engine::JavaHandle VIBRATOR = 2;
    int m_ApiLevel;
    std::map<std::string, engine::JavaHandle> m_Classes;
};

// The manager instance and the current bridge are shared by the whole process, so each test has to
// leave both empty for the next one.
struct VibrationFixture : ::testing::Test
{
    void TearDown() override
    {
        game::VibrationManager::DestroyInstance();
        engine::AndroidBridge::SetCurrent(nullptr);
    }
    // Call this before Instance(). The old manager is destroyed so that the next Instance() builds
    // one that does its lookups through the new bridge. The caller shares ownership and can read
    // the recorded calls.
    std::shared_ptr<RecordingBridge> Install(int _apiLevel)
    {
        auto bridge = std::make_shared<RecordingBridge>(_apiLevel);
        engine::AndroidBridge::SetCurrent(bridge);
        game::VibrationManager::DestroyInstance();
        return bridge;
    }
};

// Below API 26 the length goes straight to vibrate(); from 26 on it is first wrapped in a one-shot
// effect.
TEST_F(VibrationFixture, ApiLevelChoosesTheVibrateCall)
{
    struct Case
    {
        int apiLevel;
        std::vector<std::string> calls;
    };
    // 25 and 26 sit on either side of the switch, and 33 shows that the newer path also holds
    // further up.
    const Case cases[] = {
        {25, {"vibrator.vibrate(20L)"}},
        {26, {"VibrationEffect.createOneShot(20L,-1)", "vibrator.vibrate(effect7)"}},
        {33, {"VibrationEffect.createOneShot(20L,-1)", "vibrator.vibrate(effect7)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.apiLevel);
        auto bridge = Install(c.apiLevel);
        game::VibrationManager::Instance().PlayOneShot();
        EXPECT_EQ(bridge->calls, c.calls);
    }
}

// The effect class exists only from API 26 on, so an older device must never be asked for it; the
// version class is opened for each read of the level and released straight after.
TEST_F(VibrationFixture, EffectClassIsOpenedFromApi26AndTheVersionClassIsReleasedAfterEveryRead)
{
    const std::string player = std::string("open ") + game::VibrationManager::PLAYER_CLASS_NAME;
    const std::string activity =
        std::string("currentActivity of ") + game::VibrationManager::PLAYER_CLASS_NAME;
    // One complete read of the level: open, read, release. Comparing it as a block also catches a
    // release that is missing or comes too early.
    const std::vector<std::string> levelRead = {"open android.os.Build$VERSION",
                                                "SDK_INT of android.os.Build$VERSION",
                                                "release android.os.Build$VERSION"};
    struct Case
    {
        int apiLevel;
        std::vector<std::string> afterTheLevel;
    };
    const Case cases[] = {
        {25, {}},
        {26, {"open android.os.VibrationEffect", "DEFAULT_AMPLITUDE of android.os.VibrationEffect"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.apiLevel);
        auto bridge = Install(c.apiLevel);
        game::VibrationManager& manager = game::VibrationManager::Instance();
        manager.PlayOneShot();
        manager.PlayCutVibration();

        // The player class, the activity, one level read and any effect lookup happen once, ahead
        // of the pulses. With two pulses that makes 2 + 3 + 0 + 6 = 11 entries at API 25 and 2 + 3
        // + 2 + 6 = 13 at API 26.
        std::vector<std::string> expected = {player, activity};
        expected.insert(expected.end(), levelRead.begin(), levelRead.end());
        expected.insert(expected.end(), c.afterTheLevel.begin(), c.afterTheLevel.end());
        // Each pulse reads the level anew.
        for (int pulse = 0; pulse < 2; ++pulse)
        {
            expected.insert(expected.end(), levelRead.begin(), levelRead.end());
        }
        EXPECT_EQ(bridge->classCalls, expected);
    }
}

TEST_F(VibrationFixture, FixedPulsesHaveTheirLengthsAndNothingPlaysWhenOff)
{
    // API 25 keeps each pulse to a single line that shows its length directly.
    auto bridge = Install(25);
    game::VibrationManager& manager = game::VibrationManager::Instance();
    manager.PlayFailedVibration();
    manager.PlaySlineLineVibration();
    manager.PlayCutVibration();
    manager.PlayCaptureAnimalVibration();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"vibrator.vibrate(1000L)", "vibrator.vibrate(15L)",
                                                       "vibrator.vibrate(30L)", "vibrator.vibrate(50L)"}));
    // Asked after the comparison above, because it adds "hasVibrator" to the recorded calls.
    EXPECT_TRUE(manager.IsVibrator());

    bridge->calls.clear();
    manager.IsEnable = false;
    manager.PlayOneShot();
    manager.PlayFailedVibration();
    // The call with an explicit length must respect the off switch too, not just the named pulses.
    manager.PlayAndroidVibrate(500);
    EXPECT_TRUE(bridge->calls.empty());
}

// No bridge is installed here, and TearDown() removes the one from any earlier test, so the
// manager starts without an Android device.
TEST_F(VibrationFixture, DesktopHasNoVibratorAndPlaysNothing)
{
    engine::ScopedLogCapture capture;
    game::VibrationManager::DestroyInstance();
    game::VibrationManager& manager = game::VibrationManager::Instance();
    manager.PlayOneShot();
    EXPECT_FALSE(manager.IsVibrator());
    // One debug line in total, although the manager was created, asked to play and queried: the
    // notice is not repeated for each call.
    EXPECT_EQ(capture->Lines(engine::LogLevel::DEBUG).size(), 1u);
    EXPECT_TRUE(capture->ContainsPrefix("VibrationManager: this device has no vibrator"));
}

// The press goes through the event system as a real touch would, so the test covers the hit on the
// button as well as the vibration component's own conditions.
TEST_F(VibrationFixture, ButtonTicksOnlyWhenEnabledAndInteractable)
{
    // At API 26 one tick makes two calls, createOneShot and vibrate, which is where the 2 in the
    // first case comes from.
    auto bridge = Install(26);
    engine::World world;
    engine::SceneObject& canvasObject = world.ActiveScene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& buttonObject = world.ActiveScene().CreateObject("OK", &canvasObject);
    buttonObject.AddComponent<engine::Image>();
    auto& rect = *buttonObject.GetComponent<engine::RectTransform>();
    rect.SetSizeDelta(engine::Vector2(300.0f, 120.0f));
    engine::Button& button = buttonObject.AddComponent<engine::Button>();
    buttonObject.AddComponent<game::PointerDownVibration>();
    world.Frame();

    auto press = [&] {
        engine::EventSystem& events = engine::EventSystem::For(world);
        // The point has to fall inside the 300 by 120 button, or the first case would record
        // nothing.
        const engine::Vector2 centre(540.0f, 960.0f);
        events.PointerDown(0, centre);
        // Lifting the pointer ends the press, so the next case begins with pointer 0 up.
        events.PointerUp(0, centre);
        world.Frame();
    };
    struct Case
    {
        bool enabled, interactable;
        std::size_t calls;
    };
    // The first row proves that the press reaches the button; without it the zeros in the others
    // would mean little. Each of the two flags is enough by itself to silence the tick.
    const Case cases[] = {{true, true, 2}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " interactable " << c.interactable);
        // The bridge is shared by all the cases, so the earlier tick has to be dropped before
        // counting.
        bridge->calls.clear();
        // Both flags are set in each case, so no row depends on the state the previous one left.
        button.SetEnabled(c.enabled);
        button.SetInteractable(c.interactable);
        press();
        EXPECT_EQ(bridge->calls.size(), c.calls);
    }
}

}  // namespace
