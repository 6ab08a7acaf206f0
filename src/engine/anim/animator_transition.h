// AnimatorTransition: an instant switch from one state (or any state) to another.
#pragma once

#include <vector>

#include "engine/anim/animator_condition.h"

namespace engine
{

struct AnimatorTransition
{
    static constexpr int ANY_STATE = -1;

    // State indices into the controller; `from` is ANY_STATE for transitions that leave any state.
    int from = ANY_STATE;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the source state's normalized time reaches exitTime
    // (1 = one clip length); without conditions it then fires on time alone.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions skip their own target as the current state unless this is set.
    bool canTransitionToSelf = false;
};

}  // namespace engine
