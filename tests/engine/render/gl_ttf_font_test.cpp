// Fonts: finding them through fontconfig, glyph metrics and the atlas they are drawn into, and text
// laid out with a real font. Needs DejaVu Sans (fonts-dejavu-core); skipped with a message without it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/render/font_library.h"
#include "engine/render/texture_registry.h"
#include "engine/ui/text.h"
#include "gl_test_helpers.h"

namespace engine
{
namespace
{

// Opens the default family's font by looking up its file and passing the path straight to
// TtfFont::Open, which lets a test choose its own atlas options. Null comes back both when the
// lookup fails and when the file cannot be opened. The error text is dropped here, so callers must
// run REQUIRE_FONT before touching the result.
std::shared_ptr<TtfFont> OpenDefault(TtfFont::Options _options = {})
{
    std::string path;
    std::string error;
    if (!FontLibrary::FindFontFile(FontLibrary::DEFAULT_FAMILY, path, error))
    {
        return nullptr;
    }
    return TtfFont::Open(path, std::string(FontLibrary::DEFAULT_FAMILY), error, _options);
}

// This has to be a macro: GTEST_SKIP returns from the function it is written in, so inside a
// helper function it would leave only the helper and the test would go on to dereference null.
#define REQUIRE_FONT(font)                                                            \
    if ((font) == nullptr)                                                            \
    {                                                                                 \
        GTEST_SKIP() << FontLibrary::MissingFontMessage(FontLibrary::DEFAULT_FAMILY); \
    }

TEST(FontLibrary, MissingFamiliesAreClearErrors)
{
    EXPECT_EQ(FontLibrary::MissingFontMessage("DejaVu Sans"),
              "no font found for 'DejaVu Sans': install fonts-dejavu-core");

    // The sentinel value shows that a failed lookup leaves the caller's path as it was, rather
    // than clearing it.
    std::string path = "untouched";
    std::string error;
    EXPECT_FALSE(FontLibrary::FindFontFile("Macaron Nonexistent Sans", path, error));
    EXPECT_EQ(path, "untouched");
    EXPECT_EQ(error, "no font found for 'Macaron Nonexistent Sans': install a font package that provides it");

    // Load and LoadOrThrow report the same failure in two ways: null plus an error string, or a
    // runtime_error carrying the message.
    FontLibrary library;
    EXPECT_EQ(library.Load("Macaron Nonexistent Sans", error), nullptr);
    try
    {
        library.LoadOrThrow("Macaron Nonexistent Sans");
        ADD_FAILURE() << "a missing font must throw";
    }
    catch (const std::runtime_error& _error)
    {
        EXPECT_STREQ(_error.what(),
                     "no font found for 'Macaron Nonexistent Sans': install a font package that provides it");
    }

    const auto broken = TtfFont::Open("/nonexistent/font.ttf", "Broken", error);
    EXPECT_EQ(broken, nullptr);
    // rfind with position 0 tests for a prefix, so whatever detail follows the path in the message
    // may vary. It also shows that Open replaced the text left in error by the earlier Load.
    EXPECT_EQ(error.rfind("cannot open font /nonexistent/font.ttf", 0), 0u) << error;
}

TEST(FontLibrary, FindsAndKeepsTheDefaultFont)
{
    FontLibrary library;
    std::string error;
    const auto font = library.Load(FontLibrary::DEFAULT_FAMILY, error);
    REQUIRE_FONT(font);
    EXPECT_EQ(font->Family(), FontLibrary::DEFAULT_FAMILY);
    EXPECT_NE(font->Path().find("DejaVuSans"), std::string::npos) << font->Path();
    EXPECT_EQ(library.Default(), font) << "one font per family";
    // Styles in the query do not hide the family.
    std::string path;
    // The lower-case spelling must match as well. Only the success of the lookup is checked, not
    // which file it picks.
    EXPECT_TRUE(FontLibrary::FindFontFile("dejavu sans:bold", path, error)) << error;
}

TEST(TtfFont, GlyphMetricsSitOnTheBaseline)
{
    const auto font = OpenDefault();
    REQUIRE_FONT(font);
    GlyphMetrics::Glyph glyph;
    ASSERT_TRUE(font->GetGlyph(U'H', 32, glyph));
    EXPECT_TRUE(glyph.visible);
    EXPECT_GT(glyph.advance, 10.0f);
    // Glyph boxes are measured from the baseline with y pointing up, so box.y is the bottom edge:
    // about 0 for 'H', negative for 'g'.
    EXPECT_NEAR(glyph.box.y, 0.0f, 1.0f) << "a capital stands on the baseline";
    EXPECT_GT(glyph.box.height, 0.5f * 32.0f);
    EXPECT_LT(glyph.box.height, 1.0f * 32.0f);
    EXPECT_LE(glyph.box.YMax(), font->Ascent(32) + 0.5f);

    ASSERT_TRUE(font->GetGlyph(U'g', 32, glyph));
    EXPECT_LT(glyph.box.y, -3.0f) << "a descender reaches below the baseline";

    ASSERT_TRUE(font->GetGlyph(U' ', 32, glyph));
    // A space succeeds with visible false and still moves the pen, whereas a character missing
    // from the font makes GetGlyph itself return false.
    EXPECT_FALSE(glyph.visible);
    EXPECT_GT(glyph.advance, 0.0f);

    EXPECT_FALSE(font->GetGlyph(U'\U0001F9C1', 32, glyph)) << "a character the font lacks";

    // Sizes scale the metrics.
    EXPECT_NEAR(font->LineHeight(64), 2.0f * font->LineHeight(32), 2.0f);
    EXPECT_NEAR(font->Ascent(64), 2.0f * font->Ascent(32), 2.0f);
    GlyphMetrics::Glyph big;
    ASSERT_TRUE(font->GetGlyph(U'H', 64, big));
    // Fetched again because glyph was reused for other characters since the first 'H'.
    ASSERT_TRUE(font->GetGlyph(U'H', 32, glyph));
    EXPECT_NEAR(big.advance, 2.0f * glyph.advance, 2.0f);
}

TEST(TtfFont, GlyphsAreDrawnIntoTheAtlasOnce)
{
    const auto font = OpenDefault();
    REQUIRE_FONT(font);
    EXPECT_EQ(font->Format(), TextureFormat::ALPHA8);
    // Read before the first GetGlyph, since that call is what draws the glyph and changes the
    // version.
    const std::uint64_t before = font->TextureVersion();
    GlyphMetrics::Glyph glyph;
    ASSERT_TRUE(font->GetGlyph(U'M', 40, glyph));
    const std::uint64_t after = font->TextureVersion();
    EXPECT_NE(after, before);
    EXPECT_EQ(font->AtlasGlyphCount(), 1);
    GlyphMetrics::Glyph again;
    ASSERT_TRUE(font->GetGlyph(U'M', 40, again));
    EXPECT_EQ(font->TextureVersion(), after) << "a known glyph is not drawn again";
    EXPECT_EQ(again.uv, glyph.uv);

    // The uv rectangle (bottom-left origin) covers inked pixels of the top-down atlas.
    const int size = font->TextureWidth();
    const int left = static_cast<int>(glyph.uv.x * static_cast<float>(size));
    // The top edge in uv space becomes the first row in memory. With a size of 1024, a YMax of
    // 0.875 gives row 128, and a uv height of 0.125 then covers rows 128 to 255.
    const int top = static_cast<int>((1.0f - glyph.uv.YMax()) * static_cast<float>(size));
    const int width = static_cast<int>(glyph.uv.width * static_cast<float>(size));
    const int height = static_cast<int>(glyph.uv.height * static_cast<float>(size));
    int inked = 0;
    int outside = 0;
    const std::uint8_t* pixels = font->TexturePixels();
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const bool inside = x >= left && x < left + width && y >= top && y < top + height;
            // One byte per pixel, and size also serves as the row count, so the scan relies on a
            // square atlas. Inside the rectangle only values above 128 count as ink; outside, even
            // a faint non-zero pixel counts as a spill. That works because 'M' is the only glyph
            // drawn so far.
            const bool ink = pixels[y * size + x] > 128;
            inked += inside && ink ? 1 : 0;
            outside += !inside && pixels[y * size + x] != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, width * height / 4);
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(glyph.box.width, static_cast<float>(width), 0.01f);

