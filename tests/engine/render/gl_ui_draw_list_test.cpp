// The UI draw list: drawing order across canvases and hierarchies, screen placement, panel-group alpha,
// batching by texture, what is left out, and the default font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font_service.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"
#include "gl_test_helpers.h"

namespace engine
{
namespace
{

using gltest::MakeCanvas;
using gltest::MakeElement;

// A font stand-in with its own texture key, so batches show which texture text asks for.
class KeyedMetrics : public GlyphMetrics
{
public:
    explicit KeyedMetrics(std::string _key) : m_Key(std::move(_key)) {}
    // Any character gives the same square: at size 20 a 20 by 20 box with an advance of 20, so
    // letters sit side by side without overlapping. The result is true for every character, so
    // each letter counts as one quad in the tests below.
    bool GetGlyph(char32_t, int _size, Glyph& _glyph) const override
    {
        _glyph.advance = static_cast<float>(_size);
        _glyph.box = Rect(0.0f, 0.0f, static_cast<float>(_size), static_cast<float>(_size));
        return true;
    }
    float LineHeight(int _size) const override { return static_cast<float>(_size); }
    // Equal to the line height, which puts the whole line above the baseline and leaves no room
    // for descenders.
    float Ascent(int _size) const override { return static_cast<float>(_size); }
    // The view points into m_Key, so it is valid only while this object lives.
    std::string_view TextureKey() const override { return m_Key; }

private:
    std::string m_Key;
};

// The red channel of each graphic's first vertex, in list order: the tests give each graphic its own.
std::vector<int> RedOrder(const UiDrawList& _list)
{
    std::vector<int> reds;
    // One entry per quad, not per graphic: an image gives its red once, a two-letter text gives it
    // twice.
    for (std::size_t i = 0; i < _list.Vertices().size(); i += VertexStream::VERTICES_PER_QUAD)
    {
        reds.push_back(_list.Vertices()[i].color.r);
    }
    return reds;
}

// Dividing by 255 makes the value come back as the same byte in the vertex colour, so tests can
// compare plain integers such as 10 or 50.
Color Red(int _byte)
{
    return Color(static_cast<float>(_byte) / 255.0f, 0.0f, 0.0f, 1.0f);
}

TEST(UiDrawList, FollowsCanvasSortOrderThenHierarchyOrder)
{
    World world;
    // The canvas to be drawn last is created first, so creation order alone could not give the
    // expected list.
    Canvas& top = MakeCanvas(world, "top", 5);
    Canvas& bottom = MakeCanvas(world, "bottom", 0);
    MakeElement(top.GetSceneObject(), "over", Rect(0, 0, 10, 10)).SetColor(Red(50));
    Image& parent = MakeElement(bottom.GetSceneObject(), "parent", Rect(0, 0, 10, 10));
    parent.SetColor(Red(10));
    MakeElement(parent.GetSceneObject(), "child", Rect(0, 0, 5, 5)).SetColor(Red(20));
    MakeElement(bottom.GetSceneObject(), "sibling", Rect(0, 0, 10, 10)).SetColor(Red(30));
    Image& moved = MakeElement(bottom.GetSceneObject(), "moved", Rect(0, 0, 10, 10));
    moved.SetColor(Red(40));
    // Created last but moved to index 0, this image has to come before "parent", which shows that
    // sibling order counts and not the order of creation.
    moved.GetSceneObject().SetSiblingIndex(0);

    UiDrawList list;
    list.Build(world);
    // 40 is the moved image, 10 the parent, 20 its child, which comes before the parent's next
    // sibling 30, and 50 belongs to the canvas with the higher sort order.
    EXPECT_EQ(RedOrder(list), (std::vector<int>{40, 10, 20, 30, 50}));
    ASSERT_EQ(list.Batches().size(), 1u) << "untextured graphics share the white texture";
    // All five images are one quad each, and the single batch runs across both canvases.
    EXPECT_EQ(list.Batches()[0].vertexCount, 5 * VertexStream::VERTICES_PER_QUAD);

    // Sort order changes show in the next build.
    top.SetSortOrder(-1);
    // With -1 the "top" canvas falls below the other one at 0, so 50 moves to the front. The same
    // list object is built again: Build has to replace the old content, or RedOrder would return
    // ten entries.
    list.Build(world);
    EXPECT_EQ(RedOrder(list), (std::vector<int>{50, 40, 10, 20, 30}));
}

TEST(UiDrawList, PlacesVerticesInScreenPixelsWithGroupAlpha)
{
    World world;
    world.GetScreen().SetSize(200, 100);
    Canvas& canvas = MakeCanvas(world, "canvas");
    // Half the reference size, matched on width: canvas units are two screen pixels.
    CanvasScaler& scaler = canvas.GetSceneObject().AddComponent<CanvasScaler>();
    // The scale is the screen width over the reference width, 200 / 100 = 2. The heights give the
    // same ratio, 100 / 50, so the aspect ratio does not distort the result.
    scaler.SetReferenceResolution(Vector2(100.0f, 50.0f));
    scaler.SetMatchWidthOrHeight(0.0f);
    SceneObject& panel = world.ActiveScene().CreateObject("panel", &canvas.GetSceneObject());
    gltest::Place(panel.AddComponent<RectTransform>(), Rect(0, 0, 100, 50));
    // The group sits on the parent, not on the image, so its alpha has to reach the image through
    // the hierarchy.
    panel.AddComponent<PanelGroup>().SetAlpha(0.5f);
    // In canvas units the image spans x 10 to 30 and y 5 to 15. Times two, that is x 20 to 60 and
    // y 10 to 30, the limits checked at the end.
    Image& image = MakeElement(panel, "image", Rect(10, 5, 20, 10));
    image.SetColor(Color(1.0f, 0.0f, 0.0f, 0.8f));

    UiDrawList list;
    list.Build(world);
    // One quad, stored as two triangles of three vertices each.
    ASSERT_EQ(list.Vertices().size(), 6u);
    // The limits start far outside the screen, so the first vertex replaces all of them. Taking
    // the extremes keeps the check independent of the order of the corners.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const UiDrawList::Vertex& vertex : list.Vertices())
    {
        minX = std::min(minX, vertex.x);
        minY = std::min(minY, vertex.y);
        maxX = std::max(maxX, vertex.x);
        maxY = std::max(maxY, vertex.y);
        // 0.8 * 0.5 = 0.4, and 0.4 * 255 = 102. The colour channels stay at 255 because the group
        // changes only alpha.
        EXPECT_EQ(vertex.color, Color32(255, 0, 0, 102)) << "0.8 alpha times the group's 0.5";
    }
    EXPECT_FLOAT_EQ(minX, 20.0f);
    EXPECT_FLOAT_EQ(minY, 10.0f);
    EXPECT_FLOAT_EQ(maxX, 60.0f);
    EXPECT_FLOAT_EQ(maxY, 30.0f);
    // The bottom-left corner maps to the bottom-left of the texture.
    EXPECT_EQ(list.Vertices()[0].u, 0.0f);
    EXPECT_EQ(list.Vertices()[0].v, 0.0f);
}

TEST(UiDrawList, BatchesOnlyConsecutiveGraphicsThatShareATexture)
{
    World world;
    Canvas& canvas = MakeCanvas(world, "canvas");
    SceneObject& root = canvas.GetSceneObject();
    const auto circle = ProceduralSprites::GetSprite(ProceduralSprites::CIRCLE);
    const auto star = ProceduralSprites::GetSprite(ProceduralSprites::STAR);
    // The five images share one rectangle, so each overlaps the ones before it. That is why "e"
    // cannot join the earlier circle batch: it would then be drawn below "c" and "d".
    MakeElement(root, "a", Rect(0, 0, 10, 10)).SetSprite(circle);
    MakeElement(root, "b", Rect(0, 0, 10, 10)).SetSprite(circle);
    MakeElement(root, "c", Rect(0, 0, 10, 10)).SetSprite(star);
    MakeElement(root, "d", Rect(0, 0, 10, 10));
    MakeElement(root, "e", Rect(0, 0, 10, 10)).SetSprite(circle);
    // Two letters give two quads, and their batch takes its key from the font set here.
    Text& label = MakeElement<Text>(root, "label", Rect(0, 0, 100, 20));
    label.SetText("ab");
    label.SetFont(std::make_shared<KeyedMetrics>("font:test"));
    // No font is set, so this text falls back to the world's font and cannot share the batch of
    // the label before it.
    MakeElement<Text>(root, "label2", Rect(0, 0, 100, 20)).SetText("c");

    UiDrawList list;
    list.Build(world);
    // Sizes are given in quads and multiplied by the vertices per quad when they are compared.
    struct Expected
    {
        std::string_view key;
        int quads;
    };
    const Expected expected[] = {
        {ProceduralSprites::CIRCLE, 2},
        {ProceduralSprites::STAR, 1},
        {"", 1},
        {ProceduralSprites::CIRCLE, 1},
        {"font:test", 2},
        {"", 1},
    };
    // This has to stop the test on a mismatch, because the loop indexes the batches by the length
    // of the expected table.
    ASSERT_EQ(list.Batches().size(), std::size(expected));
    // Running total of the vertex counts: each batch must start where the one before it ended. At
    // six vertices per quad the starts are 0, 12, 18, 24, 30 and 42.
    int first = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.Batches()[i].textureKey, expected[i].key);
        EXPECT_EQ(list.Batches()[i].firstVertex, first);
        EXPECT_EQ(list.Batches()[i].vertexCount, expected[i].quads * VertexStream::VERTICES_PER_QUAD);
        first += list.Batches()[i].vertexCount;
    }
}

