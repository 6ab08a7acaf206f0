// AnimationClip: authoring tracks and events.
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine
{

AnimationClip::AnimationClip(std::string _name, float _length, bool _loop)
    : m_Name(std::move(_name)), m_Length(_length), m_Loop(_loop)
{
    if (!(std::isfinite(m_Length) && m_Length >= 0.0f))
    {
        Log::Error("AnimationClip '" + m_Name +
                   "': the length must be a finite number of seconds, 0 or more");
        // Zero keeps the range 0 to m_Length valid for the clamp in AddEvent.
        m_Length = 0.0f;
    }
}

AnimationTrack& AnimationClip::AddTrack(std::string _path, AnimatedProperty _property)
{
    // A deque does not move its elements when it grows at the end, which is why earlier references
    // survive.
    return m_Tracks.emplace_back(std::move(_path), _property);
}

AnimationClip& AnimationClip::AddEvent(float _time, std::string _operation)
{
    float time = _time;
    // Written as a negation so that NaN, which fails both comparisons, is caught too.
    if (!(time >= 0.0f && time <= m_Length))
    {
        Log::Error("AnimationClip '" + m_Name + "': event " + _operation + " at " + std::to_string(_time) +
                   " s lies outside the clip; moved to its nearest end");
        // NaN has no nearest end and goes to 0. In a clip of 0.5 s, an event at 0.7 moves to 0.5
        // and one at -1 to 0.
        time = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, m_Length);
    }
    const auto at = std::upper_bound(m_Events.begin(), m_Events.end(), time,
                                     [](float _t, const AnimationEvent& _event) { return _t < _event.time; });
    m_Events.insert(at, AnimationEvent{time, std::move(_operation)});
    return *this;
}

}  // namespace engine
