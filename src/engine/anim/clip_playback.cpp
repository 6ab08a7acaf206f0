// ClipPlayback: binding, sampling and event firing.
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/anim/animator_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time_state.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

namespace
{
void ReportUnbound(const AnimationClip& _clip, const AnimationTrack& _track, const std::string& _why)
{
    Log::Error("AnimationClip '" + _clip.Name() + "': skipping track '" + _track.Path() + "' " +
               AnimatedPropertyName(_track.Property()) + ": " + _why);
}

// Bit for bit, so a cached sample is reused only where sampling again would give the very same value.
template <class T>
bool SameBits(const T& _a, const T& _b)
{
    return std::memcmp(&_a, &_b, sizeof(T)) == 0;
}

// Where in the clip a playback time falls: wrapped for looping clips, clamped for the others.
float ClipTime(const AnimationClip& _clip, double _time)
{
    const double length = _clip.Length();
    if (length <= 0.0)
    {
        return 0.0f;
    }
    if (_clip.IsLooping())
    {
        return static_cast<float>(std::fmod(_time, length));
    }
    return static_cast<float>(std::min(_time, length));
}
}  // namespace

bool ClipPlayback::Begin(const std::shared_ptr<const AnimationClip>& _clip)
{
    const std::uint64_t generation = ++m_Generation;
    m_Clip = _clip;
    m_Time = 0.0;
    m_FromStart = true;
    m_Bindings.clear();
    if (m_Clip == nullptr)
    {
        return true;
    }
    // Held here, not through m_Clip: a callback below may drop m_Clip and, with it, the last owner.
    const std::shared_ptr<const AnimationClip> clip = m_Clip;
    m_Bindings.resize(clip->Tracks().size());
    for (std::size_t i = 0; i < m_Bindings.size(); ++i)
    {
        Bind(*clip, i);
    }
    return ApplyPose(*clip, 0.0, generation);
}

void ClipPlayback::Clear()
{
    ++m_Generation;
    m_Clip.reset();
    m_Bindings.clear();
    m_Time = 0.0;
    m_FromStart = false;
}

bool ClipPlayback::Advance(double _delta)
{
    const std::uint64_t generation = m_Generation;
    const double from = m_Time;
    m_Time += _delta > 0.0 ? _delta : 0.0;
    const double to = m_Time;
    const bool includeStart = m_FromStart;
    m_FromStart = false;
    if (m_Clip == nullptr)
    {
        return true;
    }
    const std::shared_ptr<const AnimationClip> clip = m_Clip;
    if (!ApplyPose(*clip, to, generation))
    {
        return false;
    }
    return FireEvents(*clip, from, to, includeStart, generation);
}

float ClipPlayback::NormalizedTime() const
{
    if (m_Clip == nullptr)
    {
        return static_cast<float>(m_Time / AnimatorState::CLIPLESS_LENGTH);
    }
    const double length = m_Clip->Length();
    return length > 0.0 ? static_cast<float>(m_Time / length) : 1.0f;
}

bool ClipPlayback::ReachedEnd() const
{
    return m_Clip != nullptr && !m_Clip->IsLooping() && m_Time + TIME_TOLERANCE >= m_Clip->Length();
}

bool ClipPlayback::StillCurrent(std::uint64_t _generation) const
{
    return _generation == m_Generation && m_Owner->IsActiveAndEnabled() && !m_Owner->IsDestroyPending() &&
           !m_Owner->GetSceneObject().IsDestroyPending();
}

bool ClipPlayback::Bind(const AnimationClip& _clip, std::size_t _index)
{
    const AnimationTrack& track = _clip.Tracks()[_index];
    Binding& binding = m_Bindings[_index];
    binding = Binding{};
    SceneObject& root = m_Owner->GetSceneObject();
    SceneObject* target = track.Path().empty() ? &root : root.Find(track.Path());
    if (target == nullptr)
    {
        ReportUnbound(_clip, track, "no object at that path below " + root.Name());
        binding.failed = true;
        return false;
    }
    binding.object = target;
    switch (track.Property())
    {
        case AnimatedProperty::LOCAL_POSITION:
            // UI objects move by their anchored position; the rest by their local position.
            if (auto* rect = target->GetComponent<RectTransform>())
            {
                binding.component = rect;
                binding.usesComponent = true;
            }
            break;
        case AnimatedProperty::IMAGE_COLOR:
        case AnimatedProperty::IMAGE_ALPHA:
            if (auto* image = target->GetComponent<Image>())
            {
                binding.component = image;
                binding.usesComponent = true;
                break;
            }
            ReportUnbound(_clip, track, target->Name() + " has no Image");
            binding.failed = true;
            return false;
        case AnimatedProperty::PANEL_ALPHA:
            if (auto* panel = target->GetComponent<PanelGroup>())
            {
                binding.component = panel;
                binding.usesComponent = true;
                break;
            }
            ReportUnbound(_clip, track, target->Name() + " has no PanelGroup");
            binding.failed = true;
            return false;
        case AnimatedProperty::LOCAL_EULER_ANGLES:
        case AnimatedProperty::LOCAL_SCALE:
        case AnimatedProperty::ACTIVE:
            break;
    }
    return true;
}