TEST(UiDrawList, MergesBatchesOnlyPastGraphicsThatDoNotOverlap)
{
    // Two panels, each with a label, then a plain element; where the last one sits decides whether it may
    // be drawn before the second label.
    struct Case
    {
        const char* name;
        Rect last;
        std::vector<std::string_view> keys;
    };
    // The second panel covers x 0 to 100 and y 200 to 240. The first case lies well away from it,
    // the second covers exactly the same area and needs a third batch, and the third begins at x =
    // 100, where the panel ends.
    const Case cases[] = {
        {"apart from both labels", Rect(0, 500, 100, 40), {"", "font:test"}},
        {"over the second label", Rect(0, 200, 100, 40), {"", "font:test", ""}},
        // Sharing an edge covers no pixel twice.
        {"touching the second panel", Rect(100, 200, 50, 40), {"", "font:test"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Canvas& canvas = MakeCanvas(world, "canvas");
        SceneObject& root = canvas.GetSceneObject();
        const auto font = std::make_shared<KeyedMetrics>("font:test");
        int red = 10;
        // The panels lie 160 units apart, so the second can be drawn before the first label and
        // join the first panel's batch. Each label covers its own panel and must stay after it.
        // Reds are handed out in hierarchy order: panel 10, label 20, panel 30, label 40, last
        // element 50.
        for (const Rect& area : {Rect(0, 0, 100, 40), Rect(0, 200, 100, 40)})
        {
            Image& panel = MakeElement(root, "panel", area);
            panel.SetColor(Red(red));
            red += 10;
            Text& label = MakeElement<Text>(panel.GetSceneObject(), "label", Rect(0, 0, 100, 40));
            label.SetFont(font);
            label.SetText("ab");
            label.SetColor(Red(red));
            red += 10;
        }
        MakeElement(root, "last", c.last).SetColor(Red(red));

        UiDrawList list;
        list.Build(world);
        ASSERT_EQ(list.Batches().size(), c.keys.size());
        int first = 0;
        for (std::size_t i = 0; i < c.keys.size(); ++i)
        {
            EXPECT_EQ(list.Batches()[i].textureKey, c.keys[i]);
            EXPECT_EQ(list.Batches()[i].firstVertex, first);
            first += list.Batches()[i].vertexCount;
        }
        // Merging moves vertices around, so this checks that the batches together still account
        // for every one of them.
        EXPECT_EQ(first, static_cast<int>(list.Vertices().size()));
        // Within a batch the graphics keep their drawing order: panels, then labels, glyph by glyph.
        const std::vector<int> merged = {10, 30, 50, 20, 20, 40, 40};
        const std::vector<int> kept = {10, 30, 20, 20, 40, 40, 50};
        // Two batches mean that the last element (50) moved forward to join the panels. With three
        // it stays at the end, after both labels. The labels' reds appear twice because each has
        // two letters.
        EXPECT_EQ(RedOrder(list), c.keys.size() == 2 ? merged : kept);
    }
}

TEST(UiDrawList, MarksOnlyPlainFullyOpaqueBatchesAsOpaque)
{
    // Opaque batches are drawn without blending, so one wrongly marked would cover what is under it.
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        // Each one adds its graphics under the root it is given.
        void (*make)(SceneObject& _root);
        bool opaque;
    };
    const Case cases[] = {
        {"plain colour", [](SceneObject& _root) { MakeElement(_root, "a", Rect(0, 0, 10, 10)); }, true},
        {"two plain colours in one batch",
         [](SceneObject& _root)
         {
             MakeElement(_root, "a", Rect(0, 0, 10, 10)).SetColor(Red(10));
             // Both images are untextured and share a batch, so differing colours alone must not
             // clear the flag.
             MakeElement(_root, "b", Rect(0, 0, 10, 10)).SetColor(Red(20));
         },
         true},
        {"translucent colour",
         [](SceneObject& _root)
         { MakeElement(_root, "a", Rect(0, 0, 10, 10)).SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f)); },
         false},
        {"faded by its group",
         [](SceneObject& _root)
         {
             SceneObject& panel = _root.GetScene().CreateObject("panel", &_root);
             gltest::Place(panel.AddComponent<RectTransform>(), Rect(0, 0, 100, 100));
             // The image keeps its opaque colour; only the group's alpha makes it translucent. The
             // flag therefore has to follow the final vertex alpha, not the graphic's own colour.
             panel.AddComponent<PanelGroup>().SetAlpha(0.9f);
             MakeElement(panel, "a", Rect(0, 0, 10, 10));
         },
         false},
        {"opaque, then translucent in the same batch",
         [](SceneObject& _root)
         {
             MakeElement(_root, "a", Rect(0, 0, 10, 10));
             // An alpha of 0.99 is about 252 of 255, still short of opaque as a byte. The opaque
             // image comes first, so the flag cannot be decided by the first graphic of a batch.
             MakeElement(_root, "b", Rect(0, 0, 10, 10)).SetColor(Color(1.0f, 1.0f, 1.0f, 0.99f));
         },
         false},
        {"sprite, whose pixels may be transparent",
         [](SceneObject& _root)
         {
             // The sprite keeps the default colour, as in the plain case, so having a texture is
             // what makes the difference here.
             MakeElement(_root, "a", Rect(0, 0, 10, 10))
                 .SetSprite(ProceduralSprites::GetSprite(ProceduralSprites::CIRCLE));
         },
         false},
        {"text",
         [](SceneObject& _root)
         {
             Text& label = MakeElement<Text>(_root, "label", Rect(0, 0, 100, 20));
             label.SetText("ab");
             label.SetFont(std::make_shared<KeyedMetrics>("font:test"));
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Canvas& canvas = MakeCanvas(world, "canvas");
        c.make(canvas.GetSceneObject());
        UiDrawList list;
        list.Build(world);
        // Every case is made to fit into one batch, so the flag of batch 0 speaks for the whole
        // case.
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.Batches()[0].opaque, c.opaque);
    }
}

