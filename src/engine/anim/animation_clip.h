// AnimationClip: a shared animation asset: keyframed tracks and events over a length in seconds.
//
//   auto clip = std::make_shared<AnimationClip>("Show", 0.5f, false);
//   clip->AddTrack("Panel", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f).Key(0.5f, 1.0f);
//   clip->AddEvent(0.5f, "EndShow");
//
// Build it completely, then hand it out as std::shared_ptr<const AnimationClip>.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_event.h"
#include "engine/anim/animation_track.h"

namespace engine
{

class AnimationClip
{
public:
    // A negative or non-finite length becomes 0 with an error line.
    AnimationClip(std::string _name, float _length, bool _loop = false);

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    // Looping clips wrap; the others hold their last pose once they reach their length.
    bool IsLooping() const { return m_Loop; }

    // The reference stays valid as more tracks are added.
    AnimationTrack& AddTrack(std::string _path, AnimatedProperty _property);
    // Kept sorted by time (same times in authoring order). Times outside 0..length are clamped
    // into it with an error line.
    AnimationClip& AddEvent(float _time, std::string _operation);

    const std::deque<AnimationTrack>& Tracks() const { return m_Tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

private:
    std::string m_Name;
    float m_Length;
    bool m_Loop;
    std::deque<AnimationTrack> m_Tracks;
    std::vector<AnimationEvent> m_Events;
};

}  // namespace engine
