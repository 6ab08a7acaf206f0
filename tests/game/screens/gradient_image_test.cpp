// The gradient effect: quads cut at every key of the gradient (in stream order, with the cut quad's
// far edge moved and the rest appended), uv0 interpolated across the cut, and every vertex coloured by
// the gradient at its place over the whole graphic, replacing the graphic's own colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color32.h"
#include "engine/math/gradient.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertex_stream.h"
#include "game/screens/gradient_image.h"

namespace
{

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::UiVertex;
using engine::Vector2;
using engine::Vector3;
using AXIS = game::GradientImage::AXIS;

// The key colours use only 0 and 1 channels, so sampling exactly at a key gives bytes of 0 or 255,
// and a mix of two keys shows each one's share in its own channel.
const Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

// Builds a gradient from key times alone. Colours follow the index, so times {0, 0.5, 1} give red,
// green, blue and two times give red and green; alphas go 1, 0.2, 1. The literal bytes expected in
// the tests below depend on this order.
engine::Gradient MakeGradient(const std::vector<float>& _colorTimes, const std::vector<float>& _alphaTimes)
{
    const Color colors[] = {RED, GREEN, BLUE, RED};
    std::vector<engine::GradientColorKey> colorKeys;
    for (std::size_t i = 0; i < _colorTimes.size(); ++i)
    {
        colorKeys.push_back({colors[i % 4], _colorTimes[i]});
    }
    std::vector<engine::GradientAlphaKey> alphaKeys;
    for (std::size_t i = 0; i < _alphaTimes.size(); ++i)
    {
        // Alternating, so every alpha key shows.
        alphaKeys.push_back({i % 2 == 0 ? 1.0f : 0.2f, _alphaTimes[i]});
    }
    engine::Gradient gradient;
    gradient.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    return gradient;
}

// A quad as placed: its rectangle and its uv0 rectangle.
struct Quad
{
    // Rectangles are x, y, width, height, not two corners: {0, 100, 100, 100} spans y 100 to 200,
    // and a uv of {0.2, 0.4, 0.4, 0.2} spans v 0.4 to 0.6.
    Rect position;
    Rect uv;
};

// Every extra attribute set, so a test can tell kept vertices from rebuilt ones.
UiVertex Corner(float _x, float _y, float _u, float _v)
{
    // Normal and tangent stay at the UiVertex defaults. A mix of two neighbouring keys leaves at
    // least one colour channel at 0, so a vertex still reading 10, 20, 30, 40 was not recoloured.
    UiVertex vertex;
    vertex.position = Vector3(_x, _y, 0.0f);
    vertex.uv0 = Vector2(_u, _v);
    vertex.uv1 = Vector2(0.5f, 0.5f);
    vertex.color = Color32(10, 20, 30, 40);
    return vertex;
}

// Exactly the vertices asked for, with no spare capacity: a read past the end reaches unowned memory,
// which AddressSanitizer reports.
engine::VertexStream MakeStream(const std::vector<Quad>& _quads, int _extraVertices = 0)
{
    engine::VertexStream stream;
    stream.Reserve(static_cast<int>(_quads.size()) * 6 + _extraVertices);
    for (const Quad& quad : _quads)
    {
        const Rect& p = quad.position;
        const Rect& uv = quad.uv;
        // The corners go in as bottom-left, top-left, top-right, bottom-right. ExpectQuad and the
        // literal vertex indices in the tests rely on this order.
        stream.AddQuad(Corner(p.XMin(), p.YMin(), uv.XMin(), uv.YMin()),
                       Corner(p.XMin(), p.YMax(), uv.XMin(), uv.YMax()),
                       Corner(p.XMax(), p.YMax(), uv.XMax(), uv.YMax()),
                       Corner(p.XMax(), p.YMin(), uv.XMax(), uv.YMin()));
    }
    for (int i = 0; i < _extraVertices; ++i)
    {
        // The extras sit at y 3, within the 0 to 200 of the quad they follow, so they would not
        // stretch its range even if they were counted in.
        stream.AddVertex(Corner(7.0f + static_cast<float>(i), 3.0f, 0.1f, 0.9f));
    }
    return stream;
}

void ExpectNear(Vector2 _actual, float _x, float _y, const std::string& _what)
{
    // Cut positions and uvs come out of float interpolation, hence a tolerance. It is far below
    // the smallest uv step expected, 0.1.
    EXPECT_NEAR(_actual.x, _x, 1e-4f) << _what;
    EXPECT_NEAR(_actual.y, _y, 1e-4f) << _what;
}

// The stream's quad _index must read a, b, c, c, d, a (bottom-left, top-left, top-right, bottom-right)
// and cover _expected.
void ExpectQuad(const engine::VertexStream& _stream, int _index, const Quad& _expected)
{
    SCOPED_TRACE("quad " + std::to_string(_index));
    // Quad 2 is vertices 12 to 17. The caller checks the vertex count first, because the index is
    // not checked here.
    const int s = _index * 6;
    const Rect& p = _expected.position;
    const Rect& uv = _expected.uv;
    // Entries 2 and 3 repeat the top-right corner and entries 0 and 5 the bottom-left one, as the
    // two triangles share that diagonal. A cut has to move every copy of a corner, or the
    // triangles come apart.
    const float xs[6] = {p.XMin(), p.XMin(), p.XMax(), p.XMax(), p.XMax(), p.XMin()};
    const float ys[6] = {p.YMin(), p.YMax(), p.YMax(), p.YMax(), p.YMin(), p.YMin()};
    const float us[6] = {uv.XMin(), uv.XMin(), uv.XMax(), uv.XMax(), uv.XMax(), uv.XMin()};
    const float vs[6] = {uv.YMin(), uv.YMax(), uv.YMax(), uv.YMax(), uv.YMin(), uv.YMin()};
    for (int i = 0; i < 6; ++i)
    {
        const UiVertex& vertex = _stream.Vertex(s + i);
        const std::string at = "position " + std::to_string(i);
        ExpectNear(Vector2(vertex.position.x, vertex.position.y), xs[i], ys[i], at);
        ExpectNear(vertex.uv0, us[i], vs[i], at + " uv0");
    }
}

struct EffectWorld
{
    // Declared before the effect, because members are built in this order and the effect's object
    // is created in this world's scene.
    engine::World world;
    game::GradientImage& effect =
        world.ActiveScene().CreateObject("Effect").AddComponent<game::GradientImage>();

