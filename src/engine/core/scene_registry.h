// SceneRegistry: the scene builders and templates the content registers by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/prefab.h"

namespace engine
{

class Scene;

class SceneRegistry
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // A second registration under a name replaces the first.
    void RegisterScene(std::string _name, SceneBuilder _builder);
    bool HasScene(std::string_view _name) const;
    // The builder registered under the name, or nullptr.
    const SceneBuilder* FindScene(std::string_view _name) const;

    std::shared_ptr<const Prefab> RegisterPrefab(std::string _name, Prefab::Builder _builder);
    // The template registered under the name, or nullptr.
    std::shared_ptr<const Prefab> FindPrefab(std::string_view _name) const;

private:
    std::map<std::string, SceneBuilder, std::less<>> m_Scenes;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> m_Prefabs;
};

}  // namespace engine
