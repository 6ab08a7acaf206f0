// LegacyAnimation: plays named clips on an object that has no animator controller.
//
// One clip at a time, from 0, wrapping or holding its last pose by the clip's loop flag, with the same
// tracks and events as an Animator. An optional automatic clip starts whenever the player is enabled.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_driver.h"
#include "engine/anim/clip_playback.h"

namespace engine
{

class LegacyAnimation : public AnimationDriver
{
public:
    LegacyAnimation();

    // A clip with the name of one already held replaces it.
    void AddClip(std::shared_ptr<const AnimationClip> _clip);
    bool HasClip(std::string_view _name) const;

    // Restarts the clip from 0; its first pose and its events at 0 come at the next animation step.
    // An unknown name logs "LegacyAnimation on <object>: no clip named <name>" and returns false.
    bool PlayClip(std::string_view _name);
    // Stops where it is; the pose stays.
    void Stop();
    // True from PlayClip until Stop, or until a clip that does not loop reaches its end.
    bool IsPlaying() const { return m_Playing; }
    // The clip playing or last played; nullptr before the first PlayClip.
    const std::shared_ptr<const AnimationClip>& CurrentClip() const { return m_Current; }
    // Time in clip lengths since the clip started.
    float NormalizedTime() const { return m_Playback.NormalizedTime(); }

    // Played from the start each time the player is enabled, and at once if it already is.
    void SetAutomaticClip(std::string_view _name);
    const std::string& AutomaticClip() const { return m_AutomaticClip; }

protected:
    void OnEnable() override;
    void Advance(float _deltaTime) override;

private:
    const std::shared_ptr<const AnimationClip>* Find(std::string_view _name) const;

    std::vector<std::shared_ptr<const AnimationClip>> m_Clips;
    std::shared_ptr<const AnimationClip> m_Current;
    std::string m_AutomaticClip;
    bool m_Playing = false;
    bool m_StartPending = false;
    ClipPlayback m_Playback;
};

}  // namespace engine