    // The atlas is found by its key while the font lives.
    const std::string key(font->TextureKey());
    EXPECT_EQ(key.rfind(TtfFont::TEXTURE_KEY_PREFIX, 0), 0u);
    EXPECT_EQ(TextureRegistry::Find(key).get(), static_cast<const TextureSource*>(font.get()));
}

TEST(TtfFont, AtlasLeavesItsKeyWhenTheFontGoes)
{
    auto font = OpenDefault();
    REQUIRE_FONT(font);
    // The key is copied into a string of its own so that it can still be looked up after the font
    // is gone.
    const std::string key(font->TextureKey());
    // Drops the test's only reference; the registry must not keep the font alive by itself.
    font.reset();
    EXPECT_EQ(TextureRegistry::Find(key), nullptr);
}

TEST(TtfFont, FullAtlasLeavesNewGlyphsBlankWithOneError)
{
    // A 32 by 32 atlas has 1024 pixels, about 39 for each of the 26 capitals, too few at size 20.
    const auto font = OpenDefault(TtfFont::Options{32, 1.0f});
    REQUIRE_FONT(font);
    ScopedLogCapture capture;
    GlyphMetrics::Glyph glyph;
    int visible = 0;
    for (char32_t character = U'A'; character <= U'Z'; ++character)
    {
        // Even once the atlas is full, GetGlyph succeeds and gives a real advance, so text keeps
        // its spacing and only the ink is missing.
        ASSERT_TRUE(font->GetGlyph(character, 20, glyph));
        EXPECT_GT(glyph.advance, 0.0f);
        visible += glyph.visible ? 1 : 0;
    }
    EXPECT_TRUE(font->AtlasFull());
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 26);
    // Comparing the whole list proves the error is logged once, however many letters found no
    // room.
    EXPECT_EQ(capture->Lines(LogLevel::ERROR),
              std::vector<std::string>{
                  "TtfFont DejaVu Sans: the glyph atlas is full; new characters are left blank"});
}

