// NumberText: std::to_chars gives exact and shortest digits without the locale; the layout is ours.
#include "engine/core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine
{

namespace
{

// A float's exact value never needs more than 149 decimals (its smallest step is 2^-149) nor more than
// 39 digits before the point.
constexpr int EXACT_FLOAT_DECIMALS = 149;
// Beyond this many digits left of the first one, Shortest switches to an exponent.
constexpr int SHORTEST_FIXED_DIGITS = 9;
constexpr int SHORTEST_LOWEST_POINT = -3;

// The texts of the values that have no digits; false for every other value.
bool SpecialText(float _value, std::string& _out)
{
    if (std::isnan(_value))
    {
        _out = NumberText::NAN_TEXT;
        return true;
    }
    if (std::isinf(_value))
    {
        _out = _value > 0.0f ? NumberText::POSITIVE_INFINITY_TEXT : NumberText::NEGATIVE_INFINITY_TEXT;
        return true;
    }
    return false;
}

// Adds one to the decimal digit string at its last place, carrying leftwards; true when it grew a digit.
bool IncrementDigits(std::string& _digits)
{
    for (auto it = _digits.rbegin(); it != _digits.rend(); ++it)
    {
        if (*it != '9')
        {
            ++*it;
            return false;
        }
        *it = '0';
    }
    _digits.insert(_digits.begin(), '1');
    return true;
}

}  // namespace

std::string NumberText::Fixed(float _value, int _decimals)
{
    std::string text;
    if (SpecialText(_value, text))
    {
        return text;
    }
    const int decimals = std::clamp(_decimals, 0, MAX_DECIMALS);
    // Every float is exactly a double, and to_chars prints that double's exact expansion at this precision.
    std::array<char, 200> buffer{};
    const double magnitude = std::fabs(static_cast<double>(_value));
    const std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed,
                      EXACT_FLOAT_DECIMALS);
    const std::string exact(buffer.data(), written.ptr);
    const std::size_t point = exact.find('.');

    // Digits kept: the whole part and the first `decimals` decimals, as one string; the rest decides the
    // rounding. The exact expansion makes a '5' followed by anything a half or more: round up.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    std::size_t wholeDigits = point;
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5')
    {
        if (IncrementDigits(digits))
        {
            ++wholeDigits;
        }
    }
    if (std::signbit(_value))
    {
        text.push_back('-');
    }
    text.append(digits, 0, wholeDigits);
    if (decimals > 0)
    {
        text.push_back('.');
        text.append(digits, wholeDigits, std::string::npos);
    }
    return text;
}

std::string NumberText::Shortest(float _value)
{
    std::string text;
    if (SpecialText(_value, text))
    {
        return text;
    }
    // Scientific to_chars without a precision is the shortest round-trip form: "d.ddde+XX".
    std::array<char, 64> buffer{};
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       std::fabs(_value), std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
    {
        if (c != '.')
        {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    if (std::signbit(_value))
    {
        text.push_back('-');
    }
    // Where the point falls, counted in digits from the first one.
    const int point = exponent + 1;
    if (point > SHORTEST_FIXED_DIGITS || point < SHORTEST_LOWEST_POINT)
    {
        text.push_back(digits[0]);
        if (digits.size() > 1)
        {
            text.push_back('.');
            text.append(digits, 1, std::string::npos);
        }
        text += exponent < 0 ? "E-" : "E+";
        const std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2)
        {
            text.push_back('0');
        }
        text += power;
        return text;
    }
    if (point <= 0)
    {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
        return text;
    }
    const auto whole = static_cast<std::size_t>(point);
    if (digits.size() <= whole)
    {
        text += digits;
        text.append(whole - digits.size(), '0');
        return text;
    }
    text.append(digits, 0, whole);
    text.push_back('.');
    text.append(digits, whole, std::string::npos);
    return text;
}

}  // namespace engine