bool ClipPlayback::ApplyPose(const AnimationClip& _clip, double _time, std::uint64_t _generation)
{
    const float clipTime = ClipTime(_clip, _time);
    const auto& tracks = _clip.Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < m_Bindings.size(); ++i)
    {
        Binding& binding = m_Bindings[i];
        if (binding.failed)
        {
            continue;
        }
        // A target destroyed since the last look-up: look again, in case a new one took its place.
        if ((!binding.object || (binding.usesComponent && !binding.component)) && !Bind(_clip, i))
        {
            continue;
        }
        const AnimationTrack& track = tracks[i];
        if (!binding.sampled || !SameBits(binding.sampledAt, clipTime))
        {
            binding.value = track.Sample(clipTime);
            binding.sampledAt = clipTime;
            binding.sampled = true;
        }
        const Vector4 value = binding.value;
        SceneObject& object = *binding.object;
        switch (track.Property())
        {
            case AnimatedProperty::LOCAL_POSITION:
                if (binding.usesComponent)
                {
                    static_cast<RectTransform*>(binding.component.Get())->SetAnchoredPosition3D(value.XYZ());
                }
                else
                {
                    object.GetTransform().SetLocalPosition(value.XYZ());
                }
                break;
            case AnimatedProperty::LOCAL_EULER_ANGLES:
                if (!binding.hasRotation || !SameBits(binding.rotationOf, value))
                {
                    binding.rotation = Quaternion::Euler(value.XYZ());
                    binding.rotationOf = value;
                    binding.hasRotation = true;
                }
                object.GetTransform().SetLocalRotation(binding.rotation);
                break;
            case AnimatedProperty::LOCAL_SCALE:
                object.GetTransform().SetLocalScale(value.XYZ());
                break;
            case AnimatedProperty::ACTIVE:
                // Activation runs OnEnable / OnDisable hooks at once, and those may change anything.
                object.SetActive(value.x > 0.5f);
                if (!StillCurrent(_generation))
                {
                    return false;
                }
                break;
            case AnimatedProperty::IMAGE_COLOR:
                static_cast<Image*>(binding.component.Get())
                    ->SetColor(Color(value.x, value.y, value.z, value.w));
                break;
            case AnimatedProperty::IMAGE_ALPHA:
            {
                auto* image = static_cast<Image*>(binding.component.Get());
                Color color = image->GetColor();
                color.a = value.x;
                image->SetColor(color);
                break;
            }
            case AnimatedProperty::PANEL_ALPHA:
                static_cast<PanelGroup*>(binding.component.Get())->SetAlpha(value.x);
                break;
        }
    }
    return true;
}

bool ClipPlayback::FireEvents(const AnimationClip& _clip, double _from, double _to, bool _includeStart,
                              std::uint64_t _generation)
{
    // An event fires in the update whose interval (from, to] holds it, or [0, to] right after a start.
    // Both ends carry the same tolerance, so a summed time a hair short of an event fires it once, not twice.
    const auto& events = _clip.Events();
    if (events.empty())
    {
        return true;
    }
    const double length = _clip.Length();
    const bool looping = _clip.IsLooping() && length > 0.0;
    // A clip that does not loop stops at its length, so an event at the length fires once.
    const double from = looping ? _from : std::min(_from, length);
    const double to = looping ? _to : std::min(_to, length);
    // Loop by loop, so one long update fires every loop's events in order.
    // Earlier loops end at or before `from`, so none of their events can still be due.
    const double firstLoop = looping && !_includeStart ? std::floor((from + TIME_TOLERANCE) / length) : 0.0;
    const double lastLoop = looping ? std::floor((to + TIME_TOLERANCE) / length) : 0.0;
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
    {
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            const double time = loop * length + events[i].time;
            const bool afterStart = _includeStart ? time >= from : time > from + TIME_TOLERANCE;
            if (!afterStart || time > to + TIME_TOLERANCE)
            {
                continue;
            }
            Fire(events[i]);
            if (!StillCurrent(_generation))
            {
                return false;
            }
        }
    }
    return true;
}

void ClipPlayback::Fire(const AnimationEvent& _event)
{
    SceneObject& object = m_Owner->GetSceneObject();
    bool received = false;
    // By index: an operation may add components to the object while we walk.
    for (std::size_t i = 0; i < object.Components().size(); ++i)
    {
        auto* behaviour = dynamic_cast<Behaviour*>(object.Components()[i].get());
        if (behaviour != nullptr && behaviour->HasOperation(_event.operation))
        {
            received = true;
            behaviour->CallOperation(_event.operation);
        }
    }
    if (!received)
    {
        Log::Error("AnimationEvent '" + _event.operation + "' on " + object.Name() + " has no receiver");
    }
}

}  // namespace engine
