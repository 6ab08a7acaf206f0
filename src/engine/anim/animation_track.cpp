// AnimationTrack: keeping keys sorted and sampling them.
#include "engine/anim/animation_track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time_state.h"

namespace engine
{

namespace
{
const char* KindName(AnimatedValueKind _kind)
{
    switch (_kind)
    {
        case AnimatedValueKind::VECTOR3:
            return "Vector3";
        case AnimatedValueKind::BOOL:
            return "bool";
        case AnimatedValueKind::COLOR:
            return "Color";
        case AnimatedValueKind::FLOAT:
            return "float";
    }
    return "unknown";
}

// Each component is blended by itself, so angles follow their plain numbers: halfway from 350 to
// 10 degrees is 180, not 0. Keys of 350 and 370 take the short way round.
Vector4 Lerp(const Vector4& _a, const Vector4& _b, float _t)
{
    return {std::lerp(_a.x, _b.x, _t), std::lerp(_a.y, _b.y, _t), std::lerp(_a.z, _b.z, _t),
            std::lerp(_a.w, _b.w, _t)};
}
}  // namespace

AnimationTrack::AnimationTrack(std::string _path, AnimatedProperty _property)
    : m_Path(std::move(_path)), m_Property(_property)
{
}

AnimationTrack& AnimationTrack::Key(float _time, const Vector3& _value)
{
    Insert(_time, Vector4(_value, 0.0f), AnimatedValueKind::VECTOR3);
    return *this;
}

AnimationTrack& AnimationTrack::Key(float _time, const Color& _value)
{
    Insert(_time, Vector4(_value.r, _value.g, _value.b, _value.a), AnimatedValueKind::COLOR);
    return *this;
}

// An int or double literal converts equally well to float and bool, so the call would be
// ambiguous; write 1.0f or true.
AnimationTrack& AnimationTrack::Key(float _time, float _value)
{
    Insert(_time, Vector4(_value, 0.0f, 0.0f, 0.0f), AnimatedValueKind::FLOAT);
    return *this;
}

AnimationTrack& AnimationTrack::Key(float _time, bool _value)
{
    Insert(_time, Vector4(_value ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f), AnimatedValueKind::BOOL);
    return *this;
}

// All Key overloads end here, each passing the kind of its argument. A refused key leaves the
// track as it was, and the caller's chain simply goes on.
void AnimationTrack::Insert(float _time, const Vector4& _value, AnimatedValueKind _kind)
{
    const AnimatedValueKind expected = AnimatedPropertyValueKind(m_Property);
    if (_kind != expected)
    {
        Log::Error("AnimationTrack '" + m_Path + "' " + AnimatedPropertyName(m_Property) + ": a " +
                   KindName(_kind) + " key does not fit; it takes " + KindName(expected) + " keys");
        return;
    }
    // A NaN time would break the ordering that the binary searches here and in Sample depend on.
    if (!std::isfinite(_time))
    {
        Log::Error("AnimationTrack '" + m_Path + "' " + AnimatedPropertyName(m_Property) +
                   ": a key time must be a finite number");
        return;
    }
    // After any key at the same time, so two keys at one time make a jump in authoring order.
    const auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), _time,
                                     [](float _t, const AnimationKey& _key) { return _t < _key.time; });
    m_Keys.insert(at, AnimationKey{_time, _value});
}

// Finds the first key later than the time and blends from the one before it. With keys 0 at 0 s
// and 1 at 0.5 s, sampling at 0.25 s gives a fraction of 0.25 / 0.5 and so the value 0.5.
Vector4 AnimationTrack::Sample(float _time) const
{
    if (m_Keys.empty())
    {
        return Vector4::Zero();
    }
    const bool stepped = AnimatedPropertyValueKind(m_Property) == AnimatedValueKind::BOOL;
    // A stepped key counts as reached a hair early, so summed frame times that fall just short still switch.
    const float probe = stepped ? _time + static_cast<float>(TIME_TOLERANCE) : _time;
    // A key exactly at the probed time counts as passed, and of several keys at one time the last
    // one added wins.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), probe,
                                       [](float _t, const AnimationKey& _key) { return _t < _key.time; });
    if (next == m_Keys.begin())
    {
        return m_Keys.front().value;
    }
    const AnimationKey& previous = *(next - 1);
    if (stepped || next == m_Keys.end())
    {
        return previous.value;
    }
    // Never zero: the previous key is at or before _time and the next one strictly after it, even
    // where keys share a time.
    const float span = next->time - previous.time;
    return Lerp(previous.value, next->value, (_time - previous.time) / span);
}

}  // namespace engine
