// The station and screen clips. Every clip keys each part it moves in every state of its controller,
// so whichever state runs next starts from a clean pose.
#include "content/station_animations.h"

#include <string>

#include "content/station_models.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/vector3.h"

namespace content
{
namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vector3;
using SM = StationModels;

constexpr Vector3 HIDDEN{0.0f, 0.0f, 0.0f};
constexpr Vector3 ONE{1.0f, 1.0f, 1.0f};
// The oven window's glow at full size.
constexpr Vector3 GLOW_ON{2.3f, 0.85f, 0.04f};
// Spelled out by hand, so it has to keep matching the names BuildOven gives the oven, its Door and
// the Glow mesh under it, counted from the oven station's root.
constexpr const char* OVEN_GLOW = "Oven/Door/Glow";

Vector3 Pitch(float _degrees)
{
    return {_degrees, 0.0f, 0.0f};
}

// Has to match the names BuildBoxStation gives the macarons under the tray, counting up from
// Macaron0.
std::string MacaronPath(int _index)
{
    return std::string(SM::TRAY) + "/Macaron" + std::to_string(_index);
}

// A pop: from nothing past full size and back to it.
void Pop(AnimationClip& _clip, const char* _path, float _start, float _length, const Vector3& _size = ONE)
{
    // The overshoot comes at 65% of the length. A pop that starts at 0.05 and lasts 0.4 peaks at
    // 0.31 with 1.1 times the size and settles at 0.45.
    _clip.AddTrack(_path, AnimatedProperty::LOCAL_SCALE)
        .Key(_start, HIDDEN)
        .Key(_start + _length * 0.65f, _size * 1.1f)
        .Key(_start + _length, _size);
}

// The oven at rest and when the tray comes back out: door, tray, glow and body all keyed.
std::shared_ptr<const AnimationClip> OvenPose(const char* _name, bool _trayShown, float _length)
{
    auto clip = std::make_shared<AnimationClip>(_name, _length, false);
    // Bake leaves the tray inside the oven, so its place is set back here; without this key the
    // next order's tray would pop in there.
    clip->AddTrack(SM::TRAY, AnimatedProperty::LOCAL_POSITION).Key(0.0f, SM::OVEN_TRAY_OUT);
    if (_trayShown)
    {
        Pop(*clip, SM::TRAY, 0.0f, _length);
    }
    else
    {
        clip->AddTrack(SM::TRAY, AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN);
    }
    clip->AddTrack(SM::OVEN_DOOR, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Pitch(_trayShown ? SM::OVEN_DOOR_OPEN_ANGLE : 0.0f));
    // The bake clip ends with the glow lit and may be left in the middle of the oven's hop, so
    // both scales are reset here.
    clip->AddTrack(OVEN_GLOW, AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN);
    clip->AddTrack(SM::OVEN, AnimatedProperty::LOCAL_SCALE).Key(0.0f, ONE);
    return clip;
}

// The tray slides in over the open door, the door shuts, the window glows while it bakes, and the
// oven gives a little hop when the macarons are done.
std::shared_ptr<const AnimationClip> BakeClip()
{
    const float length = StationAnimations::BAKE_LENGTH;
    auto clip = std::make_shared<AnimationClip>("OvenBake", length, false);
    clip->AddTrack(SM::TRAY, AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, SM::OVEN_TRAY_OUT)
        .Key(0.2f, SM::OVEN_TRAY_OUT)
        .Key(0.9f, Vector3::Lerp(SM::OVEN_TRAY_OUT, SM::OVEN_TRAY_IN, 0.85f))
        .Key(1.1f, SM::OVEN_TRAY_IN);
    clip->AddTrack(SM::TRAY, AnimatedProperty::LOCAL_SCALE).Key(0.0f, ONE);
    // The door starts to turn at 1.15, just after the tray has stopped at 1.1; starting earlier
    // would swing it up through the sheet.
    clip->AddTrack(SM::OVEN_DOOR, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Pitch(SM::OVEN_DOOR_OPEN_ANGLE))
        .Key(1.15f, Pitch(SM::OVEN_DOOR_OPEN_ANGLE))
        .Key(1.5f, Pitch(0.0f));
    // Nothing glows until the door is shut at 1.5. From 1.7 the light pulses between full size and
    // 90% of it, then stays at full, as no later key dims it.
    clip->AddTrack(OVEN_GLOW, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, HIDDEN)
        .Key(1.5f, HIDDEN)
        .Key(1.7f, GLOW_ON)
        .Key(2.0f, GLOW_ON * 0.9f)
        .Key(2.3f, GLOW_ON)
        .Key(2.6f, GLOW_ON * 0.9f)
        .Key(2.8f, GLOW_ON);
    // Low and wide, then tall and narrow, then back to normal as the clip ends. The oven's origin
    // is at the underside of its floor, so the squash leaves it standing on the bench.
    clip->AddTrack(SM::OVEN, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, ONE)
        .Key(2.7f, ONE)
        .Key(2.82f, Vector3(1.04f, 0.95f, 1.04f))
        .Key(2.92f, Vector3(0.98f, 1.03f, 0.98f))
        .Key(length, ONE);
    clip->AddEvent(length, StationAnimations::END_START_ANIMA);
    return clip;
}

// Tray and open box pop in, the macarons on the tray.
std::shared_ptr<const AnimationClip> BoxCreatedClip()
{
    auto clip = std::make_shared<AnimationClip>("BoxCreated", 0.45f, false);
    Pop(*clip, SM::TRAY, 0.0f, 0.4f);
    Pop(*clip, SM::BOX, 0.05f, 0.4f);
    clip->AddTrack(SM::BOX_LID, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Pitch(SM::BOX_LID_OPEN_ANGLE));
    // Pack leaves the macarons in the box, so they are put back on the tray here for the next
    // order. The slots are in the tray's space, since the macarons are its children.
    for (int index = 0; index < SM::MACARON_COUNT; ++index)
    {
        clip->AddTrack(MacaronPath(index), AnimatedProperty::LOCAL_POSITION)
            .Key(0.0f, SM::BoxTraySlot(index));
    }
    return clip;
}

// One macaron after another hops from the tray into the box, then the lid shuts.
std::shared_ptr<const AnimationClip> PackClip()
{
    const float length = StationAnimations::PACK_LENGTH;
    auto clip = std::make_shared<AnimationClip>("BoxPack", length, false);
    clip->AddTrack(SM::TRAY, AnimatedProperty::LOCAL_SCALE).Key(0.0f, ONE);
    for (int index = 0; index < SM::MACARON_COUNT; ++index)
    {
        // The hops start at 0.2, 0.75 and 1.3 and land half a second later, at 0.7, 1.25 and 1.8,
        // so one macaron is down before the next leaves and all three are in before the lid moves
        // at 2.0. A fourth would land at 2.35, with the lid already closing.
        const float start = 0.2f + 0.55f * static_cast<float>(index);
        const Vector3 from = SM::BoxTraySlot(index);
        const Vector3 to = SM::BoxInsideSlot(index);
        // The first two keys hold the macaron on the tray until its turn. The middle key lifts it
        // 0.9 above the halfway point, so it goes over the box's wall instead of through it.
        clip->AddTrack(MacaronPath(index), AnimatedProperty::LOCAL_POSITION)
            .Key(0.0f, from)
            .Key(start, from)
            .Key(start + 0.25f, Vector3::Lerp(from, to, 0.5f) + Vector3(0.0f, 0.9f, 0.0f))
            .Key(start + 0.5f, to);
    }
    clip->AddTrack(SM::BOX_LID, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Pitch(SM::BOX_LID_OPEN_ANGLE))
        .Key(2.0f, Pitch(SM::BOX_LID_OPEN_ANGLE))
        .Key(2.4f, Pitch(0.0f));
    clip->AddTrack(SM::BOX, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, ONE)
        .Key(2.4f, ONE)
        .Key(2.55f, Vector3(1.06f, 0.92f, 1.06f))
        .Key(2.7f, Vector3(0.98f, 1.04f, 0.98f))
        .Key(2.85f, ONE);
    clip->AddEvent(length, StationAnimations::END_START_ANIMA);
    return clip;
}

// A single pose with no length. The position is keyed too, since a delivery ends with the plate
// lifted away from the counter.
std::shared_ptr<const AnimationClip> PlateHiddenClip()
{
    auto clip = std::make_shared<AnimationClip>("PlateHidden", 0.0f, false);
    clip->AddTrack(SM::PLATE, AnimatedProperty::LOCAL_POSITION).Key(0.0f, SM::PLATE_START);
    clip->AddTrack(SM::PLATE, AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN);
    return clip;
}

// The plate appears on the player's side, slides across to the customer, and is lifted away once the
// customer has had a look.
std::shared_ptr<const AnimationClip> DeliveryClip()
{
    const float length = StationAnimations::DELIVERY_LENGTH;
    auto clip = std::make_shared<AnimationClip>("CounterDelivery", length, false);
    const Vector3 taken = SM::PLATE_END + Vector3(0.0f, 0.7f, 0.5f);
    // The plate waits until 0.4, after its pop has settled at 0.35, then covers 90% of the way by
    // 1.0 and eases over the rest by 1.2. It stands there until 2.6 before it is lifted.
    clip->AddTrack(SM::PLATE, AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, SM::PLATE_START)
        .Key(0.4f, SM::PLATE_START)
        .Key(1.0f, Vector3::Lerp(SM::PLATE_START, SM::PLATE_END, 0.9f))
        .Key(1.2f, SM::PLATE_END)
        .Key(2.6f, SM::PLATE_END)
        .Key(3.0f, taken);
    clip->AddTrack(SM::PLATE, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, HIDDEN)
        .Key(0.22f, ONE * 1.1f)
        .Key(0.35f, ONE)
        .Key(2.7f, ONE)
        .Key(3.0f, HIDDEN);
    // Both times hang on the keys above: the result comes at 1.4, 0.2 s after the plate stops, and
    // the exit at 3.3, 0.3 s after it has vanished. Both have to stay within the clip's 3.6 s.
    clip->AddEvent(StationAnimations::SHOW_RESULT_TIME, StationAnimations::SHOW_RESULT);
    clip->AddEvent(StationAnimations::HUMAN_EXIT_TIME, StationAnimations::HUMAN_EXIT);
    return clip;
}

std::shared_ptr<const AnimationClip> WindowClip(const char* _name, bool _open)
{
    const char* content = StationAnimations::WINDOW_CONTENT;
    const float length =
        _open ? StationAnimations::WINDOW_OPEN_LENGTH : StationAnimations::WINDOW_CLOSE_LENGTH;
    auto clip = std::make_shared<AnimationClip>(_name, length, false);
    if (_open)
    {
        clip->AddTrack(content, AnimatedProperty::ACTIVE).Key(0.0f, true);
        clip->AddTrack("", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f).Key(0.2f, 1.0f);
        clip->AddTrack(content, AnimatedProperty::LOCAL_SCALE)
            .Key(0.0f, ONE * 0.6f)
            .Key(0.2f, ONE * 1.06f)
            .Key(length, ONE);
    }
    else
    {
        // Switched off at the end, so a closed window takes no touches.
        clip->AddTrack(content, AnimatedProperty::ACTIVE).Key(0.0f, true).Key(length, false);
        clip->AddTrack("", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 1.0f).Key(length, 0.0f);
        clip->AddTrack(content, AnimatedProperty::LOCAL_SCALE).Key(0.0f, ONE).Key(length, ONE * 0.85f);
    }
    return clip;
}

// The content's scale is not keyed here: Open is the only state that follows Hidden, and its first
// key sets the scale.
std::shared_ptr<const AnimationClip> WindowHiddenClip()
{
    auto clip = std::make_shared<AnimationClip>("WindowHidden", 0.0f, false);
    clip->AddTrack(StationAnimations::WINDOW_CONTENT, AnimatedProperty::ACTIVE).Key(0.0f, false);
    clip->AddTrack("", AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f);
    return clip;
}

}  // namespace

