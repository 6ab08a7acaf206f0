// Rect hit testing: which edges count as inside and when two rects overlap.
#include <gtest/gtest.h>

#include "engine/math/rect.h"
#include "math_test_helpers.h"

namespace
{

using engine::Rect;
using engine::Vector2;

// Checks rectangles, built from a corner and a size, against points, against each other and
// against their own derived values. The first two tests run tables of named cases and pass each
// name to SCOPED_TRACE, so a failure reports its row. The tests share no state and can run in any
// order.
TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges)
{
    const Rect rect{1.0f, 2.0f, 3.0f, 4.0f};  // x 1..4, y 2..6
    struct Case
    {
        const char* name;
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {"bottom-left corner", {1.0f, 2.0f}, true},
        {"centre", {2.5f, 4.0f}, true},
        {"just inside top-right", {3.999f, 5.999f}, true},
        {"right edge", {4.0f, 3.0f}, false},
        {"top edge", {2.0f, 6.0f}, false},
        {"top-right corner", {4.0f, 6.0f}, false},
        {"left of left edge", {0.999f, 3.0f}, false},
        {"below bottom edge", {2.0f, 1.999f}, false},
        {"on left edge", {1.0f, 5.0f}, true},
        {"on bottom edge", {3.0f, 2.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.Contains(c.point), c.inside);
    }

    // Tiles sharing an edge never both claim a point on it.
    const Rect left{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect right{1.0f, 0.0f, 1.0f, 1.0f};
    const Vector2 shared{1.0f, 0.5f};
    // The point has x 1, which is the excluded max edge of the first tile and the included min
    // edge of the second. The inequality also fails if neither tile claims it, so it rules out
    // gaps as well as double hits.
    EXPECT_NE(left.Contains(shared), right.Contains(shared));
}

TEST(Rect, OverlapsNeedsSharedAreaNotJustAnEdge)
{
    const Rect base{0.0f, 0.0f, 4.0f, 4.0f};
    struct Case
    {
        const char* name;
        Rect other;
        bool overlaps;
    };
    // Intervals must overlap on both axes: "beside but lower" shares x 1..2 with the base, but its
    // y range -3..-1 ends below 0.
    const Case cases[] = {
        {"partial", {3.0f, 3.0f, 2.0f, 2.0f}, true},
        {"inside", {1.0f, 1.0f, 1.0f, 1.0f}, true},
        {"covers", {-1.0f, -1.0f, 10.0f, 10.0f}, true},
        {"touches right edge", {4.0f, 0.0f, 2.0f, 4.0f}, false},
        {"touches top edge", {0.0f, 4.0f, 4.0f, 1.0f}, false},
        {"apart", {5.0f, 5.0f, 1.0f, 1.0f}, false},
        {"beside but lower", {1.0f, -3.0f, 1.0f, 2.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base.Overlaps(c.other), c.overlaps);
        // Overlap must not depend on which rect is asked.
        EXPECT_EQ(c.other.Overlaps(base), c.overlaps);
    }
}

TEST(Rect, MinMaxRectAndDerivedProperties)
{
    // Takes corners where the constructor takes a size: 4 - 1 gives width 3 and 6 - 2 gives height
    // 4.
    const Rect rect = Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(rect, Rect(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(rect.XMin(), 1.0f);
    EXPECT_EQ(rect.YMin(), 2.0f);
    EXPECT_EQ(rect.XMax(), 4.0f);
    EXPECT_EQ(rect.YMax(), 6.0f);
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4.0f));
    EXPECT_EQ(rect.Size(), Vector2(3.0f, 4.0f));
    EXPECT_EQ(rect.Position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Rect(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), rect);
    EXPECT_NE(rect, Rect(1.0f, 2.0f, 3.0f, 4.5f));
}

}  // namespace
