// Tag names that authored objects may carry.
#pragma once

namespace game
{

class TagDefine
{
public:
    static constexpr const char* SLICEABLE = "Sliceable";
    static constexpr const char* NOT_SLICEABLE = "NotSliceable";
};

}  // namespace game
