// Scene: owns its scene objects. The world has the active scene and a persistent one for
// objects that survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine
{

class Prefab;
class World;

class Scene
{
public:
    Scene(World& _world, std::string _name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    World& GetWorld() const { return *m_World; }

    // A new active object, a root unless a parent is given (local transform kept).
    SceneObject& CreateObject(std::string _name, SceneObject* _parent = nullptr);

    // Builds a fresh instance of the template. Its behaviours wake once the whole hierarchy exists,
    // so the builder can wire references before any Awake runs.
    SceneObject& Instantiate(const std::shared_ptr<const Prefab>& _prefab);
    // A fresh, independent instance of the template the original was built from; nullptr with an
    // error line when the original was not built from a template.
    SceneObject* Clone(const SceneObject& _original);

    // The first active object with this name, in creation order.
    SceneObject* Find(std::string_view _name) const;
    // The first object with this name, active or not.
    SceneObject* FindIncludingInactive(std::string_view _name) const;

    template <class T>
    T* FindObjectOfType(bool _includeInactive = false) const
    {
        for (const auto& object : m_Objects)
        {
            if (!_includeInactive && !object->ActiveInHierarchy())
            {
                continue;
            }
            if (T* found = object->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return m_Objects; }
    std::size_t ObjectCount() const { return m_Objects.size(); }

private:
    friend class SceneObject;
    friend class World;

    std::unique_ptr<SceneObject> Release(SceneObject& _object);
    void Adopt(std::unique_ptr<SceneObject> _object);
    // Frees the objects that the world has already torn down.
    void RemoveDead();

    World* m_World;
    std::string m_Name;
    std::vector<std::unique_ptr<SceneObject>> m_Objects;
};

}  // namespace engine
