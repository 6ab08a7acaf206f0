// RepaymentEvent: the first partner's gift, the animated object of the story's first event. The story
// screen clones its template under the order unit (at the world origin, so the object's own space is
// the counter's) and plays it in three stages, chosen by the integer parameter "Stage":
//
//   0  a gift box drops onto the counter, squashes and wobbles;
//   1  the lid pops off, a shower of coins bursts out and a shiny little oven rises from the box;
//   2  a little shelf with a gold-framed board pops out of the counter's front, the oven and the coins
//      hop down onto it and the box shrinks away: the oven fund's trophy, which then stays there.
//
// The trophy stands in front of the counter, below its top, so the delivery plate that slides over
// the counter never meets it.
//
// Each stage clip ends with the event "AnimationEnd" (EventAnimation). Every clip keys every part, so
// each stage starts from a clean pose, and the last pose of stage 2 holds for as long as the object
// lives.
#pragma once

#include <array>
#include <memory>

#include "engine/math/vector3.h"

namespace engine
{
class AnimatorController;
class Scene;
class SceneObject;
}  // namespace engine

namespace content
{

class RepaymentEvent
{
public:
    static constexpr const char* TEMPLATE_NAME = "Repayment100Event";
    static constexpr const char* STAGE_PARAM = "Stage";
    static constexpr int STAGE_COUNT = 3;
    static constexpr std::array<const char*, STAGE_COUNT> STAGE_STATES = {"Arrive", "Open", "Settle"};
    static constexpr std::array<float, STAGE_COUNT> STAGE_LENGTHS = {1.8f, 2.6f, 2.4f};

    // Part names, as paths under the object's root.
    static constexpr const char* GIFT = "Gift";
    static constexpr const char* GIFT_LID = "Gift/Lid";
    static constexpr const char* OVEN = "Oven";
    static constexpr const char* SHELF = "Shelf";
    static constexpr int COIN_COUNT = 6;
    static constexpr int SPARKLE_COUNT = 4;

    // In the order unit's space: the counter top is at y = 1.76, its front panels face the player at
    // z = 2.94. The gift lands in the middle of the top; SHELF_PLACE is the back of the shelf's top,
    // against the middle panel, so the shelf grows out of the counter when it pops up.
    static constexpr engine::Vector3 GIFT_PLACE{0.0f, 1.76f, 3.7f};
    static constexpr engine::Vector3 SHELF_PLACE{0.0f, 0.98f, 2.92f};
    static constexpr float TROPHY_OVEN_SCALE = 0.6f;

    // Builds the template, inactive, in _scene: a root with the parts, an Animator with the stage
    // controller and an EventAnimation whose step parameter is STAGE_PARAM.
    static engine::SceneObject& BuildTemplate(engine::Scene& _scene);
    static std::shared_ptr<const engine::AnimatorController> MakeController();
};

}  // namespace content
