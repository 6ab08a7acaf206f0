// Scene: owns its scene objects. The world has the active scene and a persistent one for
// objects that survive scene loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // Every object of this name, in the order of Objects(); destroyed ones stay until the end of the
    // frame.
    // Kept up as objects are made, renamed, moved and freed, so a look-up by name does not walk the
    // whole scene (the bot and the game look things up by name every frame).
    const std::vector<SceneObject*>& ObjectsNamed(std::string_view _name) const;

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

    void Index(SceneObject& _object);
    void Unindex(SceneObject& _object);
    void Rename(SceneObject& _object, std::string _name);

    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view _name) const { return std::hash<std::string_view>()(_name); }
    };

    World* m_World;
    std::string m_Name;
    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    // Each list in the order of m_Objects (by SceneObject::m_SceneOrder); no empty lists.
    std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> m_ByName;
    // Counts up as objects join m_Objects, which only ever appends, so it follows that order.
    std::uint64_t m_NextOrder = 0;
};

}  // namespace engine
