// Scene object hierarchy, activation and components.
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine
{

// Links scene objects into a tree by plain parent and child pointers, while each object itself is
// owned by its scene. Whether an object is active in the hierarchy is cached on it: SetActive and
// SetParent both finish in RefreshActiveInHierarchy, which carries a change down to behaviours and
// children. Renames and moves between scenes go through the Scene, so that its object list and its
// lists by name stay in step. Reparenting and layer changes stamp the transform, which reaches
// back here for its hierarchy.
SceneObject::SceneObject(Scene& _scene, std::string _name) : m_Scene(&_scene), m_Name(std::move(_name))
{
    m_Transform.m_SceneObject = this;
}

SceneObject::~SceneObject() = default;

World& SceneObject::GetWorld() const { return m_Scene->GetWorld(); }

// The scene performs the rename because its lists by name are keyed on the old one.
void SceneObject::SetName(std::string _name)
{
    if (_name != m_Name)
    {
        m_Scene->Rename(*this, std::move(_name));
    }
}

void SceneObject::SetActive(bool _active)
{
    if (m_ActiveSelf == _active)
    {
        return;
    }
    m_ActiveSelf = _active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy()
{
    // Reads the parent's cached flag, so a parent must be refreshed before its children. A child
    // whose own flag is set still comes out inactive under an inactive parent.
    const bool active = m_ActiveSelf && (m_Parent == nullptr || m_Parent->m_ActiveInHierarchy);
    // Nothing below can differ when this value stays the same, so the walk ends here.
    if (active == m_ActiveInHierarchy)
    {
        return;
    }
    // Stored before any hook runs, so hooks and the children's refresh already see the new state.
    m_ActiveInHierarchy = active;
    World& world = GetWorld();
    // By index: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < m_Components.size(); ++i)
    {
        if (auto* behaviour = dynamic_cast<Behaviour*>(m_Components[i].get()))
        {
            if (!active)
            {
                world.Routines().StopAll(*behaviour);
            }
            world.RefreshBehaviour(*behaviour);
        }
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i)
    {
        m_Children[i]->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetLayer(int _layer)
{
    if (_layer < 0 || _layer >= LAYER_COUNT)
    {
        Log::Error("SceneObject " + m_Name + ": layer " + std::to_string(_layer) + " is outside 0..31");
        return;
    }
    m_Layer = _layer;
    m_Transform.MarkChanged();  // mirrors of the object (physics) watch its transform's stamp
}

SceneObject* SceneObject::GetChild(int _index) const
{
    if (_index < 0 || _index >= ChildCount())
    {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(_index)];
}

SceneObject* SceneObject::Find(std::string_view _path) const
{
    const SceneObject* node = this;
    while (!_path.empty())
    {
        const std::size_t slash = _path.find('/');
        // For "Body/Arm" the first pass takes "Body" and leaves "Arm"; without a slash, substr up
        // to npos takes the whole rest.
        const std::string_view name = _path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : node->m_Children)
        {
            if (child->m_Name == name)
            {
                // The first sibling of that name wins; a later one with the same name is not tried
                // if the rest of the path fails.
                next = child;
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        node = next;
        _path = slash == std::string_view::npos ? std::string_view() : _path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr.
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

bool SceneObject::IsChildOf(const SceneObject& _ancestor) const
{
    // Starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const SceneObject* node = m_Parent; node != nullptr; node = node->m_Parent)
    {
        if (node == &_ancestor)
        {
            return true;
        }
    }
    return false;
}

SceneObject& SceneObject::Root()
{
    SceneObject* node = this;
    while (node->m_Parent != nullptr)
    {
        node = node->m_Parent;
    }
    return *node;
}

void SceneObject::SetParent(SceneObject* _parent, bool _worldPositionStays)
{
    if (_parent == m_Parent)
    {
        return;
    }
    // A loop in the parent chain would keep walks such as Root from ending.
    if (_parent == this || (_parent != nullptr && _parent->IsChildOf(*this)))
    {
        Log::Error("SceneObject " + m_Name + ": cannot become a child of itself or of its own descendant");
        return;
    }

    // The world pose is computed through the parent chain, so it must be read before the links
    // change.
    const Vector3 worldPosition = m_Transform.Position();
    const Quaternion worldRotation = m_Transform.Rotation();
    const Vector3 worldScale = m_Transform.LossyScale();

    if (m_Parent != nullptr)
    {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = _parent;
    if (_parent != nullptr)
    {
        _parent->m_Children.push_back(this);
        // The subtree follows its new parent's scene; an object detached to nullptr stays in the
        // scene it was in.
        if (_parent->m_Scene != m_Scene)
        {
            MoveToScene(*_parent->m_Scene);
        }
    }

    m_Transform.MarkChanged();  // the world pose may have moved even when the local one stays
    if (_worldPositionStays)
    {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
        const Vector3 parentScale = _parent != nullptr ? _parent->m_Transform.LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
        // scale is 0, the world value is taken as the local one.
        auto divide = [](float _value, float _by) { return _by != 0.0f ? _value / _by : _value; };
        m_Transform.SetLocalScale(Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                          divide(worldScale.z, parentScale.z)));
    }
    // Comes last, so hooks set off by the new parent's state find the links, scene and pose
    // settled.
    RefreshActiveInHierarchy();
}

int SceneObject::SiblingIndex() const
{
    if (m_Parent == nullptr)
    {
        return 0;
    }
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int _index)
{
    if (m_Parent == nullptr)
    {
        return;
    }
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: with A, B, C, moving A to 1 gives B, A, C, and moving it to 99
    // puts it last.
    const int clamped = std::clamp(_index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void SceneObject::MoveToScene(Scene& _scene)
{
    if (m_Scene == &_scene)
    {
        return;
    }
    // Release must run on the old scene, so m_Scene changes only after ownership has passed over.
    _scene.Adopt(m_Scene->Release(*this));
    m_Scene = &_scene;
    for (SceneObject* child : m_Children)
    {
        // Scenes own every object singly, so each descendant has to be handed over too.
        child->MoveToScene(_scene);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> _component)
{
    // The reference is taken first because the move below empties _component.
    Component& component = *_component;
    component.m_SceneObject = this;
    m_Components.push_back(std::move(_component));
    component.OnAttached();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
    {
        GetWorld().RegisterBehaviour(*behaviour);
    }
}

void SceneObject::Destroy() { GetWorld().Destroy(*this); }

}  // namespace engine
