// VertexStream: the vertices a UI graphic produces, open to mesh effects that rewrite them.
//
// Quads are stored as two triangles, six vertices in the order a, b, c, c, d, a, where a is the
// bottom-left corner, b the top-left, c the top-right and d the bottom-right.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine
{

class VertexStream
{
public:
    static constexpr int VERTICES_PER_QUAD = 6;

    int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
    int QuadCount() const { return VertexCount() / VERTICES_PER_QUAD; }
    bool Empty() const { return m_Vertices.empty(); }

    UiVertex& Vertex(int _index) { return m_Vertices[static_cast<std::size_t>(_index)]; }
    const UiVertex& Vertex(int _index) const { return m_Vertices[static_cast<std::size_t>(_index)]; }
    const std::vector<UiVertex>& Vertices() const { return m_Vertices; }

    void AddVertex(const UiVertex& _vertex) { m_Vertices.push_back(_vertex); }
    // Corners: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex& _a, const UiVertex& _b, const UiVertex& _c, const UiVertex& _d)
    {
        m_Vertices.push_back(_a);
        m_Vertices.push_back(_b);
        m_Vertices.push_back(_c);
        m_Vertices.push_back(_c);
        m_Vertices.push_back(_d);
        m_Vertices.push_back(_a);
    }

    // Keeps the storage, so rebuilding a graphic of the same shape does not allocate.
    void Clear() { m_Vertices.clear(); }
    void Reserve(int _vertexCount) { m_Vertices.reserve(static_cast<std::size_t>(_vertexCount)); }

private:
    std::vector<UiVertex> m_Vertices;
};

}  // namespace engine
