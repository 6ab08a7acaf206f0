// Gradient: a colour that changes along 0..1, given by colour keys (red, green, blue) and alpha keys
// (opacity) that are evaluated separately. Between two keys the value blends linearly (or, in FIXED
// mode, holds the next key's value); before the first key and after the last it stays at that key.
// A new gradient is opaque white, with keys at 0 and 1 in both lists.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/gradient_alpha_key.h"
#include "engine/math/gradient_color_key.h"

namespace engine
{

enum class GradientMode
{
    BLEND = 0,
    FIXED = 1,
};

class Gradient
{
public:
    Gradient();

    // Key times are clamped to 0..1 (a time that is not a number counts as 0) and the keys sorted by time;
    // keys at the same time keep their order. An empty colour list reads as white, an empty alpha list
    // as opaque.
    void SetKeys(std::vector<GradientColorKey> _colorKeys, std::vector<GradientAlphaKey> _alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_AlphaKeys; }

    GradientMode Mode() const { return m_Mode; }
    void SetMode(GradientMode _mode) { m_Mode = _mode; }

    // The colour at _time (clamped to 0..1; not a number counts as 0).
    Color Evaluate(float _time) const;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    GradientMode m_Mode = GradientMode::BLEND;
};

}  // namespace engine
