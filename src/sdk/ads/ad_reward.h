// AdReward: what a rewarded video grants when it has been watched to the end.
#pragma once

#include <string>

namespace sdk
{

struct AdReward
{
    std::string label;
    int amount = 0;
};

}  // namespace sdk
