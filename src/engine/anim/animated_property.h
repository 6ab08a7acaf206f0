// AnimatedProperty: what one clip track writes on its target object.
#pragma once

namespace engine
{

enum class AnimatedProperty
{
    LOCAL_POSITION,      // Vector3; the anchored position when the target has a RectTransform
    LOCAL_EULER_ANGLES,  // Vector3 in degrees, blended per component
    LOCAL_SCALE,         // Vector3
    ACTIVE,              // bool, stepped
    IMAGE_COLOR,         // Color, all four channels
    IMAGE_ALPHA,         // float, only the alpha of the Image colour
    PANEL_ALPHA,         // float, PanelGroup alpha
};

// The value a property's keys carry.
enum class AnimatedValueKind
{
    VECTOR3,
    BOOL,
    COLOR,
    FLOAT,
};

// The enum member's name, for log lines.
const char* AnimatedPropertyName(AnimatedProperty _property);
AnimatedValueKind AnimatedPropertyValueKind(AnimatedProperty _property);

}  // namespace engine
