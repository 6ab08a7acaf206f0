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
    // Objects are held by pointer, so this reference survives later growth of the vector.
    SceneObject& object = *m_Objects.back();
    Index(object);
    if (_parent != nullptr)
    {
        object.SetParent(_parent, false);
    }
    return object;
}

SceneObject& Scene::Instantiate(const std::shared_ptr<const Prefab>& _prefab)
{
    // Lives until the function returns, so it spans both the build and the recording of the
    // template on the root.
    World::BuildScope scope(*m_World);
    SceneObject& root = _prefab->Build(*this);
    // Only the root is given the template here. Clone relies on it, so an object created directly
    // with CreateObject cannot be cloned.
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
    // Runs the template's builder again instead of copying the original, so changes made to the
    // original since it was built are not carried over.
    return &Instantiate(_original.GetPrefab());
}

SceneObject* Scene::Find(std::string_view _name) const
{
    // The list is in scene order, so among several matches the one with the lowest order number
    // wins.
    for (SceneObject* object : ObjectsNamed(_name))
    {
        // A dead object stays in the name index until RemoveDead or Release takes it out, so
        // liveness has to be checked here.
        if (object->ActiveInHierarchy() && object->IsAlive())
        {
            return object;
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view _name) const
{
    for (SceneObject* object : ObjectsNamed(_name))
    {
        if (object->IsAlive())
        {
            return object;
        }
    }
    return nullptr;
}

const std::vector<SceneObject*>& Scene::ObjectsNamed(std::string_view _name) const
{
    // Gives a miss something lasting to refer to. On a hit the reference is to the index's own
    // list, which changes with later creations and renames and is destroyed when the last object
    // of that name leaves, so don't hold on to it across such calls.
    static const std::vector<SceneObject*> NONE;
    const auto found = m_ByName.find(_name);
    return found != m_ByName.end() ? found->second : NONE;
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

// Passes ownership to the caller without destroying the object, or returns null when this scene
// does not own it. Together with Adopt it lets an object change scenes.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& _object)
{
    auto found = std::find_if(m_Objects.begin(), m_Objects.end(),
                              [&](const std::unique_ptr<SceneObject>& _owned) { return _owned.get() == &_object; });
    if (found == m_Objects.end())
    {
        return nullptr;
    }
    // Has to come before the move, which leaves *found null.
    Unindex(**found);
    std::unique_ptr<SceneObject> released = std::move(*found);
    m_Objects.erase(found);
    return released;
}

void Scene::Adopt(std::unique_ptr<SceneObject> _object)
{
    if (_object != nullptr)
    {
        m_Objects.push_back(std::move(_object));
        // Gives the object a fresh order number, so an adopted object ranks as the newest here
        // whatever its age. A number from another scene's counter could break the sorted lists
        // that Rename searches.
        Index(*m_Objects.back());
    }
}

void Scene::RemoveDead()
{
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [this](const std::unique_ptr<SceneObject>& _object)
                                   {
                                       if (_object->IsAlive())
                                       {
                                           return false;
                                       }
                                       // The index holds raw pointers, so the entry must go while
                                       // the object still exists and its name can be read; the
                                       // object is freed once the vector drops its pointer.
                                       Unindex(*_object);
                                       return true;
                                   }),
                    m_Objects.end());
}

void Scene::Index(SceneObject& _object)
{
    // The newest object of the scene: it goes last in its name's list.
    _object.m_SceneOrder = m_NextOrder++;
    auto found = m_ByName.find(std::string_view(_object.m_Name));
    if (found == m_ByName.end())
    {
        found = m_ByName.emplace(_object.m_Name, std::vector<SceneObject*>()).first;
    }
    // Order numbers only rise, so appending keeps each list sorted by m_SceneOrder.
    found->second.push_back(&_object);
}

void Scene::Unindex(SceneObject& _object)
{
    // Looks the object up under its current name, so this has to run before m_Name changes.
    const auto found = m_ByName.find(std::string_view(_object.m_Name));
    if (found == m_ByName.end())
    {
        return;
    }
    std::vector<SceneObject*>& named = found->second;
    named.erase(std::remove(named.begin(), named.end(), &_object), named.end());
    if (named.empty())
    {
        // Drops the empty list, so names no longer in use do not pile up in the map.
        m_ByName.erase(found);
    }
}

void Scene::Rename(SceneObject& _object, std::string _name)
{
    // The old name must still be in place here: after the assignment Unindex would search the
    // wrong list and leave a stale pointer in the old one.
    Unindex(_object);
    _object.m_Name = std::move(_name);
    auto found = m_ByName.find(std::string_view(_object.m_Name));
    if (found == m_ByName.end())
    {
        found = m_ByName.emplace(_object.m_Name, std::vector<SceneObject*>()).first;
    }
    std::vector<SceneObject*>& named = found->second;
    // An older object renamed takes its place among the others of that name, by creation order.
    const auto place = std::lower_bound(named.begin(), named.end(), _object.m_SceneOrder,
                                        [](const SceneObject* _other, std::uint64_t _order)
                                        { return _other->m_SceneOrder < _order; });
    // With orders 3 and 8 already in the list, an object of order 5 goes between them. Its order
    // number is unchanged, so renaming it back restores its former place.
    named.insert(place, &_object);
}

}  // namespace engine
