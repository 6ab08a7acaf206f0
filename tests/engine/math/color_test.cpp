// Colour maths and the hex text format used by content files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/color_utility.h"
#include "math_test_helpers.h"

namespace
{

using engine::Color;
using engine::Color32;
using engine::ColorUtility;

// Checks colours in three forms: float channels in Color, bytes in Color32 and hex text through
// ColorUtility. Arithmetic and blending come first, then the float-to-byte conversion with its
// clamping and rounding, and then parsing and formatting, which end in a round trip from text to
// Color and back. Arithmetic inputs are fractions such as 0.25 and 0.125 that binary floats hold
// exactly, so rounding plays no part in those results.
TEST(Color, ArithmeticActsPerChannel)
{
    const Color a{0.5f, 0.25f, 1.0f, 0.75f};
    const Color b{0.25f, 0.5f, 0.125f, 0.5f};
    // Arithmetic does not clamp: blue gives 1 + 0.125 = 1.125 here, and green gives 0.25 - 0.5 =
    // -0.25 in the subtraction below. Values are limited only when they become bytes.
    EXPECT_EQ(a + b, Color(0.75f, 0.75f, 1.125f, 1.25f));
    EXPECT_EQ(a - b, Color(0.25f, -0.25f, 0.875f, 0.25f));
    EXPECT_EQ(a * b, Color(0.125f, 0.125f, 0.125f, 0.375f));
    EXPECT_EQ(a * 2.0f, Color(1.0f, 0.5f, 2.0f, 1.5f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.375f));
    // The three-argument constructor fills alpha with 1, so these two differ in alpha alone, 0.75
    // against 1.
    EXPECT_NE(a, Color(0.5f, 0.25f, 1.0f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::White() * Color::Gray(), Color::Gray());
}

TEST(Color, LerpBlendsAllChannelsWithClampedT)
{
    const Color from = Color::Clear();
    const Color to = Color::White();
    // Clear is zero and White is one in all four channels, so each blended channel equals t
    // itself.
    EXPECT_EQ(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 0.5f), Color(0.5f, 0.0f, 0.5f, 1.0f));
}

TEST(Color32, ConvertsFromColorByClampingAndRoundingToNearest)
{
    struct Case
    {
        float channel;
        std::uint8_t expected;
    };
    // Each row is clamped to 0..1, multiplied by 255 and rounded to the nearest byte. For example
    // 0.498 * 255 is 126.99, which gives 127 where cutting off the fraction would give 126. NaN
    // needs its own rule, because converting it to an integer is undefined in C++; it becomes 0.
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},  // 127.5 rounds up
        {0.498f, 127},
        {0.7f / 255.0f, 1},
        {0.3f / 255.0f, 0},
        {254.4f / 255.0f, 254},
        {254.6f / 255.0f, 255},
        {-0.5f, 0},
        {1.5f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channel);
        // The same value goes into all four channels, so alpha is held to the same rule as the
        // colours.
        EXPECT_EQ(Color32(Color(c.channel, c.channel, c.channel, c.channel)),
                  Color32(c.expected, c.expected, c.expected, c.expected));
    }
    // Channels stay in their own slots.
    EXPECT_EQ(Color32(Color(1.0f, 0.0f, 0.2f, 0.6f)), Color32(255, 0, 51, 153));
}

TEST(Color32, EveryByteSurvivesARoundTripThroughColor)
{
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int value = 0; value <= 255; ++value)
    {
        const auto byte = static_cast<std::uint8_t>(value);
        // Green runs down while red runs up, and as 255 is odd the two never meet, so swapping
        // them would show for any value.
        const Color32 original{byte, static_cast<std::uint8_t>(255 - value), byte, 17};
        const Color widened = original;
        EXPECT_NEAR(widened.r, value / 255.0f, 1e-7f);
        EXPECT_EQ(Color32(widened), original) << "value " << value;
    }
}

TEST(ColorUtility, ParsesSixDigitHexInEitherCase)
{
    struct Case
    {
        std::string_view text;
        Color32 expected;
    };
    // The rows cover upper, lower and mixed case, and the last one uses the ends of the digit
    // ranges: 0, 9, a, f, A and F.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}},      {"#ff8000", {255, 128, 0, 255}},
        {"#000000", {0, 0, 0, 255}},          {"#FFFFFF", {255, 255, 255, 255}},
        {"#1a2B3c", {0x1A, 0x2B, 0x3C, 255}}, {"#09afAF", {0x09, 0xAF, 0xAF, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Starts from values that no row expects, alpha included, so success must have written all
        // four channels.
        Color parsed{0.25f, 0.5f, 0.75f, 0.125f};
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, parsed));
        EXPECT_EQ(parsed, Color(c.expected));
        EXPECT_EQ(parsed.a, 1.0f);
    }
}

TEST(ColorUtility, RejectsAnythingElseWithoutTouchingOutput)
{
    // The one accepted form is a hash and six hex digits, seven characters in all. Several rows
    // have the right length but hold a sign, a space or an 0x prefix, which general number parsers
    // often accept. The embedded NUL row passes its length, as the text would otherwise end at the
    // NUL. Some literals are split so that an escape does not swallow the digits after it.
    const std::string_view cases[] = {
        "",
        "#",
        "FF8000",
        "#FFF",
        "#FF800",
        "#FF80000",
        "#FF8000FF",
        " #FF8000",
        "#FF8000 ",
        "#GG0000",
        "#12345z",
        "##12345",
        "#-12345",
        "#+12345",
        "#0x1234",
        "#12 456",
        "#12345g",
        "AFF8000",
        " FF8000",
        "red",
        "#FF8000\n",
        "FF8000#",
        "0xFF8000",
        "#ff80 0",
        std::string_view("#12\0"
                         "456",
                         7),  // embedded NUL
        "#\xFF"
        "80000",  // high-bit byte
        "#\xC0"
        "\x80"
        "0000",
    };
    // A failed parse must leave the output alone, so a caller can load a default first and keep it
    // on failure.
    const Color sentinel{0.25f, 0.5f, 0.75f, 0.125f};
    for (const std::string_view text : cases)
    {
        SCOPED_TRACE(std::string(text));
        Color out = sentinel;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, out));
        EXPECT_EQ(out, sentinel);
    }
}

TEST(ColorUtility, FormatsUpperCaseHexWithoutHashOrAlpha)
{
    struct Case
    {
        Color color;
        const char* expected;
    };
    // Formatting clamps and rounds as the byte conversion does: 0.5 becomes 128, or 80 in hex, 2
    // becomes FF, -1 becomes 00 and 0.2 becomes 51, or 33. Alpha has no effect on the text.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f}, "FF8000"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "000000"},
        {{2.0f, -1.0f, 0.2f, 0.3f}, "FF0033"},
        {{0x1A / 255.0f, 0x2B / 255.0f, 0x3C / 255.0f}, "1A2B3C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.color), c.expected);
    }

    for (const char* text : {"#00ff7f", "#ABCDEF", "#123456"})
    {
        SCOPED_TRACE(text);
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(text, parsed));
        // Skips the hash, which the parser demands and the formatter leaves out.
        std::string upper(text + 1);
        for (char& ch : upper)
        {
            // The cast comes first because std::toupper is undefined for negative values other
            // than EOF, and a plain char may be negative.
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(parsed), upper);
    }
}

}  // namespace
