// Graphic: a visible UI element that builds its own quads, and the usual target of pointer hit tests.
//
// Its mesh is built in the element's local canvas units, relative to the pivot (before the element's
// scale); the renderer maps it to the screen with the element's placement. Vertex colours are the colour
// times the tint (which buttons set for their pressed and greyed looks); the panel groups' alpha is not
// baked in, so fading a whole screen needs no rebuild: the renderer multiplies by InheritedAlpha().
//
// The mesh is rebuilt on demand when it is dirty: after a colour, tint or content change, after
// SetVerticesDirty(), or when the element's rectangle differs from the one it was built for. Every
// enabled MeshEffect on the same object then rewrites it, in component order. One graphic per object.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/ui/vertex_stream.h"

namespace engine
{

class Canvas;
class RectTransform;

class Graphic : public Behaviour
{
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _color);
    // A multiplier on the colour owned by controls (a button's pressed or greyed look).
    const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& _tint);

    // Whether pointer hit tests see this graphic ("takes pointer"). On by default.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool _target) { m_RaycastTarget = _target; }

    // The panel groups' alpha above (and on) this element.
    float InheritedAlpha() const;
    // The colour's alpha times the tint's times the panel groups'.
    float EffectiveAlpha() const;

    // Null only when its RectTransform was destroyed on its own.
    RectTransform* GetRectTransform() const { return m_RectTransform; }
    Canvas* GetCanvas() const;

    void SetVerticesDirty() { m_Dirty = true; }
    bool IsVerticesDirty() const;
    // Builds the quads now, then lets the mesh effects rewrite them.
    void Rebuild();
    // The mesh, rebuilt first when dirty.
    const VertexStream& Mesh();

protected:
    // Fills the stream (cleared beforehand) for a rectangle in local units. The base draws one plain quad.
    virtual void PopulateMesh(VertexStream& _stream, const Rect& _rect);
    // colour * tint, as bytes.
    Color32 VertexColor() const;
    static void AddRectQuad(VertexStream& _stream, const Rect& _rect, Color32 _color, const Rect& _uv);

    void OnAttached() override;
    void OnDetached() override;

private:
    friend class RectTransform;

    Rect CurrentRect() const;
    void RebuildFor(const Rect& _rect);

    RectTransform* m_RectTransform = nullptr;
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
    bool m_Dirty = true;
    Rect m_BuiltRect;
    VertexStream m_Mesh;
};

}  // namespace engine
