// Component: something attached to a scene object. Behaviours add the lifecycle hooks.
#pragma once

#include "engine/core/object.h"

namespace engine
{

class SceneObject;
class Scene;
class Transform;
class World;

class Component : public Object
{
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *m_SceneObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    World& GetWorld() const;

    bool IsDestroyPending() const { return m_DestroyPending; }
    bool IsTearingDown() const { return m_TearingDown; }

protected:
    // Engine hooks for the systems (physics, animation, rendering) that keep their own lists:
    // right after the component is attached, and just before it is destroyed.
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_SceneObject = nullptr;
    bool m_DestroyPending = false;
    bool m_TearingDown = false;  // OnDisable / OnDestroy are running: no hooks may start again
};

}  // namespace engine
