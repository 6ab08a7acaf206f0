// The 9:16 letterbox and the mapping of window points onto the game screen: corners, bars, high DPI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/platform/window_letterbox.h"

namespace
{

// One window and drawable size, a point in one space and where it should land in the other (none:
// it lands nowhere).
struct Case
{
    const char* name;
    int windowWidth;
    int windowHeight;
    // The window is measured in points and the drawable in pixels. Their ratio is the DPI scale:
    // 360 points over 720 pixels is 2 pixels per point.
    int drawableWidth;
    int drawableHeight;
    // A window point or a game screen position, depending on the mapping under test; the expected
    // value is in the other space.
    engine::Vector2 from;
    std::optional<engine::Vector2> expected;
};

// Taking the array by reference lets N be deduced, and the member pointer lets one loop check both
// directions of the mapping.
template <std::size_t N>
void ExpectMapped(const Case (&_cases)[N],
                  std::optional<engine::Vector2> (engine::WindowLetterbox::*_map)(engine::Vector2) const)
{
    for (const Case& c : _cases)
    {
        SCOPED_TRACE(c.name);
        engine::WindowLetterbox letterbox;
        // The mapping depends on the viewport fitted to these sizes, so they must be set before a
        // point is mapped.
        letterbox.Resize(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        const std::optional<engine::Vector2> mapped = (letterbox.*_map)(c.from);
        // On a mismatch this leaves the helper and skips the remaining rows. Past it both sides
        // hold a value or neither does, so testing one is enough before reading both.
        ASSERT_EQ(mapped.has_value(), c.expected.has_value());
        if (mapped)
        {
            EXPECT_FLOAT_EQ(mapped->x, c.expected->x);
            EXPECT_FLOAT_EQ(mapped->y, c.expected->y);
        }
    }
}

// Viewports are compared as text so that a failure prints both in full, such as "656,0 608x1080".
std::string Describe(const engine::Viewport& _viewport)
{
    return std::to_string(_viewport.x) + "," + std::to_string(_viewport.y) + " " +
           std::to_string(_viewport.width) + "x" + std::to_string(_viewport.height);
}

TEST(WindowLetterbox, FitsTheLargestCentredPortraitViewport)
{
    struct Case
    {
        int width;
        int height;
        engine::Viewport expected;
    };
    // In the landscape row the full height of 1080 allows 1080 * 9 / 16 = 607.5 columns, rounded
    // to 608, and the bars share the rest: (1920 - 608) / 2 = 656. With 721 columns the spare one
    // halves to 0, so the viewport stays at the left. Both sides are at least 1, even for a window
    // of no size.
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},  // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920}},
        {1280, 1280, {280, 0, 720, 1280}},  // square: bars left and right
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: 607.5 wide rounds to 608
        {720, 1600, {0, 160, 720, 1280}},   // taller: bars above and below
        {721, 1280, {0, 0, 720, 1280}},     // one spare column goes to the right
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},  // minimised
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(Describe(engine::WindowLetterbox::Fit(c.width, c.height)), Describe(c.expected));
    }
}

// A mouse position names a whole window point, and the mapping uses its centre. At one pixel per
// point (0, 0) becomes (0.5, 0.5) from the top, which is y 1279.5 from the bottom. At 2x the
// centre is (1, 1) in pixels, hence 1279.
TEST(WindowLetterbox, MapsMousePointsToScreenPixelsFromTheViewportsBottomLeft)
{
    // In the 1280 square the viewport covers pixels 280 to 1000. Point 999 gives 999.5 - 280 =
    // 719.5, the last column, while 1000 gives 720.5, past the width of 720, so it lands nowhere.
    // Point 279 falls just short on the other side.
    const Case cases[] = {
        {"top-left corner", 720, 1280, 720, 1280, {0, 0}, engine::Vector2(0.5f, 1279.5f)},
        {"bottom-right corner", 720, 1280, 720, 1280, {719, 1279}, engine::Vector2(719.5f, 0.5f)},
        {"y flips", 720, 1280, 720, 1280, {360, 1020}, engine::Vector2(360.5f, 259.5f)},
        {"2x DPI top-left", 360, 640, 720, 1280, {0, 0}, engine::Vector2(1.0f, 1279.0f)},
        {"2x DPI bottom-right", 360, 640, 720, 1280, {359, 639}, engine::Vector2(719.0f, 1.0f)},
        {"side bars: viewport's left column",
         1280,
         1280,
         1280,
         1280,
         {280, 0},
         engine::Vector2(0.5f, 1279.5f)},
        {"side bars: viewport's right column",
         1280,
         1280,
         1280,
         1280,
         {999, 640},
         engine::Vector2(719.5f, 639.5f)},
        {"side bars: on the left bar", 1280, 1280, 1280, 1280, {279, 640}, std::nullopt},
        {"side bars: on the right bar", 1280, 1280, 1280, 1280, {1000, 640}, std::nullopt},
        {"top bar: last row of it", 720, 1600, 720, 1600, {0, 159}, std::nullopt},
        {"top bar: first game row", 720, 1600, 720, 1600, {0, 160}, engine::Vector2(0.5f, 1279.5f)},
        {"bottom bar: last game row", 720, 1600, 720, 1600, {0, 1439}, engine::Vector2(0.5f, 0.5f)},
        {"bottom bar: first row of it", 720, 1600, 720, 1600, {0, 1440}, std::nullopt},
        {"2x DPI with side bars", 640, 640, 1280, 1280, {140, 0}, engine::Vector2(1.0f, 1279.0f)},
        {"outside the window", 720, 1280, 720, 1280, {-5, 100}, std::nullopt},
    };
    ExpectMapped(cases, &engine::WindowLetterbox::WindowPointToScreen);
}

