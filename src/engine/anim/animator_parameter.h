// AnimatorParameter: a named value of an animator controller that transitions test.
#pragma once

#include <string>

namespace engine
{

enum class AnimatorParameterType
{
    BOOL,
    INT,
    // A bool that stays set until a transition that tests it fires (or it is reset).
    TRIGGER,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::BOOL;
    // Bools and triggers as 0 / 1.
    int defaultValue = 0;
};

// "bool", "int" or "trigger", for log lines.
const char* AnimatorParameterTypeName(AnimatorParameterType _type);

}  // namespace engine
