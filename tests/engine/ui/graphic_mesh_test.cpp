// Graphic meshes: the six-vertex quad of an Image, vertex colours, when rebuilds happen, mesh effects,
// and text layout through glyph metrics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/fallback_glyph_metrics.h"
#include "engine/ui/font_service.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "ui_test_helpers.h"

namespace
{

using engine::Color32;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(UiGraphicMesh, ImageQuadIsSixVerticesABCCDA)
{
    uitest::UiWorld ui;
    engine::Image& image = uitest::MakeElement(ui.Root(), "picture", Rect(0, 0, 200, 100));
    image.GetRectTransform()->SetPivot(Vector2(0.25f, 0.5f));
    image.SetColor(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    image.SetTint(engine::Color(0.5f, 1.0f, 1.0f, 0.5f));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "macaron_pink";
    sprite->uvRect = Rect(0.5f, 0.25f, 0.25f, 0.5f);  // its cell in an atlas
    image.SetSprite(sprite);

    const engine::VertexStream& mesh = image.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 6);
    EXPECT_EQ(mesh.QuadCount(), 1);
    struct Corner
    {
        const char* name;
        Vector3 position;
        Vector2 uv;
    };
    // Local to the pivot, which sits a quarter of the way along.
    const Corner a{"a bottom-left", {-50, -50, 0}, {0.5f, 0.25f}};
    const Corner b{"b top-left", {-50, 50, 0}, {0.5f, 0.75f}};
    const Corner c{"c top-right", {150, 50, 0}, {0.75f, 0.75f}};
    const Corner d{"d bottom-right", {150, -50, 0}, {0.75f, 0.25f}};
    const Corner order[6] = {a, b, c, c, d, a};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(std::to_string(i) + " " + order[i].name);
        EXPECT_EQ(mesh.Vertex(i).position, order[i].position);
        EXPECT_EQ(mesh.Vertex(i).uv0, order[i].uv);
        // colour * tint
        EXPECT_EQ(mesh.Vertex(i).color, Color32(128, 128, 0, 128));
    }

    // Without a sprite: the whole texture, white by default.
    engine::Image& plain = uitest::MakeElement(ui.Root(), "plain", Rect(0, 0, 10, 10));
    const engine::VertexStream& plainMesh = plain.Mesh();
    EXPECT_EQ(plainMesh.Vertex(0).uv0, Vector2(0, 0));
    EXPECT_EQ(plainMesh.Vertex(2).uv0, Vector2(1, 1));
    EXPECT_EQ(plainMesh.Vertex(0).color, Color32(255, 255, 255, 255));
}

TEST(UiGraphicMesh, SetNativeSizeUsesTheSpritePixels)
{
    uitest::UiWorld ui;
    engine::Image& image = uitest::MakeElement(ui.Root(), "picture", Rect(0, 0, 10, 10));
    image.SetNativeSize();  // no sprite: unchanged
    EXPECT_EQ(image.GetRectTransform()->SizeDelta(), Vector2(10, 10));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = 256;
    sprite->height = 128;
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform()->SizeDelta(), Vector2(256, 128));
    EXPECT_EQ(image.Mesh().Vertex(2).position, Vector3(256, 128, 0));
}

