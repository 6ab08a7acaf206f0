// The customer clips. Each clip keys every rig part (holding a neutral pose where it has nothing to do),
// so whichever clip runs next starts from a clean pose: a drooping head does not walk off with the
// customer once the reaction ends.
#include "content/customer_animations.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/vector3.h"
#include "game/customers/human.h"

namespace content
{
namespace
{

using engine::AnimatedProperty;
using engine::Vector3;
using Keys = std::vector<std::pair<float, Vector3>>;

// Key lists for one clip, one list per track that MakeClip adds. Each key pairs a time in seconds
// with a value: a local position for rigPosition, Euler angles in degrees for the rest. A builder
// fills in just the parts that move and leaves the others empty.
struct Motion
{
    Keys rigPosition;
    Keys rigEuler;
    Keys head;
    Keys armL;
    Keys armR;
    Keys legL;
    Keys legR;
};

// Adds one track and copies the keys over in list order, so the builders write them in ascending
// time. _path is relative to the object that carries the animator.
void AddTrack(engine::AnimationClip& _clip, const char* _path, AnimatedProperty _property, const Keys& _keys)
{
    engine::AnimationTrack& track = _clip.AddTrack(_path, _property);
    // Zero is a valid rest value for both properties used here, because the rig is built at the
    // origin of its parent and the head and limbs are built unrotated.
    if (_keys.empty())
    {
        track.Key(0.0f, Vector3::Zero());
        return;
    }
    for (const auto& [time, value] : _keys)
    {
        track.Key(time, value);
    }
}

// Turns a Motion into the same seven tracks whatever the builder filled in. A newly animated part
// needs both a field in Motion and a line here, or some clips would leave it in the pose of the
// clip before.
std::shared_ptr<const engine::AnimationClip> MakeClip(std::string _name, float _length, bool _loop,
                                                      const Motion& _motion)
{
    auto clip = std::make_shared<engine::AnimationClip>(std::move(_name), _length, _loop);
    // Only the rig gets a position track. The head and limbs hang at offsets from the rig (the
    // head pivot is at y 2.75), so the zero fallback for a position would pull them down to the
    // rig's origin.
    AddTrack(*clip, CustomerAnimations::RIG, AnimatedProperty::LOCAL_POSITION, _motion.rigPosition);
    AddTrack(*clip, CustomerAnimations::RIG, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.rigEuler);
    AddTrack(*clip, CustomerAnimations::HEAD, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.head);
    AddTrack(*clip, CustomerAnimations::ARM_L, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.armL);
    AddTrack(*clip, CustomerAnimations::ARM_R, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.armR);
    AddTrack(*clip, CustomerAnimations::LEG_L, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.legL);
    AddTrack(*clip, CustomerAnimations::LEG_R, AnimatedProperty::LOCAL_EULER_ANGLES, _motion.legR);
    return clip;
}

// Breathing and a slight sway while standing.
std::shared_ptr<const engine::AnimationClip> IdleClip()
{
    Motion motion;
    // The key at 2.4 repeats the key at 0, here and in the lists below, so the loop wraps without
    // a jump.
    motion.rigPosition = {
        {0.0f, {0.0f, 0.0f, 0.0f}}, {1.2f, {0.0f, 0.04f, 0.0f}}, {2.4f, {0.0f, 0.0f, 0.0f}}};
    motion.head = {{0.0f, {0.0f, 0.0f, 0.0f}}, {1.2f, {0.0f, 0.0f, 3.0f}}, {2.4f, {0.0f, 0.0f, 0.0f}}};
    // The left arm is on the -x side, so a negative z angle swings it away from the body; the
    // right arm mirrors this with positive angles. The arms rest 4 degrees out and open to 7 as
    // the body rises.
    motion.armL = {{0.0f, {0.0f, 0.0f, -4.0f}}, {1.2f, {0.0f, 0.0f, -7.0f}}, {2.4f, {0.0f, 0.0f, -4.0f}}};
    motion.armR = {{0.0f, {0.0f, 0.0f, 4.0f}}, {1.2f, {0.0f, 0.0f, 7.0f}}, {2.4f, {0.0f, 0.0f, 4.0f}}};
    return MakeClip("CustomerIdle", 2.4f, true, motion);
}

// Legs and arms swing in opposition, the body bobs twice a cycle.
std::shared_ptr<const engine::AnimationClip> WalkClip()
{
    Motion motion;
    // The high points at 0.15 and 0.45 fall halfway between the leg extremes at 0, 0.3 and 0.6,
    // when the legs pass each other, and the body is lowest when the stride is widest.
    motion.rigPosition = {{0.0f, {0.0f, 0.0f, 0.0f}},
                          {0.15f, {0.0f, 0.12f, 0.0f}},
                          {0.3f, {0.0f, 0.0f, 0.0f}},
                          {0.45f, {0.0f, 0.12f, 0.0f}},
                          {0.6f, {0.0f, 0.0f, 0.0f}}};
    // A single key holds for the whole clip, here a steady forward lean of 4 degrees.
    motion.rigEuler = {{0.0f, {4.0f, 0.0f, 0.0f}}};
    motion.legL = {{0.0f, {28.0f, 0.0f, 0.0f}}, {0.3f, {-28.0f, 0.0f, 0.0f}}, {0.6f, {28.0f, 0.0f, 0.0f}}};
    motion.legR = {{0.0f, {-28.0f, 0.0f, 0.0f}}, {0.3f, {28.0f, 0.0f, 0.0f}}, {0.6f, {-28.0f, 0.0f, 0.0f}}};
    // Each arm's x angle has the opposite sign to the leg on its side: at time 0 the left leg is
    // at 28 and the left arm at -22. The z angle stays at 5 degrees outward throughout.
    motion.armL = {
        {0.0f, {-22.0f, 0.0f, -5.0f}}, {0.3f, {22.0f, 0.0f, -5.0f}}, {0.6f, {-22.0f, 0.0f, -5.0f}}};
    motion.armR = {{0.0f, {22.0f, 0.0f, 5.0f}}, {0.3f, {-22.0f, 0.0f, 5.0f}}, {0.6f, {22.0f, 0.0f, 5.0f}}};
    return MakeClip("CustomerWalk", 0.6f, true, motion);
}

// Rank 0: slumps, shakes the drooping head once and stays slumped.
std::shared_ptr<const engine::AnimationClip> DisappointedClip()
{
    Motion motion;
    // The slump is complete at 0.5 and the last key then holds, while the head goes on moving
    // until 2.0.
    motion.rigEuler = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {12.0f, 0.0f, 0.0f}}};
    motion.rigPosition = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {0.0f, -0.1f, 0.0f}}};
    // From 0.5 on the pitch stays at 28 in every key, so the y swings of -14, 14 and -10 turn a
    // head that is already hanging.
    motion.head = {{0.0f, {0.0f, 0.0f, 0.0f}},   {0.5f, {28.0f, 0.0f, 0.0f}},   {0.9f, {28.0f, -14.0f, 0.0f}},
                   {1.3f, {28.0f, 14.0f, 0.0f}}, {1.7f, {28.0f, -10.0f, 0.0f}}, {2.0f, {28.0f, 0.0f, 0.0f}}};
    // The z signs are the reverse of the other clips', which draws the arms in toward the body.
    motion.armL = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {10.0f, 0.0f, 3.0f}}};
    motion.armR = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {10.0f, 0.0f, -3.0f}}};
    // Not looped, because the end pose differs from the first keys and a wrap would snap the
    // figure upright.
    return MakeClip("ReactionDisappointed", 2.0f, false, motion);
}

