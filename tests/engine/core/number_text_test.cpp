// Number texts of the log lines: fixed decimals on the exact value with halves away from zero, the
// shortest round-trip text of a float, and the texts of the special values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/number_text.h"

namespace
{

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

TEST(NumberText, FixedDecimalsRoundTheExactValueWithHalvesAwayFromZero)
{
    struct Case
    {
        float value;
        int decimals;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1.15f, 3, "1.150"},  // 1.14999997...: the exact value is just under, three decimals still show .150
        {0.05f, 3, "0.050"},
        {1.2f, 1, "1.2"},
        {0.0625f, 3, "0.063"},  // an exact half at the fourth decimal goes up
        {0.0625f, 2, "0.06"},
        {0.5f, 0, "1"},
        {1.5f, 0, "2"},
        {2.5f, 0, "3"},  // away from zero, not to even
        {-1.25f, 1, "-1.3"},
        {0.9995f, 3, "0.999"},   // the float is 0.99949997...: below the half, whatever seven digits say
        {9.9996f, 3, "10.000"},  // the carry runs into a new whole digit
        {123.0f, 0, "123"},
        {0.0f, 3, "0.000"},
        {-0.0f, 3, "-0.000"},
        {1.0e-45f, 3, "0.000"},
        {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
        {0.1f, 12, "0.100000001490"},
        {2.5f, -4, "3"},  // decimals below 0 mean none
        {NOT_A_NUMBER, 3, "NaN"},
        {INF, 3, "Infinity"},
        {-INF, 3, "-Infinity"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(engine::NumberText::Fixed(c.value, c.decimals), c.text);
    }
    EXPECT_EQ(engine::NumberText::Fixed(1.0f, 1000).size(), 2u + engine::NumberText::MAX_DECIMALS);
}

TEST(NumberText, ShortestIsTheFewestDigitsThatReadBackAsTheSameFloat)
{
    struct Case
    {
        float value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1.2f, "1.2"},
        {200.0f, "200"},
        {1.15f, "1.15"},
        {0.05f, "0.05"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456790"},  // nine digits before the point still print in full
        {1.0e9f, "1E+09"},
        {1.0e10f, "1E+10"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {NOT_A_NUMBER, "NaN"},
        {-NOT_A_NUMBER, "NaN"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::NumberText::Shortest(c.value), c.text);
    }
}

TEST(NumberText, ShortestReadsBackExactlyAcrossTheWholeFloatRange)
{
    // Every 65521st bit pattern: all exponents, both signs, denormals.
    int checked = 0;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 65521)
    {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value))
        {
            continue;
        }
        const std::string text = engine::NumberText::Shortest(value);
        const float back = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
        ++checked;
    }
    EXPECT_GT(checked, 60000);
}

TEST(NumberText, SizeLogLineReadsAsThePipingStepsWriteIt)
{
    const float ordered = 1.2f;
    const float made = 1.15f;
    const float diff = std::fabs(ordered - made);
    const float score = 300.0f - 100.0f;
    const std::string line =
        "Dough " + std::to_string(0) + " OrderSize:" + engine::NumberText::Shortest(ordered) +
        " MakingSize:" + engine::NumberText::Fixed(made, 3) + " Diff:" + engine::NumberText::Fixed(diff, 3) +
        " Score:" + engine::NumberText::Shortest(score);
    EXPECT_EQ(line, "Dough 0 OrderSize:1.2 MakingSize:1.150 Diff:0.050 Score:200");
}

}  // namespace