TEST(TtfFont, RasterScaleKeepsMetricsInTextUnits)
{
    const auto plain = OpenDefault();
    const auto sharp = OpenDefault(TtfFont::Options{1024, 2.0f});
    REQUIRE_FONT(plain);
    REQUIRE_FONT(sharp);
    GlyphMetrics::Glyph a;
    GlyphMetrics::Glyph b;
    ASSERT_TRUE(plain->GetGlyph(U'W', 30, a));
    ASSERT_TRUE(sharp->GetGlyph(U'W', 30, b));
    EXPECT_NEAR(a.advance, b.advance, 1.0f);
    EXPECT_NEAR(a.box.width, b.box.width, 1.5f);
    // uv widths are fractions of the atlas, so doubling holds only while both atlases are equally
    // wide. A glyph 30 pixels wide at scale 1 takes 30/1024, and at scale 2 about 60/1024; the
    // tolerance allows two pixels of rounding.
    EXPECT_NEAR(b.uv.width, 2.0f * a.uv.width, 2.0f / 1024.0f) << "drawn at twice the pixels";
}

TEST(TtfFont, TextLaysOutWithIt)
{
    const auto font = OpenDefault();
    REQUIRE_FONT(font);
    World world;
    Canvas& canvas = gltest::MakeCanvas(world, "canvas");
    Text& text = gltest::MakeElement<Text>(canvas.GetSceneObject(), "label", Rect(0, 0, 400, 60));
    text.SetFontSize(24);
    text.SetText("Hi there");
    text.SetFont(font);
    EXPECT_GT(text.PreferredWidth(), 60.0f);
    // The preferred height equals one line height because the short label stays on a single line.
    EXPECT_NEAR(text.PreferredHeight(), font->LineHeight(24), 0.01f);
    // Seven visible characters; the space only advances.
    EXPECT_EQ(text.Mesh().QuadCount(), 7);
}

}  // namespace
}  // namespace engine
