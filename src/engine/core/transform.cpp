// Transform maths over the parent chain.
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine
{

// Stores only local values and works out world ones on each call by recursing up the parent chain,
// so a moved parent shows at once without updating its children. World setters convert back
// through the parent and then take a change stamp. Hierarchy calls are passed to the scene object
// and its answers turned back into transforms.
Transform* Transform::Parent() const
{
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* _parent, bool _worldPositionStays)
{
    GetSceneObject().SetParent(_parent != nullptr ? &_parent->GetSceneObject() : nullptr, _worldPositionStays);
}

int Transform::ChildCount() const { return GetSceneObject().ChildCount(); }

Transform* Transform::GetChild(int _index) const
{
    SceneObject* child = GetSceneObject().GetChild(_index);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view _path) const
{
    SceneObject* found = GetSceneObject().Find(_path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const { return GetSceneObject().SiblingIndex(); }

void Transform::SetSiblingIndex(int _index) { GetSceneObject().SetSiblingIndex(_index); }

void Transform::SetAsLastSibling()
{
    const SceneObject* parent = GetSceneObject().Parent();
    // The count includes this object: among 3 siblings the last index is 2.
    SetSiblingIndex(parent != nullptr ? parent->ChildCount() - 1 : 0);
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    // Goes through the parent's matrix, so this object's own rotation and scale have no effect on
    // its position.
    return parent != nullptr ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& _position)
{
    const Transform* parent = Parent();
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(_position) : _position;
    MarkChanged();
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& _rotation)
{
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. About one
    // shared axis, a parent at 30 degrees and a wanted 90 leave 60 local.
    m_LocalRotation = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * _rotation : _rotation;
    MarkChanged();
}

bool Transform::ChangedSince(std::uint64_t _stamp) const
{
    // Parents are checked because moving one does not stamp its children.
    for (const Transform* node = this; node != nullptr; node = node->Parent())
    {
        // An equal stamp counts as already seen: asked with 7, a node at 7 is unchanged and one at
        // 8 has changed.
        if (node->m_ChangeStamp > _stamp)
        {
            return true;
        }
    }
    return false;
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), m_LocalScale) : m_LocalScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    const Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    const Transform* parent = Parent();
    // The local matrix stands on the right, so it applies to a point first and the parents'
    // follow.
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& _point) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(_point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& _point) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(_point);
}

// Uses rotation alone, so neither position nor scale affects a direction.
Vector3 Transform::TransformDirection(const Vector3& _direction) const { return Rotation() * _direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& _direction) const
{
    return Quaternion::Inverse(Rotation()) * _direction;
}

}  // namespace engine
