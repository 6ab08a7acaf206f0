// AdInfo: which advertisement a callback is about.
#pragma once

#include <string>

#include "sdk/ads/ad_format.h"

namespace sdk
{

struct AdInfo
{
    std::string adUnitId;
    AdFormat format = AdFormat::INTERSTITIAL;
    // The placement name passed to the show call; empty for load callbacks.
    std::string placement;
    // The network that filled the request.
    std::string networkName;
};

}  // namespace sdk
