// PastelGradients: the gradients the shop's screens paint their bars and headers with, in the shop's
// palette, and a one-call way to put one on a graphic.
#pragma once

#include <initializer_list>

#include "engine/math/color.h"
#include "game/screens/gradient_image.h"

namespace engine
{
class Gradient;
class SceneObject;
}  // namespace engine

namespace content
{

class PastelGradients
{
public:
    // A gradient through _colors, spaced evenly from 0 to 1, opaque all the way.
    static engine::Gradient Even(std::initializer_list<engine::Color> _colors);
    // Puts a gradient effect on the graphic's object.
    static game::GradientImage& Add(engine::SceneObject& _graphic,
                                    std::initializer_list<engine::Color> _colors,
                                    game::GradientImage::AXIS _axis);
};

}  // namespace content
