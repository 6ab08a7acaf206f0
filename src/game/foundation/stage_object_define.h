// The static colour tables: dough colours by portions of red, yellow and blue, and the cream
// colour each fruit takes away.
#pragma once

#include <array>
#include <cstdint>

#include "game/foundation/filling_color_data.h"

namespace game
{

class StageObjectDefine
{
public:
    static constexpr std::array<const char*, 6> FILLING_MATERIAL_NAME_LIST = {"Apricot", "Cherry", "Choco",
                                                                              "Lemon",   "Orange", "Strawberry"};
    static constexpr std::array<std::int32_t, 6> FILLING_MATERIAL_ORDER_LIST = {0, 1, 2, 3, 4, 5};

    static constexpr std::array<FillingColorData, 6> FILLING_COLOR_TABLE = {{
        {FRUIT_TYPE::APRICOT, 4, 16, 32},
        {FRUIT_TYPE::CHERRY, 8, 32, 16},
        {FRUIT_TYPE::CHOCO, 24, 40, 48},
        {FRUIT_TYPE::LEMON, 2, 2, 32},
        {FRUIT_TYPE::ORANGE, 4, 24, 40},
        {FRUIT_TYPE::STRAWBERRY, 4, 32, 32},
    }};

    // Indexed [red][yellow][blue]: note the order differs from ColorParam's fields.
    using DoughColorTable = std::array<std::array<std::array<const char*, 3>, 3>, 3>;
    static constexpr DoughColorTable DOUGH_COLOR_TABLE = {{
        {{{"#fff8dd", "#93ceff", "#408ffe"}, {"#fff89d", "#92e5c2", "#40a6b9"}, {"#ffdc39", "#a5d155", "#3c8b5d"}}},
        {{{"#ffa7ba", "#caa7fb", "#7272cc"}, {"#ffba7d", "#b2b7b3", "#4b7393"}, {"#fa8334", "#a68e56", "#37716c"}}},
        {{{"#f9639d", "#cf6ade", "#723ca4"}, {"#ff3f3f", "#a57592", "#253663"}, {"#c62607", "#7a4a3b", "#26282a"}}},
    }};
};

}  // namespace game
