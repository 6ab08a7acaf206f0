// Names and value kinds of the animated properties.
#include "engine/anim/animated_property.h"

namespace engine
{

// The results are string literals, so they stay valid for the whole run and must not be freed. A
// value outside the enum gives "UNKNOWN" rather than null, which keeps it usable in string
// building.
const char* AnimatedPropertyName(AnimatedProperty _property)
{
    switch (_property)
    {
        case AnimatedProperty::LOCAL_POSITION:
            return "LOCAL_POSITION";
        case AnimatedProperty::LOCAL_EULER_ANGLES:
            return "LOCAL_EULER_ANGLES";
        case AnimatedProperty::LOCAL_SCALE:
            return "LOCAL_SCALE";
        case AnimatedProperty::ACTIVE:
            return "ACTIVE";
        case AnimatedProperty::IMAGE_COLOR:
            return "IMAGE_COLOR";
        case AnimatedProperty::IMAGE_ALPHA:
            return "IMAGE_ALPHA";
        case AnimatedProperty::PANEL_ALPHA:
            return "PANEL_ALPHA";
    }
    return "UNKNOWN";
}

// AnimationTrack relies on this mapping twice: to refuse keys of the wrong kind, and to step
// instead of blend when the kind is BOOL. A new property must be given its kind here.
AnimatedValueKind AnimatedPropertyValueKind(AnimatedProperty _property)
{
    switch (_property)
    {
        case AnimatedProperty::LOCAL_POSITION:
        case AnimatedProperty::LOCAL_EULER_ANGLES:
        case AnimatedProperty::LOCAL_SCALE:
            return AnimatedValueKind::VECTOR3;
        case AnimatedProperty::ACTIVE:
            return AnimatedValueKind::BOOL;
        case AnimatedProperty::IMAGE_COLOR:
            return AnimatedValueKind::COLOR;
        case AnimatedProperty::IMAGE_ALPHA:
        case AnimatedProperty::PANEL_ALPHA:
            return AnimatedValueKind::FLOAT;
    }
    // Reached only by a value outside the enum.
    return AnimatedValueKind::FLOAT;
}

}  // namespace engine
