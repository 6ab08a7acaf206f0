// Parameter type names.
#include "engine/anim/animator_parameter.h"

namespace engine
{

// Returns string literals, which callers need not free; a value outside the enum leaves the switch
// and yields "unknown".
const char* AnimatorParameterTypeName(AnimatorParameterType _type)
{
    switch (_type)
    {
        case AnimatorParameterType::BOOL:
            return "bool";
        case AnimatorParameterType::INT:
            return "int";
        case AnimatorParameterType::TRIGGER:
            return "trigger";
    }
    return "unknown";
}

}  // namespace engine
