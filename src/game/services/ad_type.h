// AD_TYPE: the kind of advertisement, carried by the ad click and display events to analytics.
#pragma once

namespace game
{

enum class AD_TYPE : int
{
    // Not used by the game.
    BANNER = 0,
    // Full-screen video without reward.
    INTERSTITIAL = 1,
    // Rewarded video.
    REWARD = 2,
};

}  // namespace game
