// AnimationTrack: the keyframes of one property of one object below an animator, within a clip.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine
{

// One key. Every value kind is kept in a Vector4: a Vector3 in x, y, z; a colour as r, g, b, a;
// a float or a bool (0 or 1) in x.
struct AnimationKey
{
    float time = 0.0f;
    Vector4 value;
};

class AnimationTrack
{
public:
    // _path: child names from the animator's object, separated by '/'; empty for that object itself.
    AnimationTrack(std::string _path, AnimatedProperty _property);

    const std::string& Path() const { return m_Path; }
    AnimatedProperty Property() const { return m_Property; }
    const std::vector<AnimationKey>& Keys() const { return m_Keys; }

    // Keys may come in any order; they are kept sorted by time. A value that does not fit the
    // property is refused with an error line.
    AnimationTrack& Key(float _time, const Vector3& _value);
    AnimationTrack& Key(float _time, const Color& _value);
    AnimationTrack& Key(float _time, float _value);
    AnimationTrack& Key(float _time, bool _value);

    // Linear between keys (stepped for ACTIVE), holding the first / last value outside them.
    // A track without keys samples as zero.
    Vector4 Sample(float _time) const;

private:
    void Insert(float _time, const Vector4& _value, AnimatedValueKind _kind);

    std::string m_Path;
    AnimatedProperty m_Property;
    std::vector<AnimationKey> m_Keys;
};

}  // namespace engine
