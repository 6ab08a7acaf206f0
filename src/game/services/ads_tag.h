// AdsTag: the tags that name where in the game an advertisement was asked for. A tag goes to the SDK
// as the placement name, to the click and display events (and so to analytics) and back to the
// requester's callbacks.
#pragma once

namespace game
{

class AdsTag
{
public:
    // The result screen's next button.
    static constexpr const char* INTERSTITIAL_STAGE_CLEAR = "interstitial_stage_clear";
    // The undo button of the reward offers.
    static constexpr const char* REWARD_UNDO = "reward_reset_color";
    // The back button of the reward offers.
    static constexpr const char* REWARD_BACK_UNIT = "reward_back_unit";
    // The video button of the bonus window.
    static constexpr const char* REWARD_GET_BONUS = "reward_get_bonus";
};

}  // namespace game
