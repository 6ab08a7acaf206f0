// Prefab: a named template that builds an object hierarchy with its behaviours.
// Parameters are bound into the builder, so a clone rebuilds the same thing afresh.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine
{

class Scene;
class SceneObject;

class Prefab
{
public:
    // Builds the hierarchy in the scene and returns its root.
    using Builder = std::function<SceneObject&(Scene&)>;

    Prefab(std::string _name, Builder _builder) : m_Name(std::move(_name)), m_Builder(std::move(_builder)) {}

    const std::string& Name() const { return m_Name; }
    SceneObject& Build(Scene& _scene) const { return m_Builder(_scene); }

private:
    std::string m_Name;
    Builder m_Builder;
};

}  // namespace engine
