// The per-station split of --report-timing: a whole order played by the bot passes through every
// station in the order a player meets them, read from the game's state frame by frame, and the story
// at the counter counts as its own screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "game/progress/save_data_manager.h"
#include "shop_world.h"
#include "station_timing.h"

namespace
{

using app::STATION;

// The stations a run showed, each run of equal frames once, and every frame recorded.
struct StationWorld : scenario_test::ShopWorld
{
    app::AutoplayBot bot{world, driver, app::BOT_SKILL::PERFECT, 3};
    std::vector<STATION> visited;
    app::StationTiming timing;
    long long frames = 0;

    // The record goes into the store before Open(), so the launch already finds it there. Passing
    // null leaves the store empty, which is a fresh install.
    explicit StationWorld(const game::AcquiredData* _progress = nullptr)
    {
        if (_progress != nullptr)
        {
            game::SaveDataManager::Instance().SetAcquiredData(_progress->ToJson());
        }
        // The runner advances the world itself and samples once per frame. It captures this, which
        // holds because ShopWorld cannot be copied.
        driver.SetFrameRunner(
            [this]
            {
                world.Frame();
                ++frames;
                // Read after world.Frame(), so the station is the one the frame left the game in.
                const STATION station = app::StationTiming::CurrentStation();
                // The duration is arbitrary: the order test checks only how many frames were
                // recorded.
                timing.FramePresented(station, std::chrono::microseconds(100));
                // Only a change of station is added, so logo, logo, counter, counter becomes logo,
                // counter. A later return to a station is a new entry.
                if (visited.empty() || visited.back() != station)
                {
                    visited.push_back(station);
                }
            });
        Open();
        app::AutoplayStations::Register(bot);
    }
};

// Compared as text so that a failure prints station names rather than enum values.
std::string Names(const std::vector<STATION>& _stations)
{
    std::string names;
    for (const STATION station : _stations)
    {
        names += std::string(app::StationTiming::StationName(station)) + " ";
    }
    return names;
}

TEST(StationTiming, AnOrderPassesThroughEveryStationInTurn)
{
    // Two plays with the first debt still at step 0 make the partner due before the next order.
    const game::AcquiredData partnerDue = scenario_test::Progress(2, 0, 0, 0, 0);
    struct Case
    {
        const char* name;
        const game::AcquiredData* progress;
        std::vector<STATION> expected;
    };
    const std::vector<STATION> order = {STATION::COLOR,   STATION::DOUGH, STATION::OVEN,  STATION::FRUIT,
                                        STATION::FILLING, STATION::BOX,   STATION::RESULT};
    std::vector<STATION> plain = {STATION::LOGO, STATION::COUNTER};
    plain.insert(plain.end(), order.begin(), order.end());
    // The counter appears twice: the partner walks up and talks, then leaves, and the ordinary
    // customer arrives.
    std::vector<STATION> story = {STATION::LOGO, STATION::COUNTER, STATION::STORY, STATION::COUNTER};
    story.insert(story.end(), order.begin(), order.end());
    const Case cases[] = {
        {"a fresh install's first order", nullptr, plain},
        {"the partner comes first and leaves", &partnerDue, story},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case; its destructor removes the save manager instance before the
        // next case installs its own.
        StationWorld shop(c.progress);
        ASSERT_TRUE(shop.bot.Play(1, {})) << shop.bot.Error();
        // After the result the next customer may already be walking in.
        std::vector<STATION> seen = shop.visited;
        // Drops at most one trailing counter. The plain case expects 9 stations, so a run of 10
        // ending at the counter is accepted and any other difference still fails.
        if (seen.size() == c.expected.size() + 1 && seen.back() == STATION::COUNTER)
        {
            seen.pop_back();
        }
        EXPECT_EQ(Names(seen), Names(c.expected));
        long long recorded = 0;
        for (std::size_t i = 0; i < app::StationTiming::STATION_COUNT; ++i)
        {
            recorded += shop.timing.Of(static_cast<STATION>(i)).Count();
        }
        // The counts of all stations add up to the frames run, so no frame was lost or counted
        // twice.
        EXPECT_EQ(recorded, shop.frames);
    }
}

TEST(StationTiming, PrintsALinePerStationWithFramesInStationOrder)
{
    app::StationTiming timing;
    // Fruit is recorded before the counter but printed after it, which shows that lines follow
    // station order. Stations without frames print nothing.
    timing.FramePresented(STATION::FRUIT, std::chrono::microseconds(2500));
    timing.FramePresented(STATION::COUNTER, std::chrono::microseconds(4000));
    timing.FramePresented(STATION::COUNTER, std::chrono::microseconds(4000));
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    timing.Print(out);
    // Closing the stream flushes it and settles text and size. The buffer is then copied before
    // free() releases it.
    std::fclose(out);
    const std::string printed(text, size);
    std::free(text);
    EXPECT_EQ(printed,
              "station counter frame median 4.000 ms, p99 4.000 ms over 2 frames\n"
              "station fruit frame median 2.500 ms, p99 2.500 ms over 1 frames\n");
}

}  // namespace
