// Which station a frame belongs to, and the per-station frame time lines.
#include "station_timing.h"

#include "game/flow/stage_manager.h"
#include "game/progress/repayment_ui.h"

namespace app
{

// Sorts frame times by what the player was looking at and prints a median and 99th percentile for
// each group. CurrentStation reads the stage and story singletons, and its result comes back
// through FramePresented, which files the time in the histogram at the enum's index. Because the
// station is passed in, a frame counts under whatever the caller sampled, even if the game has
// moved on since. Print then walks the histograms in enum order.
STATION StationTiming::CurrentStation()
{
    // Tested before the story, so without a stage the answer is LOGO even if the story screen is
    // up.
    const game::StageManager* stage = game::StageManager::Instance;
    if (stage == nullptr)
    {
        return STATION::LOGO;
    }
    // The story plays at the counter, over the stage that waits for it.
    if (game::RepaymentUI::Instance != nullptr && game::RepaymentUI::Instance->IsShown())
    {
        return STATION::STORY;
    }
    // There is no default case: a state added to the enum but not here ends up as COUNTER.
    switch (stage->State)
    {
        case game::STAGE_STATE::MAKE_COLOR:
            return STATION::COLOR;
        case game::STAGE_STATE::SQUEEZE_DOUGH:
            return STATION::DOUGH;
        case game::STAGE_STATE::OVEN_IN:
            return STATION::OVEN;
        case game::STAGE_STATE::CHOOSE_FRUIT:
            return STATION::FRUIT;
        case game::STAGE_STATE::SQUEEZE_FILLING:
            return STATION::FILLING;
        case game::STAGE_STATE::BOX_MACARON:
            return STATION::BOX;
        case game::STAGE_STATE::RESULT:
            return STATION::RESULT;
        case game::STAGE_STATE::INIT:
        case game::STAGE_STATE::TAKE_ORDER:
        case game::STAGE_STATE::NEXT_WAIT:
            break;
    }
    return STATION::COUNTER;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view StationTiming::StationName(STATION _station)
{
    switch (_station)
    {
        case STATION::LOGO:
            return "logo";
        case STATION::COUNTER:
            return "counter";
        case STATION::COLOR:
            return "color";
        case STATION::DOUGH:
            return "dough";
        case STATION::OVEN:
            return "oven";
        case STATION::FRUIT:
            return "fruit";
        case STATION::FILLING:
            return "filling";
        case STATION::BOX:
            return "box";
        case STATION::RESULT:
            return "result";
        case STATION::STORY:
            return "story";
    }
    return "unknown";
}

void StationTiming::FramePresented(STATION _station, std::chrono::nanoseconds _work)
{
    // The index is not range-checked, so _station must be a listed enumerator. STATION_COUNT is
    // derived from STORY, which therefore has to stay last in the enum.
    m_Stations[static_cast<std::size_t>(_station)].Add(_work);
}

void StationTiming::Print(std::FILE* _out) const
{
    for (std::size_t i = 0; i < STATION_COUNT; ++i)
    {
        const FrameHistogram& frames = m_Stations[i];
        // Skipped before any percentile is asked of an empty histogram.
        if (frames.Count() == 0)
        {
            continue;
        }
        const std::string_view name = StationName(static_cast<STATION>(i));
        // A string_view need not end in a zero byte, so the name is printed with an explicit
        // length, which printf expects as an int.
        std::fprintf(_out, "station %.*s frame median %.3f ms, p99 %.3f ms over %lld frames\n",
                     static_cast<int>(name.size()), name.data(), frames.PercentileMs(50.0),
                     frames.PercentileMs(99.0), static_cast<long long>(frames.Count()));
    }
}

}  // namespace app
