// Procedural sprites: the pixels of each picture where it matters (inside, outside, edges, features).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/render/procedural_sprites.h"

namespace engine
{
namespace
{

// The shape probes are partly derived from this size, but the probes at 8 and 12 and those in the
// face test are absolute pixels, so a change of size means working those out again.
constexpr int SIZE = ProceduralSprites::SHAPE_SIZE;

// The expectation is non-fatal because gtest's ASSERT macros need a function that returns void.
// After a failure the caller goes on with whatever Generate left in the image.
PixelImage Make(std::string_view _key)
{
    PixelImage image;
    EXPECT_TRUE(ProceduralSprites::Generate(_key, image)) << _key;
    return image;
}

TEST(ProceduralSprites, ShapesAreOpaqueInsideAndClearOutside)
{
    struct Probe
    {
        int x;
        int y;  // rows from the top
        bool opaque;
    };
    struct Case
    {
        std::string_view key;
        std::vector<Probe> probes;
    };
    const int last = SIZE - 1;
    const int mid = SIZE / 2;
    const Case cases[] = {
        {ProceduralSprites::CIRCLE,
         {{mid, mid, true}, {0, 0, false}, {last, last, false}, {mid, 1, true}, {1, mid, true}}},
        {ProceduralSprites::ROUNDED,
         {{mid, mid, true},
          {0, 0, false},
          {last, 0, false},
          {mid, 0, true},
          {0, mid, true},
          {8, 8, false},
          {12, 12, true}}},
        // The top point is straight up; between the two upper points (the notch) stays clear.
        {ProceduralSprites::STAR,
         {{mid, mid, true},
          {mid, 6, true},
          {mid - 20, 20, false},
          {mid + 20, 20, false},
          {mid, last - 2, false},
          {0, 0, false}}},
        {"proc:face:2", {{mid, mid, true}, {0, 0, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key));
        const PixelImage image = Make(c.key);
        // These two are fatal, so a picture of the wrong size ends the test before a probe can
        // index outside it.
        ASSERT_EQ(image.width, SIZE);
        ASSERT_EQ(image.height, SIZE);
        for (const Probe& probe : c.probes)
        {
            SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
            const Color32 pixel = image.Pixel(probe.x, probe.y);
            if (probe.opaque)
            {
                // Alpha is compared exactly, so a probe has to stay off the anti-aliased rim,
                // where values between 0 and 255 are right.
                EXPECT_EQ(pixel.a, 255);
            }
            else
            {
                EXPECT_EQ(pixel.a, 0);
            }
        }
    }
}

TEST(ProceduralSprites, CircleEdgeIsAntiAliasedAndShapesAreWhite)
{
    const PixelImage circle = Make(ProceduralSprites::CIRCLE);
    // Along the diagonal the edge falls inside a pixel: some partly covered pixels must exist there.
    int partial = 0;
    // Walking from the top left corner to the middle crosses the circle's edge once, from clear to
    // opaque, so partly covered pixels found here belong to that edge.
    for (int i = 0; i < SIZE / 2; ++i)
    {
        const std::uint8_t alpha = circle.Pixel(i, i).a;
        partial += (alpha > 0 && alpha < 255) ? 1 : 0;
    }
    EXPECT_GE(partial, 1);
    EXPECT_EQ(circle.Pixel(SIZE / 2, SIZE / 2), Color32(255, 255, 255, 255));

    const PixelImage solid = Make(ProceduralSprites::SOLID);
    ASSERT_EQ(solid.width, ProceduralSprites::SOLID_SIZE);
    for (int y = 0; y < solid.height; ++y)
    {
        for (int x = 0; x < solid.width; ++x)
        {
            EXPECT_EQ(solid.Pixel(x, y), Color32(255, 255, 255, 255));
        }
    }
}

TEST(ProceduralSprites, FaceMoodsDrawDifferentFaces)
{
    // The index is the mood number used in the key, and the checks below rely on it: faces[0] is
    // the frown, faces[2] the smile and faces[3] the delighted face.
    PixelImage faces[ProceduralSprites::MOOD_COUNT];
    for (int mood = 0; mood < ProceduralSprites::MOOD_COUNT; ++mood)
    {
        faces[mood] = Make("proc:face:" + std::to_string(mood));
    }
    for (int a = 0; a < ProceduralSprites::MOOD_COUNT; ++a)
    {
        // Starting after a compares each pair once and never a face with itself; four moods give
        // six pairs.
        for (int b = a + 1; b < ProceduralSprites::MOOD_COUNT; ++b)
        {
            EXPECT_NE(faces[a].rgba, faces[b].rgba) << "moods " << a << " and " << b;
        }
    }
    // Open eyes are dark dots on the light face; the delighted face closes them, and only it has a
    // dark open mouth in the middle of the lower face.
    const auto dark = [](Color32 _pixel) { return _pixel.r < 128 && _pixel.a == 255; };
    // Stops at 3 because mood 3 is the exception, with both answers reversed below.
    for (int mood = 0; mood < 3; ++mood)
    {
        SCOPED_TRACE(mood);
        EXPECT_TRUE(dark(faces[mood].Pixel(44, 54)));
        EXPECT_FALSE(dark(faces[mood].Pixel(64, 98)));
    }
    EXPECT_FALSE(dark(faces[3].Pixel(44, 54)));
    EXPECT_TRUE(dark(faces[3].Pixel(64, 98)));
    // A smile's corners sit higher than its middle; a frown's lower.
    EXPECT_TRUE(dark(faces[2].Pixel(64, 92)));
    // Rows count down from the top, so the frown's middle lies higher, at row 84, and the smile's
    // lower, at row 92. Row 92 must then be free of the frown's line.
    EXPECT_TRUE(dark(faces[0].Pixel(64, 84)));
    EXPECT_FALSE(dark(faces[0].Pixel(64, 92)));
}

TEST(ProceduralSprites, UnknownKeysAreRefused)
{
    // The near misses matter most: 4 is one past the last mood, and 12 starts with a valid digit,
    // so reading just the first digit would wrongly accept it.
    for (const std::string_view key :
         {"proc:", "proc:square", "proc:face:4", "proc:face:", "proc:face:12", "ui/logo.png"})
    {
        SCOPED_TRACE(std::string(key));
        // Starting at 1 by 1 shows that a refusal leaves the caller's image alone, since a
        // generated shape would have changed the width.
        PixelImage image(1, 1);
        EXPECT_FALSE(ProceduralSprites::Generate(key, image));
        EXPECT_EQ(image.width, 1);
    }
    ScopedLogCapture capture;
    EXPECT_EQ(ProceduralSprites::GetSprite("proc:square"), nullptr);
    EXPECT_TRUE(capture->Contains("ProceduralSprites: no procedural picture 'proc:square'"));
}

TEST(ProceduralSprites, SpriteRecordsNameTheirTexture)
{
    const auto rounded = ProceduralSprites::GetSprite(ProceduralSprites::ROUNDED);
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->textureKey, ProceduralSprites::ROUNDED);
    EXPECT_EQ(rounded->width, SIZE);
    EXPECT_EQ(rounded->border.x, static_cast<float>(ProceduralSprites::ROUNDED_RADIUS));
    // Comparing shared pointers compares addresses, so this checks that a second request returns
    // the same record and not an equal copy.
    EXPECT_EQ(ProceduralSprites::GetSprite(ProceduralSprites::ROUNDED), rounded);
    const auto face = ProceduralSprites::GetSprite("proc:face:1");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->textureKey, "proc:face:1");
    EXPECT_EQ(ProceduralSprites::GetSprite(ProceduralSprites::SOLID)->width, ProceduralSprites::SOLID_SIZE);
}

}  // namespace
}  // namespace engine
