// Durable saves stay off the per-frame path: whole orders played by the bot through the input driver,
// with a store that notes every write, the frame it came in and the station the game showed. The
// writes are exactly the known writing actions, in order; each follows a player's action (or belongs to
// the launch, before any), and no action writes the same record twice.
//
// A write need not come within a few frames of its action: the result's booking waits for the
// delivery animation (some 640 frames after the last gesture at the box), the next customer's recipe
// table for the customer to walk in (some 160 frames after the result is left).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/preference_store.h"
#include "game/input/input_driver.h"
#include "game/progress/save_data_manager.h"
#include "shop_world.h"
#include "station_timing.h"

namespace
{

struct Write
{
    std::string key;
    long long frame;
    app::STATION station;
};

// The store the game writes through: values kept in memory, every write noted with its frame.
class RecordingStore final : public engine::PreferenceStore
{
public:
    explicit RecordingStore(const long long& _frame) : m_Frame(_frame) {}

    std::string GetString(std::string_view _key, std::string_view _defaultValue) const override
    {
        return m_Values.GetString(_key, _defaultValue);
    }
    void SetString(std::string_view _key, std::string_view _value) override
    {
        m_Writes.push_back({std::string(_key), m_Frame, app::StationTiming::CurrentStation()});
        m_Values.SetString(_key, _value);
    }
    bool HasKey(std::string_view _key) const override { return m_Values.HasKey(_key); }

    const std::vector<Write>& Writes() const { return m_Writes; }

private:
    const long long& m_Frame;
    engine::MemoryPreferenceStore m_Values;
    std::vector<Write> m_Writes;
};

// One player action: a gesture from its press to its release, or a key or text typed.
struct Action
{
    // The first and the last frame its input reached the game (input acts at the start of a frame).
    long long firstFrame;
    long long lastFrame;
};

// The bot's hand, passed on to the world's driver, noting each action and the frames its input reached.
class RecordingDriver final : public game::InputDriver
{
public:
    RecordingDriver(game::InputDriver& _hand, const long long& _frame) : m_Hand(_hand), m_Frame(_frame) {}

    std::optional<int> Press(Pointer _pointer, engine::Vector2 _point) override
    {
        m_Actions.push_back({m_Frame + 1, m_Frame + 1});
        return m_Hand.Press(_pointer, _point);
    }
    void Move(Pointer _pointer, engine::Vector2 _point) override
    {
        Touch();
        m_Hand.Move(_pointer, _point);
    }
    void Release(Pointer _pointer, engine::Vector2 _point) override
    {
        Touch();
        m_Hand.Release(_pointer, _point);
    }
    void CancelAll() override
    {
        Touch();
        m_Hand.CancelAll();
    }
    void Type(std::string_view _text) override
    {
        m_Actions.push_back({m_Frame + 1, m_Frame + 1});
        m_Hand.Type(_text);
    }
    void PressKey(KEY _key) override
    {
        m_Actions.push_back({m_Frame + 1, m_Frame + 1});
        m_Hand.PressKey(_key);
    }
    void Step(int _frames) override { m_Hand.Step(_frames); }

    const std::vector<Action>& Actions() const { return m_Actions; }

private:
    void Touch()
    {
        if (!m_Actions.empty())
        {
            m_Actions.back().lastFrame = m_Frame + 1;
        }
    }

    game::InputDriver& m_Hand;
    const long long& m_Frame;
    std::vector<Action> m_Actions;
};

struct SaveWorld : scenario_test::ShopWorld
{
    // The frame being run; 0 before the first.
    long long frame = 0;
    std::shared_ptr<RecordingStore> recorder = std::make_shared<RecordingStore>(frame);
    RecordingDriver hand{driver, frame};
    app::AutoplayBot bot{world, hand, app::BOT_SKILL::PERFECT, 3};

    explicit SaveWorld(const game::AcquiredData* _progress = nullptr)
    {
        game::SaveDataManager::Install(recorder);
        if (_progress != nullptr)
        {
            game::SaveDataManager::Instance().SetAcquiredData(_progress->ToJson());
        }
        driver.SetFrameRunner(
            [this]
            {
                ++frame;
                world.Frame();
            });
        Open();
        app::AutoplayStations::Register(bot);
    }
};

// "station key" for each write the game made, in order; the fixture's own record (frame 0) left out.
std::vector<std::string> WritesSeen(const RecordingStore& _store)
{
    std::vector<std::string> seen;
    for (const Write& write : _store.Writes())
    {
        if (write.frame > 0)
        {
            seen.push_back(std::string(app::StationTiming::StationName(write.station)) + " " + write.key);
        }
    }
    return seen;
}

TEST(DurableSave, OnlyTheLaunchAndPlayersActionsWriteAndEachActionWritesARecordAtMostOnce)
{
    const game::AcquiredData bonusDue = scenario_test::Progress(7, 0, 3, 7, 0);
    const game::AcquiredData partnerPays = scenario_test::Progress(5, 150, 1, 0, 0);
    // What writes: the launch (the install's id, the first start), the result's booking (the play and
    // its pay, the next recipe), leaving the result (the interstitial's turn), the next customer at the
    // counter (the recipe table's customer), the bonus video's reward, the story's steps and payments.
    const std::vector<std::string> launch = {"logo Key_Uuid", "logo Key_FirstStarted"};
    const std::vector<std::string> booking = {"result Key_AcquiredData", "result Key_TableData"};
    struct Case
    {
        const char* name;
        const game::AcquiredData* progress;
        int plays;
        std::vector<std::vector<std::string>> writes;
    };
    const Case cases[] = {
        {"two orders from a fresh install",
         nullptr,
         2,
         {launch,
          booking,
          {"result Key_IsShowInterstitialAd", "counter Key_TableData"},
          booking,
          {"result Key_IsShowInterstitialAd"}}},
        {"the eighth order, its bonus video watched",
         &bonusDue,
         1,
         {launch, booking, {"result Key_TableData", "result Key_AcquiredData"}}},
        {"the partner pays the first debt and leaves",
         &partnerPays,
         1,
         {launch,
          {"story Key_AcquiredData", "story Key_AcquiredData", "counter Key_TableData"},
          booking,
          {"result Key_IsShowInterstitialAd"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveWorld shop(c.progress);
        ASSERT_TRUE(shop.bot.Play(c.plays, {})) << shop.bot.Error();

        std::vector<std::string> expected;
        for (const std::vector<std::string>& part : c.writes)
        {
            expected.insert(expected.end(), part.begin(), part.end());
        }
        EXPECT_EQ(WritesSeen(*shop.recorder), expected);

        // Each write belongs to the last action that had begun by its frame, or to the launch before any.
        const std::vector<Action>& actions = shop.hand.Actions();
        ASSERT_FALSE(actions.empty());
        using ActionAndKey = std::pair<long long, std::string>;
        std::map<ActionAndKey, int> writesPerActionAndKey;
        for (const Write& write : shop.recorder->Writes())
        {
            if (write.frame == 0)
            {
                continue;
            }
            long long action = -1;
            for (std::size_t i = 0; i < actions.size() && actions[i].firstFrame <= write.frame; ++i)
            {
                action = static_cast<long long>(i);
            }
            if (action < 0)
            {
                EXPECT_EQ(write.station, app::STATION::LOGO) << write.key << " at frame " << write.frame;
            }
            EXPECT_EQ(++writesPerActionAndKey[ActionAndKey(action, write.key)], 1)
                << write.key << " written again at frame " << write.frame << " after the action at frame "
                << (action < 0 ? 0 : actions[static_cast<std::size_t>(action)].firstFrame);
        }
    }
}

}  // namespace
