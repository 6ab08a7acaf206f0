// GradientColorKey: one colour stop of a Gradient; only the colour's red, green and blue are used.
#pragma once

#include "engine/math/color.h"

namespace engine
{

struct GradientColorKey
{
    Color color;
    // Where along the gradient, 0..1.
    float time = 0.0f;
};

}  // namespace engine
