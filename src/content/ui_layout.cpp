/*
 * Creates UI objects under a parent and sets up their rectangles. A panel gets an explicit area
 * through Place, while a label fills its parent through Stretch. Both builders return the new
 * component by reference, so the caller can go on adjusting it.
 */
#include "content/ui_layout.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content
{

void UiLayout::Place(engine::RectTransform& _rect, const engine::Rect& _area)
{
    // With both anchors and the pivot at the bottom-left, the position is the offset from the
    // parent's corner and the size delta is the whole size: an area at (10, 20) of 100 by 50 spans
    // x 10 to 110 and y 20 to 70.
    _rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(engine::Vector2(0.0f, 0.0f));
    _rect.SetPivot(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchoredPosition(_area.Position());
    _rect.SetSizeDelta(_area.Size());
}

void UiLayout::Stretch(engine::RectTransform& _rect)
{
    _rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    _rect.SetPivot(engine::Vector2(0.5f, 0.5f));
    _rect.SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    // The anchors already span the parent, so the size delta is only what is added to the parent's
    // size; zero keeps the two equal when the parent is resized.
    _rect.SetSizeDelta(engine::Vector2(0.0f, 0.0f));
}

engine::Image& UiLayout::MakePanel(engine::Scene& _scene, engine::SceneObject& _parent,
                                   const std::string& _name, const engine::Rect& _area,
                                   const engine::Color& _color)
{
    engine::SceneObject& object = _scene.CreateObject(_name, &_parent);
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(_color);
    // The pointer is used directly, so the object must have its RectTransform by the time the
    // Image is attached.
    Place(*object.GetComponent<engine::RectTransform>(), _area);
    return image;
}

engine::Text& UiLayout::MakeLabel(engine::Scene& _scene, engine::SceneObject& _parent,
                                  const std::string& _name, std::string_view _text, int _fontSize,
                                  const engine::Color& _color)
{
    engine::SceneObject& object = _scene.CreateObject(_name, &_parent);
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetText(std::string(_text));
    text.SetFontSize(_fontSize);
    text.SetAlignment(engine::TextAnchor::MIDDLE_CENTER);
    text.SetColor(_color);
    text.SetRaycastTarget(false);
    Stretch(*object.GetComponent<engine::RectTransform>());
    return text;
}

}  // namespace content