// A sliced rounded panel keeps its corners: nine quads whose outer cells are the border's size (scaled)
// and whose texture coordinates stop at the border; borders wider than the rectangle share its room.
TEST(UiGraphicMesh, SlicedImageKeepsItsBordersAndStretchesOnlyTheMiddle)
{
    uitest::UiWorld ui;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = 100;
    sprite->height = 100;
    sprite->border = engine::Vector4(10, 20, 30, 40);  // left, bottom, right, top
    struct Case
    {
        const char* name;
        Rect rect;
        float scale;
        // x of the inner columns, y of the inner rows (relative to the bottom-left corner)
        float left, right, bottom, top;
    };
    const Case cases[] = {
        {"roomy", Rect(0, 0, 400, 300), 1.0f, 10, 370, 20, 260},
        {"scaled border", Rect(0, 0, 400, 300), 2.0f, 20, 340, 40, 220},
        {"narrower than its borders", Rect(0, 0, 20, 300), 1.0f, 5, 5, 20, 260},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::Image& image = uitest::MakeElement(ui.Root(), c.name, c.rect);
        image.GetRectTransform()->SetPivot(Vector2(0.0f, 0.0f));
        image.SetSprite(sprite);
        image.SetSliced(true);
        image.SetSliceScale(c.scale);
        const engine::VertexStream& mesh = image.Mesh();
        // Zero-width middle cells are left out.
        const int columns = c.left < c.right ? 3 : 2;
        ASSERT_EQ(mesh.QuadCount(), 3 * columns);
        // The bottom-left cell: from the corner to the inner column and row, textured up to the border.
        EXPECT_EQ(mesh.Vertex(0).position, Vector3(0, 0, 0));
        EXPECT_EQ(mesh.Vertex(2).position, Vector3(c.left, c.bottom, 0));
        EXPECT_EQ(mesh.Vertex(2).uv0, Vector2(0.1f, 0.2f));
        // The top-right cell ends at the far corner, from the last inner column and row.
        const int last = (mesh.QuadCount() - 1) * 6;
        EXPECT_EQ(mesh.Vertex(last).position, Vector3(c.right, c.top, 0));
        EXPECT_EQ(mesh.Vertex(last + 2).position, Vector3(c.rect.width, c.rect.height, 0));
        EXPECT_NEAR(mesh.Vertex(last).uv0.x, 0.7f, 1e-6f);
        EXPECT_NEAR(mesh.Vertex(last).uv0.y, 0.6f, 1e-6f);
    }

    // Not sliced, or sliced without a border: the one simple quad.
    engine::Image& simple = uitest::MakeElement(ui.Root(), "simple", Rect(0, 0, 400, 300));
    simple.SetSprite(sprite);
    EXPECT_EQ(simple.Mesh().QuadCount(), 1);
    auto plain = std::make_shared<engine::Sprite>();
    plain->width = 100;
    plain->height = 100;
    simple.SetSprite(plain);
    simple.SetSliced(true);
    EXPECT_EQ(simple.Mesh().QuadCount(), 1);
}

// Paints the top edge red and the bottom blue, like a gradient, and counts its runs.
class GradientProbe : public engine::MeshEffect
{
public:
    int runs = 0;
    Color32 firstColorSeen;

    void ModifyMesh(engine::VertexStream& _stream) override
    {
        ++runs;
        firstColorSeen = _stream.Vertex(0).color;
        float top = _stream.Vertex(0).position.y;
        for (int i = 0; i < _stream.VertexCount(); ++i)
        {
            top = std::max(top, _stream.Vertex(i).position.y);
        }
        for (int i = 0; i < _stream.VertexCount(); ++i)
        {
            engine::UiVertex& vertex = _stream.Vertex(i);
            vertex.color = vertex.position.y == top ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
        }
    }
};

// Records the first vertex colour it is given, to see the effect order.
class OrderProbe : public engine::MeshEffect
{
public:
    Color32 firstColorSeen;
    void ModifyMesh(engine::VertexStream& _stream) override { firstColorSeen = _stream.Vertex(0).color; }
};

