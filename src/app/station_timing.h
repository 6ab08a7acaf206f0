// StationTiming: frame times split by the shop's station or screen that was up in each frame, for the
// per-station lines of --report-timing with --autoplay. The station is read from the game's own state
// (the stage and the story screen), never from the bot, so the split holds for any player.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "frame_histogram.h"

namespace app
{

enum class STATION
{
    LOGO,     // before the shop: the logo scene
    COUNTER,  // the customer at the counter, the order screen, the next customer walking in
    COLOR,
    DOUGH,  // piping the shells
    OVEN,
    FRUIT,
    FILLING,  // piping the cream
    BOX,
    RESULT,  // delivery, result, reward and bonus screens
    STORY,   // the repayment story's chats and stages
};

class StationTiming
{
public:
    static constexpr std::size_t STATION_COUNT = static_cast<std::size_t>(STATION::STORY) + 1;

    // The station the game shows now.
    static STATION CurrentStation();
    // Its name in the printed lines, e.g. "fruit".
    static std::string_view StationName(STATION _station);

    void FramePresented(STATION _station, std::chrono::nanoseconds _work);
    const FrameHistogram& Of(STATION _station) const
    {
        return m_Stations[static_cast<std::size_t>(_station)];
    }

    // One line per station with frames, in the order of the stations:
    //   station fruit frame median A ms, p99 B ms over N frames
    void Print(std::FILE* _out) const;

private:
    std::array<FrameHistogram, STATION_COUNT> m_Stations;
};

}  // namespace app
