// Scalar helpers shared by the maths types and gameplay code: clamping, interpolation, angle wrapping.
#pragma once

#include <cmath>
#include <limits>

namespace engine
{

struct Mathf
{
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    // Machine epsilon: the gap between 1 and the next float.
    static constexpr float EPSILON = std::numeric_limits<float>::epsilon();
    static constexpr float INFINITY_VALUE = std::numeric_limits<float>::infinity();

    static constexpr float Abs(float _value) { return _value < 0.0f ? -_value : _value; }
    static constexpr int Abs(int _value) { return _value < 0 ? -_value : _value; }
    static constexpr float Min(float _a, float _b) { return _a < _b ? _a : _b; }
    static constexpr int Min(int _a, int _b) { return _a < _b ? _a : _b; }
    static constexpr float Max(float _a, float _b) { return _a > _b ? _a : _b; }
    static constexpr int Max(int _a, int _b) { return _a > _b ? _a : _b; }

    // Zero counts as positive so the result is always usable as a direction multiplier.
    static constexpr float Sign(float _value) { return _value < 0.0f ? -1.0f : 1.0f; }

    static constexpr float Clamp(float _value, float _min, float _max)
    {
        return _value < _min ? _min : (_value > _max ? _max : _value);
    }
    static constexpr int Clamp(int _value, int _min, int _max)
    {
        return _value < _min ? _min : (_value > _max ? _max : _value);
    }
    // NaN maps to 0 so a bad blend factor cannot leak into colours or positions.
    static constexpr float Clamp01(float _value)
    {
        if (!(_value > 0.0f))
        {
            return 0.0f;
        }
        return _value > 1.0f ? 1.0f : _value;
    }

    // std::lerp is exact at both ends and returns _a when _a == _b, which plain a + (b - a) * t is not.
    static float LerpUnclamped(float _a, float _b, float _t) { return std::lerp(_a, _b, _t); }
    static float Lerp(float _a, float _b, float _t) { return std::lerp(_a, _b, Clamp01(_t)); }

    // Where _value sits between _a and _b, clamped to 0..1; a zero-width range reads as 0.
    static constexpr float InverseLerp(float _a, float _b, float _value)
    {
        if (_a == _b)
        {
            return 0.0f;
        }
        return Clamp01((_value - _a) / (_b - _a));
    }

    // Steps by at most _maxDelta and lands exactly on _target, so callers can compare with ==.
    static constexpr float MoveTowards(float _current, float _target, float _maxDelta)
    {
        if (Abs(_target - _current) <= _maxDelta)
        {
            return _target;
        }
        return _current + Sign(_target - _current) * _maxDelta;
    }

    // Relative test: a few ulps for large values, a small absolute floor near zero.
    static constexpr bool Approximately(float _a, float _b)
    {
        return Abs(_b - _a) <= Max(1e-6f * Max(Abs(_a), Abs(_b)), EPSILON * 8.0f);
    }

    // Halves round away from zero (2.5 -> 3, -2.5 -> -3), which is what players expect from displayed values.
    static float Round(float _value) { return std::round(_value); }
    static float Floor(float _value) { return std::floor(_value); }
    static float Ceil(float _value) { return std::ceil(_value); }
    static int RoundToInt(float _value) { return static_cast<int>(std::lround(_value)); }
    static int FloorToInt(float _value) { return static_cast<int>(std::floor(_value)); }
    static int CeilToInt(float _value) { return static_cast<int>(std::ceil(_value)); }

    // Wraps _t into [0, _length). The final check catches tiny negatives that round up to _length.
    static float Repeat(float _t, float _length)
    {
        const float result = Clamp(_t - std::floor(_t / _length) * _length, 0.0f, _length);
        return result >= _length ? 0.0f : result;
    }

    // Bounces _t back and forth between 0 and _length.
    static float PingPong(float _t, float _length)
    {
        const float t = Repeat(_t, _length * 2.0f);
        return _length - Abs(t - _length);
    }

    // Shortest signed difference from _current to _target in degrees, in (-180, 180].
    static float DeltaAngle(float _current, float _target)
    {
        float delta = Repeat(_target - _current, 360.0f);
        if (delta > 180.0f)
        {
            delta -= 360.0f;
        }
        return delta;
    }

    // Like MoveTowards but takes the short way round the circle.
    static float MoveTowardsAngle(float _current, float _target, float _maxDelta)
    {
        const float delta = DeltaAngle(_current, _target);
        if (Abs(delta) <= _maxDelta)
        {
            return _target;
        }
        return _current + Sign(delta) * _maxDelta;
    }

    static float LerpAngle(float _a, float _b, float _t) { return _a + DeltaAngle(_a, _b) * Clamp01(_t); }

    // Eases in and out between _from and _to; _t is clamped.
    static float SmoothStep(float _from, float _to, float _t)
    {
        const float t = Clamp01(_t);
        return std::lerp(_from, _to, t * t * (3.0f - 2.0f * t));
    }
};

}  // namespace engine