StationAnimations::ControllerPtr StationAnimations::MakeOvenController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Oven");
    controller->AddTrigger(SHOW_TRAY).AddBool(IS_IN_TRAY, false);
    controller->AddState(IDLE, OvenPose("OvenIdle", false, 0.0f))
        .AddState(SHOW_TRAY_STATE, OvenPose("OvenShowTray", true, 0.35f))
        .AddState(BAKE_STATE, BakeClip());
    // Shown again for every order, whatever the oven was doing.
    controller->AddAnyStateTransition(SHOW_TRAY_STATE).IfTrigger(SHOW_TRAY).CanTransitionToSelf();
    // IsInTray keeps its value, so the behaviour has to clear it before firing ShowTray again;
    // left true, the tray state passes straight on to Bake.
    controller->AddTransition(SHOW_TRAY_STATE, BAKE_STATE).IfTrue(IS_IN_TRAY);
    return controller;
}

StationAnimations::ControllerPtr StationAnimations::MakeBoxController()
{
    auto controller = std::make_shared<engine::AnimatorController>("MacaronBox");
    controller->AddTrigger(CREATED).AddBool(IS_IN_BOX, false);
    // At rest the unit itself hides tray and box.
    controller->AddState(IDLE).AddState(CREATED_STATE, BoxCreatedClip()).AddState(PACK_STATE, PackClip());
    controller->AddAnyStateTransition(CREATED_STATE).IfTrigger(CREATED).CanTransitionToSelf();
    controller->AddTransition(CREATED_STATE, PACK_STATE).IfTrue(IS_IN_BOX);
    return controller;
}