TEST(UiGraphicMesh, MeshEffectsRewriteEveryRebuildInComponentOrder)
{
    uitest::UiWorld ui;
    engine::Image& image = uitest::MakeElement(ui.Root(), "bar", Rect(0, 0, 100, 20));
    GradientProbe& gradient = image.GetSceneObject().AddComponent<GradientProbe>();
    OrderProbe& after = image.GetSceneObject().AddComponent<OrderProbe>();

    auto colorsByCorner = [&]
    {
        const engine::VertexStream& mesh = image.Mesh();
        return std::vector<Color32>{mesh.Vertex(0).color, mesh.Vertex(1).color, mesh.Vertex(2).color,
                                    mesh.Vertex(4).color};
    };
    const std::vector<Color32> painted{
        {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}};

    EXPECT_EQ(colorsByCorner(), painted);
    EXPECT_EQ(gradient.runs, 1);
    EXPECT_EQ(after.firstColorSeen, Color32(0, 0, 255, 255));  // the gradient ran before it
    image.Mesh();
    EXPECT_EQ(gradient.runs, 1) << "an unchanged graphic is not rebuilt";

    struct Change
    {
        const char* name;
        void (*apply)(engine::Image& _image);
    };
    const Change changes[] = {
        {"colour", [](engine::Image& _image) { _image.SetColor(engine::Color::Green()); }},
        {"tint", [](engine::Image& _image) { _image.SetTint(engine::Color::Gray()); }},
        {"size", [](engine::Image& _image) { _image.GetRectTransform()->SetSizeDelta(Vector2(50, 20)); }},
        {"pivot", [](engine::Image& _image) { _image.GetRectTransform()->SetPivot(Vector2(0.5f, 0.5f)); }},
        {"explicit", [](engine::Image& _image) { _image.SetVerticesDirty(); }},
    };
    int expectedRuns = 1;
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        change.apply(image);
        EXPECT_TRUE(image.IsVerticesDirty());
        EXPECT_EQ(colorsByCorner(), painted);
        EXPECT_EQ(gradient.runs, ++expectedRuns);
    }
    image.SetColor(engine::Color::Green());  // the same colour again
    EXPECT_FALSE(image.IsVerticesDirty());

    // Switched off, the effect leaves the graphic's own colour.
    gradient.SetEnabled(false);
    EXPECT_EQ(image.Mesh().Vertex(1).color, Color32(0, 128, 0, 255));
    EXPECT_EQ(gradient.runs, expectedRuns);
    gradient.SetEnabled(true);
    EXPECT_EQ(colorsByCorner(), painted);
}

TEST(UiGraphicMesh, TextAlignsLinesWithFallbackMetrics)
{
    // Size 10: 6 per character, lines 12 apart, glyph boxes 6 x 10 sitting 11 below the line top.
    struct Case
    {
        engine::TextAnchor alignment;
        Vector2 firstGlyph;  // bottom-left of 'a'
        Vector2 lastGlyph;   // bottom-left of 'c' on the second line
    };
    const Case cases[] = {
        {engine::TextAnchor::UPPER_LEFT, {0, 49}, {0, 37}},
        {engine::TextAnchor::UPPER_RIGHT, {82, 49}, {94, 37}},
        {engine::TextAnchor::MIDDLE_CENTER, {41, 31}, {47, 19}},
        {engine::TextAnchor::MIDDLE_RIGHT, {82, 31}, {94, 19}},
        {engine::TextAnchor::LOWER_LEFT, {0, 13}, {0, 1}},
        {engine::TextAnchor::LOWER_CENTER, {41, 13}, {47, 1}},
    };
    uitest::UiWorld ui;
    engine::Text& text = uitest::MakeElement<engine::Text>(ui.Root(), "label", Rect(0, 0, 100, 60));
    text.SetFontSize(10);
    text.SetText("a b\nc");  // the space advances but draws nothing
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 18.0f);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 24.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text.SetAlignment(c.alignment);
        const engine::VertexStream& mesh = text.Mesh();
        ASSERT_EQ(mesh.QuadCount(), 3);
        EXPECT_EQ(mesh.Vertex(0).position, Vector3(c.firstGlyph.x, c.firstGlyph.y, 0));
        EXPECT_EQ(mesh.Vertex(2).position, Vector3(c.firstGlyph.x + 6, c.firstGlyph.y + 10, 0));
        EXPECT_EQ(mesh.Vertex(12).position, Vector3(c.lastGlyph.x, c.lastGlyph.y, 0));
    }
}

// A proportional font: 'i' is narrow, 'W' wide, and it has no glyph for '?'.
class ProportionalMetrics : public engine::GlyphMetrics
{
public:
    bool GetGlyph(char32_t _character, int _fontSize, Glyph& _glyph) const override
    {
        if (_character == U'?')
        {
            return false;
        }
        const float width = (_character == U'i' ? 0.25f : _character == U'W' ? 1.0f : 0.5f) * _fontSize;
        _glyph.advance = width + 1.0f;
        _glyph.box = Rect(0.0f, -2.0f, width, static_cast<float>(_fontSize));
        _glyph.uv = Rect(0.0f, 0.0f, 0.125f, 0.125f);
        _glyph.visible = true;
        return true;
    }
    float LineHeight(int _fontSize) const override { return 1.5f * _fontSize; }
    float Ascent(int _fontSize) const override { return static_cast<float>(_fontSize); }
};

