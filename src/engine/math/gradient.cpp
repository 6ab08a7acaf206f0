// Gradient: both key lists are evaluated the same way, so one template walks either.
#include "engine/math/gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine
{

namespace
{

// NaN would break the sort's ordering and every comparison after it.
float CleanTime(float _time)
{
    return std::isnan(_time) ? 0.0f : Mathf::Clamp(_time, 0.0f, 1.0f);
}

template <class Key>
void Prepare(std::vector<Key>& _keys)
{
    for (Key& key : _keys)
    {
        key.time = CleanTime(key.time);
    }
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& _a, const Key& _b) { return _a.time < _b.time; });
}

// _value(key) reads what is blended; _blend(a, b, f) mixes two of them. _keys is sorted and not empty.
template <class Key, class Value, class Read, class Blend>
Value EvaluateKeys(const std::vector<Key>& _keys, float _time, GradientMode _mode, Read _read, Blend _blend)
{
    if (_time <= _keys.front().time)
    {
        return _read(_keys.front());
    }
    if (_time >= _keys.back().time)
    {
        return _read(_keys.back());
    }
    // The first key strictly after _time; the one before it is at or before _time.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), _time,
                                       [](float _t, const Key& _key) { return _t < _key.time; });
    const Key& to = *next;
    const Key& from = *(next - 1);
    if (_mode == GradientMode::FIXED)
    {
        return _time == from.time ? _read(from) : _read(to);
    }
    return _blend(_read(from), _read(to), (_time - from.time) / (to.time - from.time));
}

}  // namespace

Gradient::Gradient()
    : m_ColorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, m_AlphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}}
{
}

void Gradient::SetKeys(std::vector<GradientColorKey> _colorKeys, std::vector<GradientAlphaKey> _alphaKeys)
{
    Prepare(_colorKeys);
    Prepare(_alphaKeys);
    m_ColorKeys = std::move(_colorKeys);
    m_AlphaKeys = std::move(_alphaKeys);
}

Color Gradient::Evaluate(float _time) const
{
    const float time = CleanTime(_time);
    Color color = Color::White();
    if (!m_ColorKeys.empty())
    {
        color = EvaluateKeys<GradientColorKey, Color>(
            m_ColorKeys, time, m_Mode, [](const GradientColorKey& _key) { return _key.color; },
            [](Color _a, Color _b, float _f) { return Color::Lerp(_a, _b, _f); });
    }
    float alpha = 1.0f;
    if (!m_AlphaKeys.empty())
    {
        alpha = EvaluateKeys<GradientAlphaKey, float>(
            m_AlphaKeys, time, m_Mode, [](const GradientAlphaKey& _key) { return _key.alpha; },
            [](float _a, float _b, float _f) { return std::lerp(_a, _b, _f); });
    }
    return Color(color.r, color.g, color.b, alpha);
}

}  // namespace engine
