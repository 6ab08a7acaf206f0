// GradientAlphaKey: one opacity stop of a Gradient.
#pragma once

namespace engine
{

struct GradientAlphaKey
{
    float alpha = 1.0f;
    // Where along the gradient, 0..1.
    float time = 0.0f;
};

}  // namespace engine