TEST(UiDrawList, LeavesOutWhatIsNotShown)
{
    struct Case
    {
        const char* name;
        // Every function gets all three objects and changes just one of them, so each case tests a
        // single way of hiding the image.
        void (*hide)(Canvas&, Image&, PanelGroup&);
    };
    const Case cases[] = {
        {"canvas disabled", [](Canvas& _c, Image&, PanelGroup&) { _c.SetEnabled(false); }},
        {"canvas object inactive",
         [](Canvas& _c, Image&, PanelGroup&) { _c.GetSceneObject().SetActive(false); }},
        {"image disabled", [](Canvas&, Image& _i, PanelGroup&) { _i.SetEnabled(false); }},
        {"image object inactive",
         [](Canvas&, Image& _i, PanelGroup&) { _i.GetSceneObject().SetActive(false); }},
        {"group faded out", [](Canvas&, Image&, PanelGroup& _g) { _g.SetAlpha(0.0f); }},
        // Still there to catch presses, but it would only blend its whole area for nothing.
        {"image fully transparent",
         [](Canvas&, Image& _i, PanelGroup&) { _i.SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World world;
        Canvas& canvas = MakeCanvas(world, "canvas");
        SceneObject& panel = world.ActiveScene().CreateObject("panel", &canvas.GetSceneObject());
        gltest::Place(panel.AddComponent<RectTransform>(), Rect(0, 0, 100, 100));
        PanelGroup& group = panel.AddComponent<PanelGroup>();
        Image& image = MakeElement(panel, "image", Rect(0, 0, 10, 10));
        UiDrawList list;
        list.Build(world);
        // The image has to be drawn before it is hidden; otherwise the empty list further down
        // would prove nothing.
        ASSERT_EQ(list.Vertices().size(), 6u);
        c.hide(canvas, image, group);
        // The list already holds six vertices here, so this also checks that a build with nothing
        // to draw clears what the last one left.
        list.Build(world);
        EXPECT_TRUE(list.Empty());
        EXPECT_TRUE(list.Vertices().empty());
    }

    // A canvas inside another lays out as an element of the outer one and is drawn once, with it.
    World world;
    Canvas& outer = MakeCanvas(world, "outer");
    SceneObject& inner = world.ActiveScene().CreateObject("inner", &outer.GetSceneObject());
    // The next line fetches a RectTransform instead of adding one, so the Canvas has to be added
    // first.
    inner.AddComponent<Canvas>();
    gltest::Place(*inner.GetComponent<RectTransform>(), Rect(0, 0, 50, 50));
    MakeElement(inner, "image", Rect(0, 0, 10, 10));
    UiDrawList list;
    list.Build(world);
    // If the inner canvas were also drawn as a root of its own, the image would appear twice and
    // give 12 vertices.
    EXPECT_EQ(list.Vertices().size(), 6u);
}

TEST(UiDrawList, DrawsTextsInTheWorldsFontAndLeavesThemAsTheyAre)
{
    World world;
    Canvas& canvas = MakeCanvas(world, "canvas");
    Text& plain = MakeElement<Text>(canvas.GetSceneObject(), "plain", Rect(0, 0, 100, 20));
    plain.SetText("a");
    Text& styled = MakeElement<Text>(canvas.GetSceneObject(), "styled", Rect(0, 0, 100, 20));
    styled.SetText("b");
    const auto own = std::make_shared<KeyedMetrics>("font:own");
    styled.SetFont(own);
    const auto game = std::make_shared<KeyedMetrics>("font:game");
    // The default font is set after both texts exist, so it has to be looked up when the list is
    // built, not when a text is created.
    FontService::For(world).SetDefaultFont(game);

    UiDrawList list;
    list.Build(world);
    // The default is used for drawing but not stored in the text: Font() still returns null, while
    // the first batch below carries the default font's key.
    EXPECT_EQ(plain.Font(), nullptr) << "drawing gives no text a font";
    EXPECT_EQ(styled.Font(), own);
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].textureKey, "font:game");
    EXPECT_EQ(list.Batches()[1].textureKey, "font:own");
}

}  // namespace
}  // namespace engine
