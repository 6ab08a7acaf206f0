// SceneObject: a named node of the scene with a transform, components and children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine
{

class Prefab;
class RectTransform;
class Scene;
class World;

class SceneObject : public Object
{
public:
    static constexpr int LAYER_COUNT = 32;

    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string _name);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Activation runs Awake (the first time) and OnEnable / OnDisable down the hierarchy at once.
    void SetActive(bool _active);

    int Layer() const { return m_Layer; }
    // Layers are 0..31; anything else is refused with an error line.
    void SetLayer(int _layer);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string _tag) { m_Tag = std::move(_tag); }
    bool CompareTag(std::string_view _tag) const { return m_Tag == _tag; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    SceneObject* Parent() const { return m_Parent; }
    const std::vector<SceneObject*>& Children() const { return m_Children; }
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    SceneObject* GetChild(int _index) const;
    // A descendant by a path of child names separated by '/', or nullptr.
    SceneObject* Find(std::string_view _path) const;
    // Keeping the world position, rotation and scale (true) or the local ones (false).
    // nullptr makes the object a root of its scene.
    void SetParent(SceneObject* _parent, bool _worldPositionStays = true);
    bool IsChildOf(const SceneObject& _ancestor) const;
    SceneObject& Root();
    int SiblingIndex() const;
    void SetSiblingIndex(int _index);

    Scene& GetScene() const { return *m_Scene; }
    World& GetWorld() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... _args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(_args)...);
        T& added = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>)
        {
            static_cast<Behaviour&>(added).m_TickHooks = Behaviour::TickHooksOf<T>();
        }
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const
    {
        if constexpr (std::is_base_of_v<T, Transform>)
        {
            return const_cast<Transform*>(&m_Transform);
        }
        for (const auto& component : m_Components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& _out) const
    {
        for (const auto& component : m_Components)
        {
            if (auto* found = dynamic_cast<T*>(component.get()))
            {
                _out.push_back(found);
            }
        }
    }

    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool _includeInactive = false) const
    {
        if (!_includeInactive && !m_ActiveInHierarchy)
        {
            return nullptr;
        }
        if (T* found = GetComponent<T>())
        {
            return found;
        }
        for (const SceneObject* child : m_Children)
        {
            if (T* found = child->GetComponentInChildren<T>(_includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& _out, bool _includeInactive = false) const
    {
        if (!_includeInactive && !m_ActiveInHierarchy)
        {
            return;
        }
        GetComponents<T>(_out);
        for (const SceneObject* child : m_Children)
        {
            child->GetComponentsInChildren<T>(_out, _includeInactive);
        }
    }

    template <class T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* node = this; node != nullptr; node = node->m_Parent)
        {
            if (T* found = node->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Deferred to the end of the frame, with the whole subtree.
    void Destroy();
    bool IsDestroyPending() const { return m_DestroyPending; }

    // The template this object was built from, or nullptr.
    const std::shared_ptr<const Prefab>& GetPrefab() const { return m_Prefab; }

private:
    friend class RectTransform;
    friend class Scene;
    friend class World;

    SceneObject(Scene& _scene, std::string _name);

    void Attach(std::unique_ptr<Component> _component);
    void RefreshActiveInHierarchy();
    void MoveToScene(Scene& _scene);

    Scene* m_Scene;
    std::string m_Name;
    // Place in the scene's list of objects; set by the scene.
    std::uint64_t m_SceneOrder = 0;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyPending = false;
    SceneObject* m_Parent = nullptr;
    std::vector<SceneObject*> m_Children;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::shared_ptr<const Prefab> m_Prefab;
    // The object's RectTransform while it is attached, kept by that class for its look-up.
    Component* m_RectTransform = nullptr;
};

}  // namespace engine
