// CanvasScaler: the scale factor from the screen size.
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"

namespace engine
{

void CanvasScaler::SetReferenceResolution(const Vector2& _resolution)
{
    if (!(_resolution.x > 0.0f) || !(_resolution.y > 0.0f))
    {
        Log::Error("CanvasScaler on " + GetSceneObject().Name() +
                   ": the reference resolution must be positive");
        return;
    }
    m_ReferenceResolution = _resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float _match)
{
    m_Match = Mathf::Clamp01(_match);
}

float CanvasScaler::ScaleFactorFor(int _screenWidth, int _screenHeight) const
{
    // Blending the logarithms keeps the result symmetric: doubling one side and halving the other gives 1.
    const double logWidth = std::log2(static_cast<double>(_screenWidth) / m_ReferenceResolution.x);
    const double logHeight = std::log2(static_cast<double>(_screenHeight) / m_ReferenceResolution.y);
    return static_cast<float>(std::exp2(std::lerp(logWidth, logHeight, static_cast<double>(m_Match))));
}

}  // namespace engine
