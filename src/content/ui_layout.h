// Small builders the authored scenes share for laying out UI: placing an element by its bottom-left
// corner, stretching it over its parent, and panels and labels made in one call.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine
{
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace content
{

class UiLayout
{
public:
    // Places an element by its bottom-left corner and size inside its parent.
    static void Place(engine::RectTransform& _rect, const engine::Rect& _area);
    // Makes the element cover its parent exactly.
    static void Stretch(engine::RectTransform& _rect);
    static engine::Image& MakePanel(engine::Scene& _scene, engine::SceneObject& _parent,
                                    const std::string& _name, const engine::Rect& _area,
                                    const engine::Color& _color);
    // A centred label covering its parent; it lets the pointer through to what is under it.
    static engine::Text& MakeLabel(engine::Scene& _scene, engine::SceneObject& _parent,
                                   const std::string& _name, std::string_view _text, int _fontSize,
                                   const engine::Color& _color);
};

}  // namespace content
