// Scene and template registry.
#include "engine/core/scene_registry.h"

namespace engine
{

// Maps names to scene builders and shared templates; registering a name again replaces its entry,
// and a look-up of an unknown name gives nullptr.
void SceneRegistry::RegisterScene(std::string _name, SceneBuilder _builder)
{
    m_Scenes[std::move(_name)] = std::move(_builder);
}

bool SceneRegistry::HasScene(std::string_view _name) const
{
    return m_Scenes.find(_name) != m_Scenes.end();
}

const SceneRegistry::SceneBuilder* SceneRegistry::FindScene(std::string_view _name) const
{
    auto found = m_Scenes.find(_name);
    // Points into the map, so registering other names leaves it valid.
    return found != m_Scenes.end() ? &found->second : nullptr;
}

std::shared_ptr<const Prefab> SceneRegistry::RegisterPrefab(std::string _name, Prefab::Builder _builder)
{
    // Copies the name, since the next line moves it away.
    auto prefab = std::make_shared<const Prefab>(_name, std::move(_builder));
    m_Prefabs[std::move(_name)] = prefab;
    return prefab;
}

std::shared_ptr<const Prefab> SceneRegistry::FindPrefab(std::string_view _name) const
{
    auto found = m_Prefabs.find(_name);
    return found != m_Prefabs.end() ? found->second : nullptr;
}

}  // namespace engine
