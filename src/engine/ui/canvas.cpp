// Canvas: screen-filling root placement and registration with the world's canvas list.
#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"

namespace engine
{

void Canvas::SetSortOrder(int _order)
{
    if (_order == m_SortOrder)
    {
        return;
    }
    m_SortOrder = _order;
    // Before the canvas is attached there is no registry to tell, and the order is only stored.
    if (m_Registry != nullptr)
    {
        m_Registry->MarkOrderDirty();
    }
}

float Canvas::ScaleFactor() const
{
    const CanvasScaler* scaler = GetSceneObject().GetComponent<CanvasScaler>();
    if (scaler == nullptr)
    {
        return 1.0f;
    }
    const Screen& screen = GetWorld().GetScreen();
    return scaler->ScaleFactorFor(screen.Width(), screen.Height());
}

Rect Canvas::RootRect() const
{
    const Screen& screen = GetWorld().GetScreen();
    // Pixels divided by the scale: a 1920 x 1080 screen at 1.5 gives 1280 x 720 canvas units.
    const float scale = ScaleFactor();
    return Rect(0.0f, 0.0f, static_cast<float>(screen.Width()) / scale,
                static_cast<float>(screen.Height()) / scale);
}

RectTransform::Placement Canvas::RootPlacement() const
{
    const Screen& screen = GetWorld().GetScreen();
    if (m_RectTransform == nullptr)
    {
        return RectTransform::ScreenPlacement(screen);
    }
    return m_RectTransform->CanvasRootPlacement(screen, ScaleFactor());
}

bool Canvas::IsRootCanvas() const
{
    // The null test comes first because there is no RectTransform before attaching or after
    // detaching; the answer is then false.
    return m_RectTransform != nullptr && m_RectTransform->GetCanvas() == this &&
           m_RectTransform->ParentRectTransform() == nullptr;
}

void Canvas::OnAttached()
{
    SceneObject& object = GetSceneObject();
    RectTransform* rect = RectTransform::Find(object);
    // An existing RectTransform is reused, so adding a canvas to an object that is already laid
    // out does not give it a second one.
    if (rect == nullptr)
    {
        rect = &object.AddComponent<RectTransform>();
    }
    rect->Link(*this);
    m_Registry = &CanvasRegistry::For(GetWorld());
    m_Registry->Register(*this);
}

// Undoes OnAttached. The registry must drop the canvas before it goes away, and clearing both
// pointers makes a repeated call do nothing.
void Canvas::OnDetached()
{
    if (m_Registry != nullptr)
    {
        m_Registry->Unregister(*this);
        m_Registry = nullptr;
    }
    // Cleared only if it still points here, so a link to another canvas survives.
    if (m_RectTransform != nullptr && m_RectTransform->m_Canvas == this)
    {
        m_RectTransform->m_Canvas = nullptr;
    }
    m_RectTransform = nullptr;
}

}  // namespace engine
