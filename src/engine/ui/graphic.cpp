// Graphic: dirty tracking, rebuilding with mesh effects, and registering with the RectTransform.
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

void Graphic::SetColor(const Color& _color)
{
    // Animations write the colour every frame; an unchanged value must not force a rebuild.
    if (_color != m_Color)
    {
        m_Color = _color;
        m_Dirty = true;
    }
}

void Graphic::SetTint(const Color& _tint)
{
    if (_tint != m_Tint)
    {
        m_Tint = _tint;
        m_Dirty = true;
    }
}

float Graphic::InheritedAlpha() const
{
    return PanelGroup::Combined(GetSceneObject()).alpha;
}

// The three alphas multiply, so 0.5, 0.5 and 0.8 give 0.2. The group part is looked up on each
// call and is not part of the vertex colours.
float Graphic::EffectiveAlpha() const
{
    return m_Color.a * m_Tint.a * InheritedAlpha();
}

Canvas* Graphic::GetCanvas() const
{
    return m_RectTransform != nullptr ? m_RectTransform->RootCanvas() : nullptr;
}

Rect Graphic::CurrentRect() const
{
    return m_RectTransform != nullptr ? m_RectTransform->GetRect() : Rect();
}

// A resize sets no flag; it is noticed here by comparing the current rectangle with the one last
// built for.
bool Graphic::IsVerticesDirty() const
{
    return m_Dirty || CurrentRect() != m_BuiltRect;
}

void Graphic::Rebuild()
{
    RebuildFor(CurrentRect());
}

const VertexStream& Graphic::Mesh()
{
    // Read once, so that the rectangle compared is the one built for and recorded.
    const Rect rect = CurrentRect();
    if (m_Dirty || rect != m_BuiltRect)
    {
        RebuildFor(rect);
    }
    return m_Mesh;
}

// Builds in a fixed order: clear, base quads, then mesh effects. Each effect receives what the
// earlier ones left, so component order changes the result; disabled effects and those being torn
// down are passed over.
void Graphic::RebuildFor(const Rect& _rect)
{
    m_Mesh.Clear();
    PopulateMesh(m_Mesh, _rect);
    const auto& components = GetSceneObject().Components();
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        auto* effect = dynamic_cast<MeshEffect*>(components[i].get());
        if (effect != nullptr && effect->Enabled() && !effect->IsTearingDown())
        {
            effect->ModifyMesh(m_Mesh);
        }
    }
    // Recorded last, so a SetVerticesDirty() call made while the mesh is being built is dropped:
    // the flag is cleared here regardless.
    m_BuiltRect = _rect;
    m_Dirty = false;
}

void Graphic::PopulateMesh(VertexStream& _stream, const Rect& _rect)
{
    AddRectQuad(_stream, _rect, VertexColor(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

// Multiplied as floats and converted to bytes once, so the product is rounded only at the end.
Color32 Graphic::VertexColor() const
{
    return Color32(m_Color * m_Tint);
}

// Corners run from (XMin, YMin) to (XMin, YMax), (XMax, YMax) and (XMax, YMin), each paired with
// the same corner of the uv rectangle. Colour is set once on a template vertex that all four copy.
void Graphic::AddRectQuad(VertexStream& _stream, const Rect& _rect, Color32 _color, const Rect& _uv)
{
    UiVertex corner;
    corner.color = _color;
    UiVertex a = corner;
    a.position = Vector3(_rect.XMin(), _rect.YMin(), 0.0f);
    a.uv0 = Vector2(_uv.XMin(), _uv.YMin());
    UiVertex b = corner;
    b.position = Vector3(_rect.XMin(), _rect.YMax(), 0.0f);
    b.uv0 = Vector2(_uv.XMin(), _uv.YMax());
    UiVertex c = corner;
    c.position = Vector3(_rect.XMax(), _rect.YMax(), 0.0f);
    c.uv0 = Vector2(_uv.XMax(), _uv.YMax());
    UiVertex d = corner;
    d.position = Vector3(_rect.XMax(), _rect.YMin(), 0.0f);
    d.uv0 = Vector2(_uv.XMax(), _uv.YMin());
    _stream.AddQuad(a, b, c, d);
}

// A graphic needs a RectTransform for its rectangle and canvas, so one is added when the object
// has none, before the two are linked.
void Graphic::OnAttached()
{
    SceneObject& object = GetSceneObject();
    RectTransform* rect = RectTransform::Find(object);
    if (rect == nullptr)
    {
        rect = &object.AddComponent<RectTransform>();
    }
    rect->Link(*this);
}

void Graphic::OnDetached()
{
    // The back pointer is cleared only while it still names this graphic, so a link to another
    // graphic is left intact.
    if (m_RectTransform != nullptr && m_RectTransform->m_Graphic == this)
    {
        m_RectTransform->m_Graphic = nullptr;
    }
    m_RectTransform = nullptr;
}

}  // namespace engine