    // The object gets no graphic here. The tests pass a stream straight to ModifyMesh, so only the
    // effect's own work is measured.
    EffectWorld(AXIS _axis, const engine::Gradient& _gradient)
    {
        effect.SetAxis(_axis);
        effect.SetGradient(_gradient);
    }
};

struct CutCase
{
    std::string name;
    AXIS axis;
    std::vector<float> colorTimes;
    std::vector<float> alphaTimes;
    std::vector<Quad> input;
    // In stream order.
    std::vector<Quad> expected;
};

// In the third case the colour key at 0.5 cuts 0..200 at 100 and appends 100..200. The alpha key
// at 0.25 then cuts the remaining 0..100 at 50 and appends 50..100. The stream therefore reads
// 0..50, 100..200, 50..100, not bottom to top.
TEST(GradientImage, CutsQuadsAtEveryKeyInsideThemAndAppendsTheFarPart)
{
    // The uv starts at 0.2 instead of 0, so a cut that forgets to add the start is caught: half
    // way up is 0.2 + 0.5 * 0.4 = 0.4.
    const Rect uv{0.2f, 0.2f, 0.4f, 0.4f};
    const Quad tall{{0.0f, 0.0f, 100.0f, 200.0f}, uv};
    const std::vector<CutCase> cases = {
        {"two keys leave the quad whole", AXIS::VERTICAL, {0.0f, 1.0f}, {0.0f, 1.0f}, {tall}, {tall}},
        {"a middle colour key cuts at half height",
         AXIS::VERTICAL,
         {0.0f, 0.5f, 1.0f},
         {0.0f, 1.0f},
         {tall},
         {{{0.0f, 0.0f, 100.0f, 100.0f}, {0.2f, 0.2f, 0.4f, 0.2f}},
          {{0.0f, 100.0f, 100.0f, 100.0f}, {0.2f, 0.4f, 0.4f, 0.2f}}}},
        {"the colour key cuts first, then the alpha key cuts the lower part",
         AXIS::VERTICAL,
         {0.0f, 0.5f, 1.0f},
         {0.0f, 0.25f, 1.0f},
         {tall},
         {{{0.0f, 0.0f, 100.0f, 50.0f}, {0.2f, 0.2f, 0.4f, 0.1f}},
          {{0.0f, 100.0f, 100.0f, 100.0f}, {0.2f, 0.4f, 0.4f, 0.2f}},
          {{0.0f, 50.0f, 100.0f, 50.0f}, {0.2f, 0.3f, 0.4f, 0.1f}}}},
        {"an alpha key on an edge cuts nothing more",
         AXIS::VERTICAL,
         {0.0f, 0.5f, 1.0f},
         {0.0f, 0.5f, 1.0f},
         {tall},
         {{{0.0f, 0.0f, 100.0f, 100.0f}, {0.2f, 0.2f, 0.4f, 0.2f}},
          {{0.0f, 100.0f, 100.0f, 100.0f}, {0.2f, 0.4f, 0.4f, 0.2f}}}},
        {"horizontal moves the right edge and appends the part right of the cut",
         AXIS::HORIZONTAL,
         {0.0f, 0.5f, 1.0f},
         {0.0f, 1.0f},
         {tall},
         {{{0.0f, 0.0f, 50.0f, 200.0f}, {0.2f, 0.2f, 0.2f, 0.4f}},
          {{50.0f, 0.0f, 50.0f, 200.0f}, {0.4f, 0.2f, 0.2f, 0.4f}}}},
        {"the range spans the whole graphic: a quarter of two stacked quads cuts only the lower",
         AXIS::VERTICAL,
         {0.0f, 0.25f, 1.0f},
         {0.0f, 1.0f},
         {{{0.0f, 0.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
          {{0.0f, 100.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}},
         {{{0.0f, 0.0f, 100.0f, 50.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
          {{0.0f, 100.0f, 100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
          {{0.0f, 50.0f, 100.0f, 50.0f}, {0.0f, 0.5f, 1.0f, 0.5f}}}},
        {"a flat graphic is never cut",
         AXIS::VERTICAL,
         {0.0f, 0.5f, 1.0f},
         {0.0f, 0.25f, 1.0f},
         {{{0.0f, 40.0f, 100.0f, 0.0f}, uv}},
         {{{0.0f, 40.0f, 100.0f, 0.0f}, uv}}},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const engine::Gradient gradient = MakeGradient(c.colorTimes, c.alphaTimes);
        EffectWorld w(c.axis, gradient);
        engine::VertexStream stream = MakeStream(c.input);
        w.effect.ModifyMesh(stream);
        // This has to come before ExpectQuad, which reads by index. It is fatal, so a wrong count
        // ends the whole test and the later cases do not run.
        ASSERT_EQ(stream.VertexCount(), static_cast<int>(c.expected.size()) * 6);
        for (std::size_t q = 0; q < c.expected.size(); ++q)
        {
            ExpectQuad(stream, static_cast<int>(q), c.expected[q]);
        }
        // Every vertex takes the gradient at its place over the whole graphic's extent.
        float lowest = 1e9f;
        float highest = -1e9f;
        // The extent comes from the input quads, since a cut only adds edges inside it. For the
        // two stacked quads it is 0 to 200, so the key at 0.25 lies at 50, inside the lower quad
        // alone.
        for (const Quad& quad : c.input)
        {
            const Rect& p = quad.position;
            lowest = engine::Mathf::Min(lowest, c.axis == AXIS::VERTICAL ? p.YMin() : p.XMin());
            highest = engine::Mathf::Max(highest, c.axis == AXIS::VERTICAL ? p.YMax() : p.XMax());
        }
        for (const UiVertex& vertex : stream.Vertices())
        {
            const float coordinate = c.axis == AXIS::VERTICAL ? vertex.position.y : vertex.position.x;
            // Colours are compared exactly, as bytes. For the flat graphic both ends are 40, so
            // the expected colour is whatever InverseLerp returns for an empty range.
            EXPECT_EQ(vertex.color,
                      Color32(gradient.Evaluate(engine::Mathf::InverseLerp(lowest, highest, coordinate))))
                << "at " << coordinate;
        }
    }
}

// Checks against literal bytes, because the cut test takes its expected colours from the gradient
// itself and would not notice an error in Evaluate.
TEST(GradientImage, ColoursShowTheKeysExactlyAtTheEdgesAndTheCut)
{
    EffectWorld w(AXIS::VERTICAL, MakeGradient({0.0f, 0.5f, 1.0f}, {0.0f, 0.25f, 1.0f}));
    engine::VertexStream stream = MakeStream({{{0.0f, 0.0f, 100.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}});
    w.effect.ModifyMesh(stream);
    ASSERT_EQ(stream.VertexCount(), 18);
    // Stream positions: the lowest quad 0..50 first, then 100..200, then 50..100.
    const struct
    {
        int index;
        // Alpha falls from 1 to 0.2 at time 0.25, then climbs back to 1 at time 1. At the cut,
        // time 0.5, it is 0.2 + 0.8 * 0.25 / 0.75 = 0.467, or 119 of 255. Halfway from red to
        // green is 127.5 per channel, rounded to 128.
        Color32 color;
    } expected[] = {
        {0, Color32(255, 0, 0, 255)},   // bottom: the first colour, opaque
        {1, Color32(128, 128, 0, 51)},  // the alpha key at a quarter: halfway to green, alpha 0.2
        {6, Color32(0, 255, 0, 119)},   // the cut: the middle colour key, alpha a third of the way back up
        {7, Color32(0, 0, 255, 255)},   // top: the last colour
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(stream.Vertex(e.index).color, e.color) << "vertex " << e.index;
    }
}

TEST(GradientImage, KeepsTheCutQuadsAttributesAndZeroesTheAppendedOnes)
{
    EffectWorld w(AXIS::VERTICAL, MakeGradient({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}));
    engine::VertexStream stream = MakeStream({{{0.0f, 0.0f, 100.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f}}});
    w.effect.ModifyMesh(stream);
    ASSERT_EQ(stream.VertexCount(), 12);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        const UiVertex& vertex = stream.Vertex(i);
        // The first six vertices are the original quad with its top edge moved down, the next six
        // the appended upper half. The appended ones carry only position, uv0 and colour, so even
        // their normal and tangent are zero instead of the defaults.
        const bool appended = i >= 6;
        EXPECT_EQ(vertex.uv1, appended ? Vector2(0.0f, 0.0f) : Vector2(0.5f, 0.5f));
        EXPECT_EQ(vertex.normal, appended ? Vector3(0.0f, 0.0f, 0.0f) : UiVertex().normal);
        EXPECT_EQ(vertex.tangent.w, appended ? 0.0f : UiVertex().tangent.w);
    }
}

// Only whole quads are cut and coloured; a trailing partial quad stays as it was, at the end.
TEST(GradientImage, LeavesAnEmptyStreamAndATrailingPartialQuadAsTheyAre)
{
    const struct
    {
        int quads;
        int extra;
        // The middle key turns one quad into two, so one quad and five extras end as 2 * 6 + 5 =
        // 17. Five vertices alone are one short of a quad and stay five.
        int expectedCount;
    } cases[] = {{0, 0, 0}, {0, 5, 5}, {1, 1, 13}, {1, 5, 17}};
    const Quad tall{{0.0f, 0.0f, 100.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.quads) + " quads + " + std::to_string(c.extra));
        EffectWorld w(AXIS::VERTICAL, MakeGradient({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}));
        engine::VertexStream stream =
            MakeStream(std::vector<Quad>(static_cast<std::size_t>(c.quads), tall), c.extra);
        // Copied before the call, because ModifyMesh changes the stream in place.
        const engine::VertexStream before = stream;
        w.effect.ModifyMesh(stream);
        ASSERT_EQ(stream.VertexCount(), c.expectedCount);
        for (int i = 0; i < c.extra; ++i)
        {
            // The leftovers shift back as the new quad goes in ahead of them: with one quad, the
            // first moves from index 6 to index 12.
            const UiVertex& kept = stream.Vertex(c.expectedCount - c.extra + i);
            const UiVertex& original = before.Vertex(c.quads * 6 + i);
            EXPECT_EQ(kept.position, original.position) << i;
            EXPECT_EQ(kept.uv0, original.uv0) << i;
            EXPECT_EQ(kept.color, original.color) << i;
        }
        if (c.quads > 0)
        {
            EXPECT_EQ(stream.Vertex(0).color, Color32(255, 0, 0, 255));
            // The appended half must be the second quad, ahead of the leftovers.
            ExpectQuad(stream, 1, {{0.0f, 100.0f, 100.0f, 100.0f}, {0.0f, 0.5f, 1.0f, 0.5f}});
        }
    }
}

// Through a real graphic: an image's rebuild runs the effect, the tint is replaced, and the working
// list keeps its storage from one rebuild to the next.
struct ImageWorld
{
    // Members are built in this order: the canvas needs the world, the object needs the canvas as
    // its parent, and both components need the object.
    engine::World world;
    engine::SceneObject& canvas = MakeCanvas();
    engine::SceneObject& object = world.ActiveScene().CreateObject("Bar", &canvas);
    engine::Image& image = object.AddComponent<engine::Image>();
    game::GradientImage& effect = object.AddComponent<game::GradientImage>();

    engine::SceneObject& MakeCanvas()
    {
        world.GetScreen().SetSize(400, 400);
        engine::SceneObject& made = world.ActiveScene().CreateObject("Canvas");
        made.AddComponent<engine::Canvas>();
        return made;
    }
    ImageWorld()
    {
        engine::RectTransform& rect = *engine::RectTransform::Find(object);
        rect.SetPivot(Vector2(0.0f, 0.0f));
        rect.SetSizeDelta(Vector2(100.0f, 200.0f));
    }
};

TEST(GradientImage, ReplacesTheImagesColourAndTintOnEveryRebuild)
{
    ImageWorld w;
    // Neither colour is white, so either one multiplied into the gradient would dim the full 255
    // channels expected below.
    w.image.SetColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
    w.image.SetTint(Color(0.2f, 0.4f, 0.6f, 1.0f));
    w.effect.SetGradient(MakeGradient({0.0f, 1.0f}, {0.0f, 1.0f}));
    // The axis is not set in this world, so the bottom-to-top colours also check that vertical is
    // the default.
    const engine::VertexStream& mesh = w.image.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 6);
    // Bottom (a, d) at the first colour and alpha, top (b, c) at the last.
    EXPECT_EQ(mesh.Vertex(0).color, Color32(255, 0, 0, 255));
    EXPECT_EQ(mesh.Vertex(4).color, Color32(255, 0, 0, 255));
    EXPECT_EQ(mesh.Vertex(1).color, Color32(0, 255, 0, 51));
    EXPECT_EQ(mesh.Vertex(2).color, Color32(0, 255, 0, 51));

    // A new gradient rebuilds the image with it.
    w.effect.SetGradient(MakeGradient({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}));
    EXPECT_EQ(w.image.Mesh().VertexCount(), 12);
}

TEST(GradientImage, ReusesItsWorkingListAcrossRebuilds)
{
    ImageWorld w;
    w.effect.SetGradient(MakeGradient({0.0f, 0.3f, 0.6f, 1.0f}, {0.0f, 0.5f, 1.0f}));
    // Cuts at 0.3, 0.6 and the alpha key's 0.5 make four quads, 24 vertices. Reading the mesh here
    // also fills the working list once before its storage is noted.
    ASSERT_EQ(w.image.Mesh().VertexCount(), 24);
    const UiVertex* storage = w.effect.VertexList().data();
    const std::size_t capacity = w.effect.VertexList().capacity();
    for (int rebuild = 0; rebuild < 3; ++rebuild)
    {
        w.image.Rebuild();
        // The same address and capacity after a rebuild mean the list was refilled in place,
        // without a new allocation.
        EXPECT_EQ(w.effect.VertexList().data(), storage);
        EXPECT_EQ(w.effect.VertexList().capacity(), capacity);
    }
    // A list not emptied between rebuilds would make this count grow.
    EXPECT_EQ(w.image.Mesh().VertexCount(), 24);
}

// The effect has to cope with a text that yields no vertices. Setting a string afterwards shows
// that the mesh was empty for lack of text, not because it is never built.
TEST(GradientImage, LeavesAnEmptyTextEmpty)
{
    engine::World world;
    engine::SceneObject& object = world.ActiveScene().CreateObject("Label");
    engine::Text& text = object.AddComponent<engine::Text>();
    object.AddComponent<game::GradientImage>().SetGradient(MakeGradient({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}));
    EXPECT_TRUE(text.Mesh().Empty());
    text.SetText("Hi");
    EXPECT_GT(text.Mesh().VertexCount(), 0);
}

}  // namespace
