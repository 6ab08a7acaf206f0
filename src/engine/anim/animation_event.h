// AnimationEvent: a moment of a clip at which the animator calls a named operation on its object.
#pragma once

#include <string>

namespace engine
{

struct AnimationEvent
{
    float time = 0.0f;
    // Called with Behaviour::CallOperation on every behaviour of the animator's object that offers it.
    std::string operation;
};

}  // namespace engine
