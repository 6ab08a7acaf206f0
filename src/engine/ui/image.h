// Image: a UI picture (a sprite, or a plain quad) tinted by a colour.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine
{

class Image : public Behaviour
{
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& _color) { m_Color = _color; }

private:
    Color m_Color = Color::White();
};

}  // namespace engine
