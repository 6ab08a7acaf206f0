// Transform: position, rotation and scale of a scene object, local to its parent and in the world.
// The hierarchy itself lives on SceneObject; the transform reads it from there.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine
{

class Transform : public Component
{
public:
    Transform() = default;

    const Vector3& LocalPosition() const { return m_LocalPosition; }
    // A write of the value already held (animations write theirs every frame) changes nothing, so it
    // takes no change stamp and the mirrors have nothing to look at.
    void SetLocalPosition(const Vector3& _position)
    {
        if (!SameBits(m_LocalPosition, _position))
        {
            m_LocalPosition = _position;
            MarkChanged();
        }
    }
    const Quaternion& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& _rotation)
    {
        if (!SameBits(m_LocalRotation, _rotation))
        {
            m_LocalRotation = _rotation;
            MarkChanged();
        }
    }
    // Degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& _degrees) { SetLocalRotation(Quaternion::Euler(_degrees)); }
    const Vector3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& _scale)
    {
        if (!SameBits(m_LocalScale, _scale))
        {
            m_LocalScale = _scale;
            MarkChanged();
        }
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& _position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& _rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& _degrees) { SetRotation(Quaternion::Euler(_degrees)); }
    // The world scale, ignoring the skew that rotated non-uniform parents would add.
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& _point) const;
    Vector3 InverseTransformPoint(const Vector3& _point) const;
    Vector3 TransformDirection(const Vector3& _direction) const;
    Vector3 InverseTransformDirection(const Vector3& _direction) const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    void Translate(const Vector3& _worldOffset) { SetPosition(Position() + _worldOffset); }
    // Turns by Euler angles about the object's own axes.
    void Rotate(const Vector3& _degrees) { SetLocalRotation(m_LocalRotation * Quaternion::Euler(_degrees)); }

    // Hierarchy, forwarded to the scene object.
    Transform* Parent() const;
    void SetParent(Transform* _parent, bool _worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int _index) const;
    // A descendant by a path of names separated by '/', or nullptr.
    Transform* Find(std::string_view _path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Change stamps, for whoever mirrors transforms elsewhere (physics) and wants to skip the ones that
    // did not move. Every change of this transform's local pose or scale, and every change of its
    // object's parent or layer, takes a fresh stamp from one counter that only counts up; so what
    // hangs on this transform changed since stamp S exactly when some transform up its parent chain
    // has a stamp above S.
    std::uint64_t ChangeStamp() const { return m_ChangeStamp; }
    static std::uint64_t LatestChangeStamp() { return m_LatestChangeStamp; }
    void MarkChanged() { m_ChangeStamp = ++m_LatestChangeStamp; }
    // Whether this transform or one of its parents changed after _stamp.
    bool ChangedSince(std::uint64_t _stamp) const;

private:
    // Bit for bit: -0 and 0 differ, so a write that changes only a zero's sign still lands.
    template <class T>
    static bool SameBits(const T& _a, const T& _b)
    {
        return std::memcmp(&_a, &_b, sizeof(T)) == 0;
    }

    // One counter for every world: the engine runs its worlds on one thread.
    static inline std::uint64_t m_LatestChangeStamp = 0;

    Vector3 m_LocalPosition = Vector3::Zero();
    Quaternion m_LocalRotation = Quaternion::Identity();
    Vector3 m_LocalScale = Vector3::One();
    std::uint64_t m_ChangeStamp = 0;
};

}  // namespace engine
