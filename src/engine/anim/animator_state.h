// AnimatorState: a state of an animator controller: a clip (or none) played at a speed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_transition.h"

namespace engine
{

struct AnimatorState
{
    // A clipless state counts as 1 s long for exit times.
    static constexpr float CLIPLESS_LENGTH = 1.0f;

    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    // Leaving this state, in authoring order.
    std::vector<AnimatorTransition> transitions;
};

}  // namespace engine
