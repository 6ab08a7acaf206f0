// AnimatorCondition: one test of a parameter; a transition fires when all of its conditions hold.
#pragma once

namespace engine
{

enum class AnimatorConditionMode
{
    IS_TRUE,
    IS_FALSE,
    EQUALS,
    NOT_EQUALS,
    GREATER,
    LESS,
    TRIGGER_SET,
};

struct AnimatorCondition
{
    // Index into the controller's parameters; a condition on a parameter that was not found is -1 and never
    // holds.
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::IS_TRUE;
    int threshold = 0;
};

}  // namespace engine
