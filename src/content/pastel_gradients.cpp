/*
 * Builds evenly spaced, fully opaque colour gradients and attaches them to screen graphics: the
 * colours become keys in the order given, and the finished gradient is handed to an effect added
 * to the graphic's object.
 */
#include "content/pastel_gradients.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/gradient.h"

namespace content
{

engine::Gradient PastelGradients::Even(std::initializer_list<engine::Color> _colors)
{
    std::vector<engine::GradientColorKey> keys;
    // Three colours divide by 2 and land at 0, 0.5 and 1. A single colour divides by 1, which
    // keeps its key at 0 instead of computing 0 / 0.
    const float last = _colors.size() > 1 ? static_cast<float>(_colors.size() - 1) : 1.0f;
    float index = 0.0f;
    for (const engine::Color& color : _colors)
    {
        keys.push_back({color, index / last});
        index += 1.0f;
    }
    engine::Gradient gradient;
    gradient.SetKeys(std::move(keys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return gradient;
}

game::GradientImage& PastelGradients::Add(engine::SceneObject& _graphic,
                                          std::initializer_list<engine::Color> _colors,
                                          game::GradientImage::AXIS _axis)
{
    game::GradientImage& effect = _graphic.AddComponent<game::GradientImage>();
    effect.SetAxis(_axis);
    effect.SetGradient(Even(_colors));
    return effect;
}

}  // namespace content
