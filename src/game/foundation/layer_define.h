// Physics layer numbers and the two layer masks the fruit step casts rays with.
#pragma once

#include <cstdint>

namespace game
{

class LayerDefine
{
public:
    static constexpr std::int32_t UI = 5;
    static constexpr std::int32_t FRUIT = 8;
    static constexpr std::int32_t POT = 9;
    static constexpr std::int32_t FRUIT_BOX = 10;
    static constexpr std::int32_t SWIPE_INPUT = 11;
    static constexpr std::int32_t STOP_FRUIT = 13;
    static constexpr std::int32_t LAYER_MASK_FRUIT = 1 << FRUIT;
    static constexpr std::int32_t LAYER_MASK_SWIPE_INPUT = 1 << SWIPE_INPUT;
};

}  // namespace game