// For a drag that leaves the game area the clamped form still gives a position, so it returns a
// plain vector instead of an optional.
TEST(WindowLetterbox, ClampedMappingPullsPointsOntoTheViewportEdge)
{
    engine::WindowLetterbox letterbox;
    letterbox.Resize(1280, 1280, 1280, 1280);
    struct Case
    {
        engine::Vector2 point;
        engine::Vector2 expected;
    };
    // On the right bar 1279.5 - 280 = 999.5 is pulled back to 720, the outer edge itself and not
    // the last column's centre at 719.5. Each axis is clamped by itself, so y keeps its 639.5.
    const Case cases[] = {
        {{0, 640}, {0.0f, 639.5f}},       // left bar
        {{1279, 640}, {720.0f, 639.5f}},  // right bar
        {{-50, -50}, {0.0f, 1280.0f}},    // beyond the window's top-left, mouse captured
        {{2000, 5000}, {720.0f, 0.0f}},   // beyond its bottom-right
        {{500, 100}, {220.5f, 1179.5f}},  // inside: unchanged
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        const engine::Vector2 screen = letterbox.WindowPointToScreenClamped(c.point);
        EXPECT_FLOAT_EQ(screen.x, c.expected.x);
        EXPECT_FLOAT_EQ(screen.y, c.expected.y);
    }
}

// Finger positions are fractions of the window with no half-point shift, unlike mouse points, so
// the edges of the viewport can be hit exactly and must count as inside.
TEST(WindowLetterbox, MapsNormalisedFingerPositionsIncludingTheEdges)
{
    engine::WindowLetterbox letterbox;
    letterbox.Resize(640, 640, 1280, 1280);
    struct Case
    {
        engine::Vector2 normalised;
        std::optional<engine::Vector2> expected;
    };
    // 0.21875 * 1280 = 280 and 0.78125 * 1280 = 1000 are the viewport's sides. Both fractions are
    // exact in binary, so these rows test the boundary itself and not a rounded neighbour. 0.1
    // gives 128, well inside the left bar.
    const Case cases[] = {
        {{0.5f, 0.5f}, engine::Vector2(360.0f, 640.0f)},
        {{0.21875f, 0.0f}, engine::Vector2(0.0f, 1280.0f)},  // the viewport's top-left corner
        {{0.78125f, 1.0f}, engine::Vector2(720.0f, 0.0f)},   // its bottom-right corner
        {{0.1f, 0.5f}, std::nullopt},                        // the left bar
        {{0.9f, 0.5f}, std::nullopt},                        // the right bar
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.normalised.x) + "," + std::to_string(c.normalised.y));
        const std::optional<engine::Vector2> screen = letterbox.NormalisedPointToScreen(c.normalised);
        ASSERT_EQ(screen.has_value(), c.expected.has_value());
        if (screen)
        {
            EXPECT_FLOAT_EQ(screen->x, c.expected->x);
            EXPECT_FLOAT_EQ(screen->y, c.expected->y);
        }
    }
    // x works out as 0 - 280 and is pulled up to 0; y is half of 1280 and stays.
    const engine::Vector2 clamped = letterbox.NormalisedPointToScreenClamped({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);
    EXPECT_FLOAT_EQ(clamped.y, 640.0f);
}

