// Scene ownership, templates and look-ups.
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace engine
{

Scene::Scene(World& _world, std::string _name) : m_World(&_world), m_Name(std::move(_name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string _name, SceneObject* _parent)
{
    m_Objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(_name))));
    SceneObject& object = *m_Objects.back();
    if (_parent != nullptr)
    {
        object.SetParent(_parent, false);
    }
    return object;
}

SceneObject& Scene::Instantiate(const std::shared_ptr<const Prefab>& _prefab)
{
    World::BuildScope scope(*m_World);
    SceneObject& root = _prefab->Build(*this);
    root.m_Prefab = _prefab;
    return root;
}

SceneObject* Scene::Clone(const SceneObject& _original)
{
    if (_original.GetPrefab() == nullptr)
    {
        Log::Error("Cannot clone " + _original.Name() + ": it was not built from a template");
        return nullptr;
    }
    return &Instantiate(_original.GetPrefab());
}

SceneObject* Scene::Find(std::string_view _name) const
{
    for (const auto& object : m_Objects)
    {
        if (object->Name() == _name && object->ActiveInHierarchy() && object->IsAlive())
        {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view _name) const
{
    for (const auto& object : m_Objects)
    {
        if (object->Name() == _name && object->IsAlive())
        {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const
{
    std::vector<SceneObject*> roots;
    for (const auto& object : m_Objects)
    {
        if (object->Parent() == nullptr && object->IsAlive())
        {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& _object)
{
    auto found = std::find_if(m_Objects.begin(), m_Objects.end(),
                              [&](const std::unique_ptr<SceneObject>& _owned) { return _owned.get() == &_object; });
    if (found == m_Objects.end())
    {
        return nullptr;
    }
    std::unique_ptr<SceneObject> released = std::move(*found);
    m_Objects.erase(found);
    return released;
}

void Scene::Adopt(std::unique_ptr<SceneObject> _object)
{
    if (_object != nullptr)
    {
        m_Objects.push_back(std::move(_object));
    }
}

void Scene::RemoveDead()
{
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [](const std::unique_ptr<SceneObject>& _object) { return !_object->IsAlive(); }),
                    m_Objects.end());
}

}  // namespace engine
