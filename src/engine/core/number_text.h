// NumberText: the texts numbers take in the game's log lines, the same everywhere. Fixed decimals work on
// the float's exact value, halves rounding away from zero ("F3": 1.15f -> "1.150", 0.0625f -> "0.063");
// Shortest is the shortest text that reads back as the same 32-bit float, in fixed notation unless the
// point sits more than 9 digits right or 4 left of the first digit ("1.2", "200", "1E+10", "1E-05").
// Not-a-number is "NaN", the infinities "Infinity" and "-Infinity". A set sign bit always shows, so
// negative zero reads "-0". Texts never depend on the locale.
#pragma once

#include <string>
#include <string_view>

namespace engine
{

class NumberText
{
public:
    static constexpr std::string_view NAN_TEXT = "NaN";
    static constexpr std::string_view POSITIVE_INFINITY_TEXT = "Infinity";
    static constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-Infinity";
    static constexpr int MAX_DECIMALS = 99;

    // _decimals is clamped to 0..MAX_DECIMALS.
    static std::string Fixed(float _value, int _decimals);
    static std::string Shortest(float _value);
};

}  // namespace engine