TEST(UiGraphicMesh, TextUsesThePluggedInMetrics)
{
    uitest::UiWorld ui;
    engine::Text& text = uitest::MakeElement<engine::Text>(ui.Root(), "label", Rect(0, 0, 200, 100));
    text.SetFontSize(20);
    text.SetText("iW?\xE3\x81\x82");  // the last one is a three-byte character
    text.SetFont(std::make_shared<ProportionalMetrics>());
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 6.0f + 21.0f + 11.0f);
    const engine::VertexStream& mesh = text.Mesh();
    ASSERT_EQ(mesh.QuadCount(), 3);
    // Pens at 0, 6 and 27; baselines 20 under the top; boxes start 2 under the baseline.
    EXPECT_EQ(mesh.Vertex(0).position, Vector3(0, 78, 0));
    EXPECT_EQ(mesh.Vertex(6).position, Vector3(6, 78, 0));
    EXPECT_EQ(mesh.Vertex(14).position, Vector3(37, 98, 0));
    EXPECT_EQ(mesh.Vertex(14).uv0, Vector2(0.125f, 0.125f));

    text.SetFont(nullptr);
    EXPECT_EQ(&text.Metrics(), engine::FallbackGlyphMetrics::Shared().get());
    EXPECT_EQ(text.Mesh().QuadCount(), 4);
}

// The game's font comes from the world, so a text measures the same whoever draws it (or nobody).
TEST(UiGraphicMesh, TextWithoutAFontOfItsOwnUsesTheWorldsDefault)
{
    uitest::UiWorld ui;
    engine::Text& plain = uitest::MakeElement<engine::Text>(ui.Root(), "plain", Rect(0, 0, 200, 100));
    plain.SetFontSize(20);
    plain.SetText("iW");
    engine::Text& hidden = uitest::MakeElement<engine::Text>(ui.Root(), "hidden", Rect(0, 0, 200, 100));
    hidden.SetFontSize(20);
    hidden.SetText("iW");
    engine::Text& styled = uitest::MakeElement<engine::Text>(ui.Root(), "styled", Rect(0, 0, 200, 100));
    const auto own = std::make_shared<ProportionalMetrics>();
    styled.SetFont(own);
    styled.SetText("iW");
    // Laid out before the world has a font: the fallback's 0.6 x size per character.
    EXPECT_FLOAT_EQ(plain.PreferredWidth(), 24.0f);
    plain.Mesh();
    hidden.Mesh();
    hidden.GetSceneObject().SetActive(false);
    styled.Mesh();

    const auto game = std::make_shared<ProportionalMetrics>();
    engine::FontService::For(ui.world).SetDefaultFont(game);
    EXPECT_EQ(plain.Font(), nullptr) << "the text's own setting stays as it was";
    EXPECT_EQ(&plain.Metrics(), game.get());
    EXPECT_FLOAT_EQ(plain.PreferredWidth(), 6.0f + 21.0f);
    EXPECT_TRUE(plain.IsVerticesDirty()) << "laid out again in the new font";
    EXPECT_TRUE(hidden.IsVerticesDirty()) << "inactive texts too, or they show the old layout when shown";
    EXPECT_FALSE(styled.IsVerticesDirty()) << "a text with its own font is not affected";
    EXPECT_EQ(&styled.Metrics(), own.get());
    // Second glyph after the 'i' advance of 6, glyph boxes 2 under the baseline 20 under the top.
    EXPECT_EQ(plain.Mesh().Vertex(6).position, Vector3(6, 78, 0));

    engine::Text& later = uitest::MakeElement<engine::Text>(ui.Root(), "later", Rect(0, 0, 200, 100));
    EXPECT_EQ(&later.Metrics(), game.get()) << "texts made afterwards get it as well";

    engine::FontService::For(ui.world).SetDefaultFont(nullptr);
    EXPECT_EQ(&plain.Metrics(), engine::FallbackGlyphMetrics::Shared().get());
    EXPECT_TRUE(plain.IsVerticesDirty());
}

}  // namespace
