#include "game/screens/gradient_image.h"

#include <array>
#include <cstddef>

#include "engine/math/color32.h"
#include "engine/math/mathf.h"

namespace game
{
namespace
{

constexpr int QUAD = engine::VertexStream::VERTICES_PER_QUAD;

// The positions of a quad's stream (a, b, c, c, d, a) that move to the cut: the top edge (b and both
// copies of c) when cutting across a vertical gradient, the right edge (both c and d) across a
// horizontal one.
constexpr std::array<int, 3> VERTICAL_CUT_EDGE = {1, 2, 3};
constexpr std::array<int, 3> HORIZONTAL_CUT_EDGE = {2, 3, 4};

}  // namespace

void GradientImage::SetGradient(const engine::Gradient& _gradient)
{
    m_Gradient = _gradient;
    SetVerticesDirty();
}

void GradientImage::SetAxis(AXIS _axis)
{
    m_Axis = _axis;
    SetVerticesDirty();
}

float GradientImage::Coordinate(const engine::UiVertex& _vertex) const
{
    return m_AxisIndex == 0 ? _vertex.position.x : _vertex.position.y;
}

float GradientImage::UvCoordinate(const engine::UiVertex& _vertex) const
{
    return m_AxisIndex == 0 ? _vertex.uv0.x : _vertex.uv0.y;
}

void GradientImage::ModifyMesh(engine::VertexStream& _helper)
{
    // Only whole quads are cut and coloured. A trailing partial quad is no shape the effect can cut; it
    // is kept as it is at the end of the stream, so the quads appended by the cuts stay aligned.
    const int wholeCount = _helper.QuadCount() * QUAD;
    // Nothing to span the gradient over (an empty text, say): the mesh stays as it is.
    if (wholeCount == 0)
    {
        return;
    }
    const std::vector<engine::UiVertex>& stream = _helper.Vertices();
    // assign and the cuts' appends reuse the storage of earlier rebuilds.
    m_VertexList.assign(stream.begin(), stream.begin() + wholeCount);
    CreateGradientMesh();
    SetVertexColor();
    m_VertexList.insert(m_VertexList.end(), stream.begin() + wholeCount, stream.end());
    _helper.Clear();
    _helper.Reserve(static_cast<int>(m_VertexList.size()));
    for (const engine::UiVertex& vertex : m_VertexList)
    {
        _helper.AddVertex(vertex);
    }
}

void GradientImage::CreateGradientMesh()
{
    m_AxisIndex = static_cast<int>(m_Axis);
    float lowest = Coordinate(m_VertexList.front());
    float highest = lowest;
    for (const engine::UiVertex& vertex : m_VertexList)
    {
        lowest = engine::Mathf::Min(lowest, Coordinate(vertex));
        highest = engine::Mathf::Max(highest, Coordinate(vertex));
    }
    m_MinMax = engine::Vector2(lowest, highest);
    for (const engine::GradientColorKey& key : m_Gradient.ColorKeys())
    {
        DivideCheck(key.time);
    }
    for (const engine::GradientAlphaKey& key : m_Gradient.AlphaKeys())
    {
        DivideCheck(key.time);
    }
}

void GradientImage::DivideCheck(float _key)
{
    // Quads appended during this pass already lie on one side of the key.
    const int count = static_cast<int>(m_VertexList.size());
    for (int start = 0; start + QUAD <= count; start += QUAD)
    {
        float quadMin = Coordinate(m_VertexList[static_cast<std::size_t>(start)]);
        float quadMax = quadMin;
        for (int i = 1; i < QUAD; ++i)
        {
            const float coordinate = Coordinate(m_VertexList[static_cast<std::size_t>(start + i)]);
            quadMin = engine::Mathf::Min(quadMin, coordinate);
            quadMax = engine::Mathf::Max(quadMax, coordinate);
        }
        const float tMin = engine::Mathf::InverseLerp(m_MinMax.x, m_MinMax.y, quadMin);
        const float tMax = engine::Mathf::InverseLerp(m_MinMax.x, m_MinMax.y, quadMax);
        // A key on a quad's edge cuts nothing.
        if (tMin < _key && _key < tMax)
        {
            Divide(start, engine::Mathf::Lerp(m_MinMax.x, m_MinMax.y, _key));
        }
    }
}

void GradientImage::Divide(int _startIndex, float _targetValue)
{
    const bool vertical = m_Axis == AXIS::VERTICAL;
    const std::array<int, 3>& cutEdge = vertical ? VERTICAL_CUT_EDGE : HORIZONTAL_CUT_EDGE;

    // The far edge as it is before the cut.
    std::array<engine::UiVertex, QUAD> added{};
    if (vertical)
    {
        added[1] = GetVertex(_startIndex + 1);
        added[2] = GetVertex(_startIndex + 2);
        added[3] = GetVertex(_startIndex + 2);
    }
    else
    {
        added[2] = GetVertex(_startIndex + 2);
        added[3] = GetVertex(_startIndex + 2);
        added[4] = GetVertex(_startIndex + 4);
    }

    const engine::UiVertex& first = m_VertexList[static_cast<std::size_t>(_startIndex)];
    float uvMin = UvCoordinate(first);
    float uvMax = uvMin;
    float positionMin = Coordinate(first);
    float positionMax = positionMin;
    for (int i = 1; i < QUAD; ++i)
    {
        const engine::UiVertex& vertex = m_VertexList[static_cast<std::size_t>(_startIndex + i)];
        uvMin = engine::Mathf::Min(uvMin, UvCoordinate(vertex));
        uvMax = engine::Mathf::Max(uvMax, UvCoordinate(vertex));
        positionMin = engine::Mathf::Min(positionMin, Coordinate(vertex));
        positionMax = engine::Mathf::Max(positionMax, Coordinate(vertex));
    }
    const float uvAtCut =
        engine::Mathf::Lerp(uvMin, uvMax, engine::Mathf::InverseLerp(positionMin, positionMax, _targetValue));

    // The quad now ends at the cut line.
    for (int position : cutEdge)
    {
        engine::UiVertex& vertex = m_VertexList[static_cast<std::size_t>(_startIndex + position)];
        if (vertical)
        {
            vertex.position.y = _targetValue;
            vertex.uv0.y = uvAtCut;
        }
        else
        {
            vertex.position.x = _targetValue;
            vertex.uv0.x = uvAtCut;
        }
    }

    // The near edge of the new quad is the cut.
    if (vertical)
    {
        added[0] = GetVertex(_startIndex + 1);
        added[4] = GetVertex(_startIndex + 2);
        added[5] = GetVertex(_startIndex + 1);
    }
    else
    {
        added[0] = GetVertex(_startIndex + 4);
        added[1] = GetVertex(_startIndex + 2);
        added[5] = GetVertex(_startIndex + 4);
    }
    m_VertexList.insert(m_VertexList.end(), added.begin(), added.end());
}

engine::UiVertex GradientImage::GetVertex(int _index) const
{
    const engine::UiVertex& source = m_VertexList[static_cast<std::size_t>(_index)];
    engine::UiVertex vertex;
    vertex.position = source.position;
    vertex.normal = engine::Vector3(0.0f, 0.0f, 0.0f);
    vertex.tangent = engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    vertex.color = engine::Color32(0, 0, 0, 0);
    vertex.uv0 = source.uv0;
    return vertex;
}

void GradientImage::SetVertexColor()
{
    for (engine::UiVertex& vertex : m_VertexList)
    {
        const float t = engine::Mathf::InverseLerp(m_MinMax.x, m_MinMax.y, Coordinate(vertex));
        vertex.color = engine::Color32(m_Gradient.Evaluate(t));
    }
}

}  // namespace game