// Rank 1: shrugs and tilts the head from side to side.
std::shared_ptr<const engine::AnimationClip> UnimpressedClip()
{
    Motion motion;
    // The shrug takes the first 0.6 seconds of a 1.2 second loop. The rig and arms then hold
    // neutral while the head tilts to the other side, giving one shrug for every two tilts.
    motion.rigPosition = {
        {0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {0.0f, 0.08f, 0.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    motion.head = {{0.0f, {0.0f, 0.0f, 0.0f}},
                   {0.3f, {0.0f, 0.0f, 12.0f}},
                   {0.6f, {0.0f, 0.0f, 0.0f}},
                   {0.9f, {0.0f, 0.0f, -12.0f}},
                   {1.2f, {0.0f, 0.0f, 0.0f}}};
    motion.armL = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {-20.0f, 0.0f, -35.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    motion.armR = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {-20.0f, 0.0f, 35.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    return MakeClip("ReactionUnimpressed", 1.2f, true, motion);
}

// Rank 2: nods happily with a small bounce.
std::shared_ptr<const engine::AnimationClip> PleasedClip()
{
    Motion motion;
    motion.rigPosition = {
        {0.0f, {0.0f, 0.0f, 0.0f}}, {0.2f, {0.0f, 0.15f, 0.0f}}, {0.4f, {0.0f, 0.0f, 0.0f}}};
    motion.head = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.2f, {-14.0f, 0.0f, 0.0f}}, {0.4f, {8.0f, 0.0f, 0.0f}}};
    motion.armL = {{0.0f, {0.0f, 0.0f, -15.0f}}, {0.2f, {0.0f, 0.0f, -25.0f}}, {0.4f, {0.0f, 0.0f, -15.0f}}};
    motion.armR = {{0.0f, {0.0f, 0.0f, 15.0f}}, {0.2f, {0.0f, 0.0f, 25.0f}}, {0.4f, {0.0f, 0.0f, 15.0f}}};
    return MakeClip("ReactionPleased", 0.4f, true, motion);
}

// Rank 3: jumps for joy with both arms in the air.
std::shared_ptr<const engine::AnimationClip> DelightedClip()
{
    Motion motion;
    motion.rigPosition = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {0.0f, 0.8f, 0.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    motion.head = {{0.0f, {-15.0f, 0.0f, 0.0f}}};
    // The arms are already raised in the first key, so the reaction starts with them up. At 180
    // degrees they would point straight up; they reach 165 at the top of the jump.
    motion.armL = {
        {0.0f, {0.0f, 0.0f, -140.0f}}, {0.3f, {0.0f, 0.0f, -165.0f}}, {0.6f, {0.0f, 0.0f, -140.0f}}};
    motion.armR = {{0.0f, {0.0f, 0.0f, 140.0f}}, {0.3f, {0.0f, 0.0f, 165.0f}}, {0.6f, {0.0f, 0.0f, 140.0f}}};
    // The legs scissor 25 degrees apart at 0.3, the moment the rig is 0.8 up, and are together
    // again on landing at 0.6.
    motion.legL = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {25.0f, 0.0f, 0.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    motion.legR = {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {-25.0f, 0.0f, 0.0f}}, {0.6f, {0.0f, 0.0f, 0.0f}}};
    return MakeClip("ReactionDelighted", 0.6f, true, motion);
}

}  // namespace

// Builds a fresh controller and fresh clips on each call. One bool drives both transitions, so the
// state follows the flag in either direction.
CustomerAnimations::ControllerPtr CustomerAnimations::MakeDefaultController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Customer");
    controller->AddBool(game::Human::HUMAN_ANIMA_BOOL_NAME, false);
    controller->AddState(IDLE_STATE, IdleClip()).AddState(WALK_STATE, WalkClip());
    controller->AddTransition(IDLE_STATE, WALK_STATE).IfTrue(game::Human::HUMAN_ANIMA_BOOL_NAME);
    controller->AddTransition(WALK_STATE, IDLE_STATE).IfFalse(game::Human::HUMAN_ANIMA_BOOL_NAME);
    return controller;
}

CustomerAnimations::ControllerPtr CustomerAnimations::MakeReactionController(int _rank)
{
    // Holds a function rather than a finished clip, so only the chosen reaction's clip gets built.
    struct Reaction
    {
        const char* name;
        std::shared_ptr<const engine::AnimationClip> (*clip)();
    };
    // The index is the rank, so the order matters. Raising RANK_COUNT without adding a row would
    // leave a null function pointer that is called below.
    static constexpr Reaction REACTIONS[RANK_COUNT] = {
        {"Reaction0 Disappointed", DisappointedClip},
        {"Reaction1 Unimpressed", UnimpressedClip},
        {"Reaction2 Pleased", PleasedClip},
        {"Reaction3 Delighted", DelightedClip},
    };
    // Ranks -1 and 4 both select entry 0.
    const Reaction& reaction = REACTIONS[(_rank >= 0 && _rank < RANK_COUNT) ? _rank : 0];
    auto controller = std::make_shared<engine::AnimatorController>(reaction.name);
    // Declared so that a walk request during a reaction is simply ignored, not reported as unknown.
    controller->AddBool(game::Human::HUMAN_ANIMA_BOOL_NAME, false);
    // The only state, with no transition out of it, so the reaction plays for as long as this
    // controller is in use.
    controller->AddState(REACTION_STATE, reaction.clip());
    return controller;
}

// Element i holds the reaction for rank i, so callers can index the array by rank.
std::array<CustomerAnimations::ControllerPtr, CustomerAnimations::RANK_COUNT>
CustomerAnimations::MakeReactionControllers()
{
    std::array<ControllerPtr, RANK_COUNT> controllers;
    for (int rank = 0; rank < RANK_COUNT; ++rank)
    {
        controllers[static_cast<std::size_t>(rank)] = MakeReactionController(rank);
    }
    return controllers;
}

}  // namespace content
