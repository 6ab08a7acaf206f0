// LegacyAnimation: the clip list and single-clip playback.
#include "engine/anim/legacy_animation.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine
{

// Keeps clips in a list keyed by name and drives one at a time through m_Playback. PlayClip and
// Stop only change flags and clear the playback; Advance does the work, beginning a pending clip
// and then moving it on. Since poses and events can call back into this class, the flags are
// settled before such calls and left alone after an interrupted one.
LegacyAnimation::LegacyAnimation() : m_Playback(*this) {}

void LegacyAnimation::AddClip(std::shared_ptr<const AnimationClip> _clip)
{
    if (_clip == nullptr)
    {
        Log::Error("LegacyAnimation on " + GetSceneObject().Name() + ": cannot add an empty clip");
        return;
    }
    for (auto& held : m_Clips)
    {
        // Replacing in place keeps names unique, so Find has one match at most. m_Current holds
        // its own reference, so a clip being played runs on with the old data until the next
        // PlayClip.
        if (held->Name() == _clip->Name())
        {
            held = std::move(_clip);
            return;
        }
    }
    m_Clips.push_back(std::move(_clip));
}

bool LegacyAnimation::HasClip(std::string_view _name) const
{
    return Find(_name) != nullptr;
}

// The result points into m_Clips and lasts only until AddClip changes the list, so PlayClip copies
// the clip out at once.
const std::shared_ptr<const AnimationClip>* LegacyAnimation::Find(std::string_view _name) const
{
    for (const auto& clip : m_Clips)
    {
        if (clip->Name() == _name)
        {
            return &clip;
        }
    }
    return nullptr;
}

bool LegacyAnimation::PlayClip(std::string_view _name)
{
    const std::shared_ptr<const AnimationClip>* clip = Find(_name);
    if (clip == nullptr)
    {
        Log::Error("LegacyAnimation on " + GetSceneObject().Name() + ": no clip named " + std::string(_name));
        return false;
    }
    m_Current = *clip;
    m_Playing = true;
    m_StartPending = true;
    // Stops an event pass of the previous clip that may be calling us right now.
    m_Playback.Clear();
    return true;
}

void LegacyAnimation::Stop()
{
    m_Playing = false;
    m_StartPending = false;
    m_Playback.Clear();
}

void LegacyAnimation::SetAutomaticClip(std::string_view _name)
{
    m_AutomaticClip = std::string(_name);
    if (!m_AutomaticClip.empty() && IsActiveAndEnabled())
    {
        PlayClip(m_AutomaticClip);
    }
}

void LegacyAnimation::OnEnable()
{
    if (!m_AutomaticClip.empty())
    {
        PlayClip(m_AutomaticClip);
    }
}

void LegacyAnimation::Advance(float _deltaTime)
{
    if (!m_Playing)
    {
        return;
    }
    if (m_StartPending)
    {
        // Lowered before Begin, whose pose may run code that calls PlayClip; clearing it
        // afterwards would lose that new request.
        m_StartPending = false;
        if (!m_Playback.Begin(m_Current))
        {
            return;
        }
    }
    // A fresh clip also moves in its first step: with 0.02 s it is posed at 0 and then at 0.02. An
    // interrupted Advance skips the end test, so a PlayClip made from an event keeps m_Playing
    // set.
    if (m_Playback.Advance(_deltaTime) && m_Playback.ReachedEnd())
    {
        m_Playing = false;
    }
}

}  // namespace engine
