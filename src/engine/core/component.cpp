// Component accessors.
#include "engine/core/component.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine
{

// Reaches the transform, scene and world through the owning scene object, so the component must be
// attached first.
Transform& Component::GetTransform() const { return m_SceneObject->GetTransform(); }

Scene& Component::GetScene() const { return m_SceneObject->GetScene(); }

World& Component::GetWorld() const { return m_SceneObject->GetWorld(); }

}  // namespace engine