StationAnimations::ControllerPtr StationAnimations::MakeCounterController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Counter");
    controller->AddBool(IS_DELIVERY, false);
    controller->AddState(IDLE, PlateHiddenClip()).AddState(DELIVERY_STATE, DeliveryClip());
    // There is no trigger here, so a second delivery needs IsDelivery to go false first: Delivery
    // has no other way out and holds its last pose while the bool is true.
    controller->AddTransition(IDLE, DELIVERY_STATE).IfTrue(IS_DELIVERY);
    controller->AddTransition(DELIVERY_STATE, IDLE).IfFalse(IS_DELIVERY);
    return controller;
}

StationAnimations::ControllerPtr StationAnimations::MakeWindowController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Window");
    controller->AddBool(IS_SHOW, false);
    // Hidden serves only as the start: no transition leads back to it, and a closed window waits
    // in Close, faded and switched off, until IsShow turns true again.
    controller->AddState(HIDDEN_STATE, WindowHiddenClip())
        .AddState(OPEN_STATE, WindowClip("WindowOpen", true))
        .AddState(CLOSE_STATE, WindowClip("WindowClose", false));
    controller->AddTransition(HIDDEN_STATE, OPEN_STATE).IfTrue(IS_SHOW);
    controller->AddTransition(OPEN_STATE, CLOSE_STATE).IfFalse(IS_SHOW);
    controller->AddTransition(CLOSE_STATE, OPEN_STATE).IfTrue(IS_SHOW);
    return controller;
}

StationAnimations::ClipPtr StationAnimations::MakeFaceMoveClip()
{
    const float length = FACE_MOVE_LENGTH;
    auto clip = std::make_shared<AnimationClip>(FACE_MOVE, length, false);
    clip->AddTrack("", AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN).Key(0.15f, ONE * 1.2f).Key(0.3f, ONE);
    clip->AddTrack(FACE_IMAGE, AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, Vector3::Zero())
        .Key(0.3f, Vector3::Zero())
        .Key(length, Vector3(0.0f, 70.0f, 0.0f));
    // The rise starts when the pop ends at 0.3 and takes the rest of the clip. The fade waits
    // until 0.8, so the face stays fully visible for the first half second of the rise.
    clip->AddTrack(FACE_IMAGE, AnimatedProperty::IMAGE_ALPHA)
        .Key(0.0f, 1.0f)
        .Key(0.8f, 1.0f)
        .Key(length, 0.0f);
    // Off once faded, so the spent face never takes a touch meant for the station under it.
    clip->AddTrack(FACE_IMAGE, AnimatedProperty::ACTIVE).Key(0.0f, true).Key(length, false);
    return clip;
}

}  // namespace content
