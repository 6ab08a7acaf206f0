// ClipPlayback: plays one clip for a driver: binds the track targets below the driver's object,
// applies the pose and fires the events that playback passes.
//
// Track targets are looked up once when a clip begins and cached as handles (looked up again only if a
// handle reads empty), so advancing does not allocate. Anything called from here (an event, an object
// switched on or off by an ACTIVE track) may restart or stop the playback, or disable or destroy the
// driver; playback then stops touching the old clip at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"

namespace engine
{

class Behaviour;
class Component;
class SceneObject;

class ClipPlayback
{
public:
    explicit ClipPlayback(Behaviour& _owner) : m_Owner(&_owner) {}
    ClipPlayback(const ClipPlayback&) = delete;
    ClipPlayback& operator=(const ClipPlayback&) = delete;

    // Starts _clip (or nothing, for a clipless state) at time 0 and applies its pose at 0. The first
    // Advance after this also fires the events at time 0. False when something called from the pose
    // interrupted the playback.
    bool Begin(const std::shared_ptr<const AnimationClip>& _clip);
    // Drops the clip and its bindings; the pose stays as it is.
    void Clear();

    // Moves time forward by _delta seconds (0 or more), applies the pose there, then fires the events
    // passed, in time order and loop by loop. False when it was interrupted.
    bool Advance(double _delta);

    const std::shared_ptr<const AnimationClip>& Clip() const { return m_Clip; }
    // Seconds since Begin, not wrapped or clamped.
    double Time() const { return m_Time; }
    // Time in clip lengths (a clipless state counts as 1 s; a clip of length 0 reads 1).
    float NormalizedTime() const;
    // True once a clip that does not loop has reached its length.
    bool ReachedEnd() const;
    // Changes whenever Begin or Clear runs.
    std::uint64_t Generation() const { return m_Generation; }

private:
    struct Binding
    {
        Ref<SceneObject> object;
        // The RectTransform, Image or PanelGroup the property writes; empty when it needs none.
        Ref<Component> component;
        bool usesComponent = false;
        // Reported and skipped until the next Begin.
        bool failed = false;
        // The last sample, reused while the clip time stands still (a clip held at its end), and
        // for Euler tracks the rotation made from it, reused while the value stays the same.
        bool sampled = false;
        float sampledAt = 0.0f;
        Vector4 value;
        bool hasRotation = false;
        Vector4 rotationOf;
        Quaternion rotation;
    };

    bool StillCurrent(std::uint64_t _generation) const;
    bool Bind(const AnimationClip& _clip, std::size_t _index);
    bool ApplyPose(const AnimationClip& _clip, double _time, std::uint64_t _generation);
    bool FireEvents(const AnimationClip& _clip, double _from, double _to, bool _includeStart,
                    std::uint64_t _generation);
    void Fire(const AnimationEvent& _event);

    Behaviour* m_Owner;
    std::shared_ptr<const AnimationClip> m_Clip;
    std::vector<Binding> m_Bindings;
    double m_Time = 0.0;
    bool m_FromStart = false;
    std::uint64_t m_Generation = 0;
};

}  // namespace engine
