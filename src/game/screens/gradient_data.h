// GradientData: a gradient with the axis it runs along (0 horizontal, 1 vertical), kept as a record
// beside the gradient effect.
#pragma once

#include "engine/math/gradient.h"

namespace game
{

struct GradientData
{
    engine::Gradient Gradient;
    int Axis = 0;
};

}  // namespace game