// The reverse mapping picks the whole window point that contains the position. y 259.5 from the
// bottom is 1020.5 from the top, so the point is 1020, whose centre maps back to 259.5.
TEST(WindowLetterbox, ScreenPositionsGoBackToTheWindowPointThatLandsOnThem)
{
    // The far edges need care: screen x 720 lies at pixel 280 + 720 = 1000, which belongs to the
    // right bar, so the answer is held at 999. A position truly outside, such as x -1 or y 1280.5,
    // gets no point at all.
    const Case cases[] = {
        {"y flips", 720, 1280, 720, 1280, {360.5f, 259.5f}, engine::Vector2(360, 1020)},
        {"top-left corner", 720, 1280, 720, 1280, {0.0f, 1280.0f}, engine::Vector2(0, 0)},
        {"bottom-right corner", 720, 1280, 720, 1280, {720.0f, 0.0f}, engine::Vector2(719, 1279)},
        {"side bars: past the left bar", 1280, 1280, 1280, 1280, {0.0f, 640.0f}, engine::Vector2(280, 640)},
        {"side bars: before the right bar",
         1280,
         1280,
         1280,
         1280,
         {720.0f, 0.5f},
         engine::Vector2(999, 1279)},
        {"top and bottom bars", 720, 1600, 720, 1600, {10.5f, 0.5f}, engine::Vector2(10, 1439)},
        {"2x DPI", 360, 640, 720, 1280, {719.0f, 1.0f}, engine::Vector2(359, 639)},
        {"2x DPI with side bars", 640, 640, 1280, 1280, {1.0f, 1279.0f}, engine::Vector2(140, 0)},
        {"left of the game screen", 1280, 1280, 1280, 1280, {-1.0f, 640.0f}, std::nullopt},
        {"above the game screen", 720, 1600, 720, 1600, {10.0f, 1280.5f}, std::nullopt},
    };
    ExpectMapped(cases, &engine::WindowLetterbox::ScreenToWindowPoint);
}

TEST(WindowLetterbox, AMouseOnTheWindowPointFoundForAScreenPositionLandsBesideIt)
{
    // Across the whole game screen, edges included: the mouse put on the point found lands on the game
    // within one window point of where it was aimed.
    struct Case
    {
        int windowWidth;
        int windowHeight;
        int drawableWidth;
        int drawableHeight;
    };
    // The sizes cover no bars, side bars, bars above and below, and a 2x scale with and without
    // bars. In 1000x900 the ideal width of 506.25 is rounded to 506, so the viewport is not
    // exactly 9:16.
    const Case cases[] = {{720, 1280, 720, 1280}, {1280, 1280, 1280, 1280}, {720, 1600, 720, 1600},
                          {360, 640, 720, 1280},  {640, 640, 1280, 1280},   {1000, 900, 1000, 900}};
    for (const Case& c : cases)
    {
        engine::WindowLetterbox letterbox;
        letterbox.Resize(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        const engine::Viewport& viewport = letterbox.GameViewport();
        // Pixels per window point, used as the tolerance below: 1 for equal sizes, 2 for 360
        // points over 720 pixels.
        const float pointWidth = static_cast<float>(c.drawableWidth) / static_cast<float>(c.windowWidth);
        const float pointHeight = static_cast<float>(c.drawableHeight) / static_cast<float>(c.windowHeight);
        // Both ends are included because the edges are where a rounded point could slip onto a
        // bar; 0.013 and 0.77 fall between pixel centres.
        for (float u : {0.0f, 0.013f, 0.25f, 0.5f, 0.77f, 1.0f})
        {
            for (float v : {0.0f, 0.002f, 0.4f, 0.5f, 0.999f, 1.0f})
            {
                const engine::Vector2 aimed(u * static_cast<float>(viewport.width),
                                            v * static_cast<float>(viewport.height));
                SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                             std::to_string(aimed.x) + "," + std::to_string(aimed.y));
                const std::optional<engine::Vector2> point = letterbox.ScreenToWindowPoint(aimed);
                ASSERT_TRUE(point.has_value());
                // Going back gives the centre of the point found, not the position aimed at.
                // Aiming at x 720 without bars finds point 719, which lands at 719.5; at 2x it
                // finds 359, which lands at 719.
                const std::optional<engine::Vector2> landed = letterbox.WindowPointToScreen(*point);
                ASSERT_TRUE(landed.has_value());
                // The two axes are checked apart, each against its own scale.
                EXPECT_LE(std::fabs(landed->x - aimed.x), pointWidth);
                EXPECT_LE(std::fabs(landed->y - aimed.y), pointHeight);
            }
        }
    }
}

}  // namespace
