// Colour gradients: keys sorted and clamped, linear blends between keys, the end keys held outside
// them, colour and alpha keys evaluated apart, and the fixed mode.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/math/gradient.h"
#include "math_test_helpers.h"

namespace
{

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

// Builds gradients from colour and alpha keys and checks what Evaluate returns at chosen times
// against colours worked out by hand. The keys and the mode are set through this helper, so a test
// names just what differs. The first test runs one table over several gradients, covering blends,
// held ends, clamped times and the fixed mode. The second reads the stored keys back to show that
// sorting and clamping happen on the keys themselves.
Gradient Make(std::vector<GradientColorKey> _colors, std::vector<GradientAlphaKey> _alphas,
              GradientMode _mode = GradientMode::BLEND)
{
    Gradient gradient;
    gradient.SetKeys(std::move(_colors), std::move(_alphas));
    gradient.SetMode(_mode);
    return gradient;
}

// Blended channels carry rounding error, so each may differ by a millionth. A NaN channel makes
// its comparison false and so counts as different.
bool Near(Color _a, Color _b)
{
    constexpr float TOLERANCE = 1e-6f;
    return std::fabs(_a.r - _b.r) <= TOLERANCE && std::fabs(_a.g - _b.g) <= TOLERANCE &&
           std::fabs(_a.b - _b.b) <= TOLERANCE && std::fabs(_a.a - _b.a) <= TOLERANCE;
}

TEST(Gradient, EvaluatesHandComputedColoursAlongTheKeys)
{
    const Color red = Color::Red();
    const Color green = Color::Green();
    const Color blue = Color::Blue();
    // Red to blue, opaque to clear.
    const Gradient redToBlue = Make({{red, 0.0f}, {blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Authored out of order; the alpha keys sit elsewhere than the colour keys.
    const Gradient threeStops =
        Make({{blue, 1.0f}, {red, 0.0f}, {green, 0.5f}}, {{0.0f, 0.25f}, {1.0f, 0.75f}});
    // Keys inside 0..1: the end keys hold beyond them.
    const Gradient inner = Make({{red, 0.2f}, {blue, 0.8f}}, {{0.5f, 0.4f}});
    // Times outside 0..1 are pulled onto the ends.
    const Gradient clampedTimes = Make({{red, -1.0f}, {blue, 2.0f}}, {{1.0f, 0.0f}});
    // In fixed mode nothing is blended; a time takes the value of the first key at or after it. At
    // 0.25 that is green from the key at 0.5, and alpha 0 from the key at 1. At time 0 the first
    // keys themselves apply, giving opaque red.
    const Gradient fixed =
        Make({{red, 0.0f}, {green, 0.5f}, {blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}, GradientMode::FIXED);
    // Setting empty key lists and never setting any must end in the same opaque white, so both
    // kinds are kept.
    const Gradient empty = Make({}, {});
    const Gradient fresh;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        std::string name;
        // A reference, so the gradients above must outlive the table; they do, as locals of the
        // same test.
        const Gradient& gradient;
        float time;
        Color expected;
    };
    // Colour and alpha are looked up separately. In threeStops at 0.1, colour is 0.1 / 0.5 = 0.2
    // of the way from red to green, or (0.8, 0.2, 0), while alpha holds its first key's 0 until
    // 0.25. At 0.5 colour sits on the green key and alpha is halfway between its keys, or 0.5. The
    // inner gradient has a single alpha key, so its 0.5 applies at any time.
    const std::vector<Case> cases = {
        {"a new gradient is opaque white", fresh, 0.3f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {"a quarter from red to blue", redToBlue, 0.25f, Color(0.75f, 0.0f, 0.25f, 0.75f)},
        {"the first key", redToBlue, 0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"the last key", redToBlue, 1.0f, Color(0.0f, 0.0f, 1.0f, 0.0f)},
        {"on the middle stop", threeStops, 0.5f, Color(0.0f, 1.0f, 0.0f, 0.5f)},
        {"between the middle and last stop", threeStops, 0.75f, Color(0.0f, 0.5f, 0.5f, 1.0f)},
        {"alpha held before its first key", threeStops, 0.1f, Color(0.8f, 0.2f, 0.0f, 0.0f)},
        {"before the first key", inner, 0.1f, Color(1.0f, 0.0f, 0.0f, 0.5f)},
        {"after the last key", inner, 0.9f, Color(0.0f, 0.0f, 1.0f, 0.5f)},
        {"halfway between inner keys", inner, 0.5f, Color(0.5f, 0.0f, 0.5f, 0.5f)},
        {"a time below 0", inner, -3.0f, Color(1.0f, 0.0f, 0.0f, 0.5f)},
        {"a time above 1", inner, 5.0f, Color(0.0f, 0.0f, 1.0f, 0.5f)},
        {"a time that is not a number reads as 0", redToBlue, nan, Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"key times clamped onto the ends", clampedTimes, 0.5f, Color(0.5f, 0.0f, 0.5f, 1.0f)},
        {"fixed: the start", fixed, 0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"fixed: the next key's colour", fixed, 0.25f, Color(0.0f, 1.0f, 0.0f, 0.0f)},
        {"fixed: on a key", fixed, 0.5f, Color(0.0f, 1.0f, 0.0f, 0.0f)},
        {"fixed: past a key", fixed, 0.6f, Color(0.0f, 0.0f, 1.0f, 0.0f)},
        {"no keys at all is opaque white", empty, 0.7f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        const Color got = c.gradient.Evaluate(c.time);
        // Near returns a bare bool, so the message has to print both colours for a failure to be
        // readable.
        EXPECT_TRUE(Near(got, c.expected)) << c.name << ": " << engine_test::Describe(got) << " instead of "
                                           << engine_test::Describe(c.expected);
    }
}

TEST(Gradient, KeysReadBackSortedWithTimesInsideZeroToOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The colour times 1.5, 0.25 and NaN are stored as 1, 0.25 and 0, which sorts them green, red,
    // blue. NaN has to be replaced before sorting, because it compares false with any number and
    // would break the ordering a sort relies on.
    const Gradient gradient = Make({{Color::Blue(), 1.5f}, {Color::Red(), 0.25f}, {Color::Green(), nan}},
                                   {{0.5f, 0.75f}, {0.0f, -0.5f}, {1.0f, 0.75f}});
    const std::vector<GradientColorKey>& colors = gradient.ColorKeys();
    // An ASSERT stops the test here on a wrong count, so the indexing below cannot run past the
    // end.
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].time, 0.0f);
    EXPECT_EQ(colors[0].color, Color::Green());
    EXPECT_EQ(colors[1].time, 0.25f);
    EXPECT_EQ(colors[2].time, 1.0f);
    EXPECT_EQ(colors[2].color, Color::Blue());

    // Keys at the same time keep their authored order, so the later one wins from that time on.
    const std::vector<GradientAlphaKey>& alphas = gradient.AlphaKeys();
    ASSERT_EQ(alphas.size(), 3u);
    // This key was written second with time -0.5; clamping moved it to 0 and sorting put it first.
    EXPECT_EQ(alphas[0].time, 0.0f);
    EXPECT_EQ(alphas[1].alpha, 0.5f);
    EXPECT_EQ(alphas[2].alpha, 1.0f);
    // On the shared time the later key's alpha of 1 applies. Before it, the blend heads for the
    // earlier key's 0.5: 0.375 is halfway from 0 to 0.75, which gives 0.25.
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.75f).a, 1.0f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.375f).a, 0.25f);
}

}  // namespace
