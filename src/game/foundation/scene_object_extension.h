// Cloning template objects into the scene: a fresh copy, named, activated, placed under a parent
// (keeping its world orientation), then given its local position (or anchored position) and scale.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"

namespace game
{

class SceneObjectExtension
{
public:
    // T is engine::SceneObject for the copy itself, or a component type to fetch from it (nullptr
    // when the copy has none, or when the template cannot be cloned).
    template <class T>
    static T* CloneObject(const engine::SceneObject& _template, engine::Transform* _parent, std::string _name)
    {
        return CloneObject<T>(_template, _parent, _name.empty() ? _template.Name() : std::move(_name),
                              engine::Vector3::Zero(), engine::Vector3::One());
    }

    template <class T>
    static T* CloneObject(const engine::SceneObject& _template, engine::Transform* _parent, std::string _name,
                          const engine::Vector3& _localpos, const engine::Vector3& _scale)
    {
        return Result<T>(Clone(_template, _parent, std::move(_name), _localpos, _scale, false));
    }

    template <class T>
    static T* CloneUI(const engine::SceneObject& _template, engine::Transform* _parent, std::string _name)
    {
        return CloneUI<T>(_template, _parent, _name.empty() ? _template.Name() : std::move(_name),
                          engine::Vector3::Zero(), engine::Vector3::One());
    }

    template <class T>
    static T* CloneUI(const engine::SceneObject& _template, engine::Transform* _parent, std::string _name,
                      const engine::Vector3& _anchorPos, const engine::Vector3& _scale)
    {
        return Result<T>(Clone(_template, _parent, std::move(_name), _anchorPos, _scale, true));
    }

private:
    static engine::SceneObject* Clone(const engine::SceneObject& _template, engine::Transform* _parent,
                                      std::string _name, const engine::Vector3& _position,
                                      const engine::Vector3& _scale, bool _isUI);

    template <class T>
    static T* Result(engine::SceneObject* _copy)
    {
        if (_copy == nullptr)
        {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::SceneObject>)
        {
            return _copy;
        }
        else
        {
            return _copy->GetComponent<T>();
        }
    }
};

}  // namespace game
