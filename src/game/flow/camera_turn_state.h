// The phases of the camera move between stations.
#pragma once

#include <cstdint>

namespace game
{

enum class CAMERA_TURN_STATE : std::int32_t
{
    NONE = 0,
    RETURN_FIRLD_OF_VIEW = 1,
    TURN = 2,
    SET_FIELD_OF_VIEW = 3,
};

}  // namespace game
