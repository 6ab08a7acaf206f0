// GradientImage: a mesh effect that recolours a UI graphic (image or text) with a gradient running
// horizontally or vertically across the whole graphic. Corner colours alone would blend straight from
// one edge to the other, so the quads are first cut at every colour and alpha key; every vertex then
// takes the gradient's colour at its place, and the keys show exactly, several inside one quad if need
// be. The graphic's own colour is replaced, not multiplied.
#pragma once

#include <vector>

#include "engine/math/gradient.h"
#include "engine/math/vector2.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/ui_vertex.h"
#include "engine/ui/vertex_stream.h"

namespace game
{

class GradientImage : public engine::MeshEffect
{
public:
    enum class AXIS : int
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
    };

    // Authoring; both rebuild the graphic.
    const engine::Gradient& GetGradient() const { return m_Gradient; }
    void SetGradient(const engine::Gradient& _gradient);
    AXIS Axis() const { return m_Axis; }
    void SetAxis(AXIS _axis);

    // The working copy of the last rebuilt stream; its storage is kept from one rebuild to the next.
    const std::vector<engine::UiVertex>& VertexList() const { return m_VertexList; }

    void ModifyMesh(engine::VertexStream& _helper) override;

private:
    void CreateGradientMesh();
    void SetVertexColor();
    // Cuts every quad present before the pass that the key falls strictly inside.
    void DivideCheck(float _key);
    // Moves the quad's far edge to the cut and appends the quad from the cut to that edge.
    void Divide(int _startIndex, float _targetValue);
    // The vertex's position and uv0, everything else zero.
    engine::UiVertex GetVertex(int _index) const;

    float Coordinate(const engine::UiVertex& _vertex) const;
    float UvCoordinate(const engine::UiVertex& _vertex) const;

    engine::Gradient m_Gradient;
    AXIS m_Axis = AXIS::VERTICAL;
    std::vector<engine::UiVertex> m_VertexList;
    engine::Vector2 m_MinMax{0.0f, 0.0f};
    int m_AxisIndex = 0;
};

}  // namespace game
