// Template cloning steps.
#include "game/foundation/scene_object_extension.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game
{

// Backs the CloneObject and CloneUI templates, which differ only in _isUI and pass the returned
// pointer on to Result. Parenting comes before position and scale, because those are local values
// and must be applied relative to the new parent.
engine::SceneObject* SceneObjectExtension::Clone(const engine::SceneObject& _template, engine::Transform* _parent,
                                                 std::string _name, const engine::Vector3& _position,
                                                 const engine::Vector3& _scale, bool _isUI)
{
    // With a parent, the copy is made in the parent's scene, otherwise in the active scene of the
    // template's world.
    engine::Scene& scene =
        _parent != nullptr ? _parent->GetSceneObject().GetScene() : _template.GetWorld().ActiveScene();
    engine::SceneObject* copy = scene.Clone(_template);
    if (copy == nullptr)
    {
        return nullptr;
    }
    copy->SetName(std::move(_name));
    copy->SetActive(true);
    copy->GetTransform().SetParent(_parent, true);
    // A UI clone without a RectTransform falls back to the plain local position.
    engine::RectTransform* rect = _isUI ? copy->GetComponent<engine::RectTransform>() : nullptr;
    if (rect != nullptr)
    {
        rect->SetAnchoredPosition3D(_position);
    }
    else
    {
        copy->GetTransform().SetLocalPosition(_position);
    }
    copy->GetTransform().SetLocalScale(_scale);
    return copy;
}

}  // namespace game
