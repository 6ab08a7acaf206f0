// Test helpers for physics: a world with its physics, shape builders, and a behaviour that logs
// the trigger events it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace enginetest
{

// Writes "enter <other object>" / "exit <other object>" for every trigger hook it gets.
class TriggerLog : public engine::Behaviour
{
public:
    void OnTriggerEnter(engine::Collider& _other) override
    {
        entries.push_back("enter " + _other.GetSceneObject().Name());
        enterX.push_back(_other.GetTransform().Position().x);
    }
    void OnTriggerExit(engine::Collider& _other) override
    {
        entries.push_back("exit " + _other.GetSceneObject().Name());
        exitX.push_back(_other.GetTransform().Position().x);
    }

    std::vector<std::string> entries;
    // Where the other collider's object was when the event came.
    std::vector<float> enterX;
    std::vector<float> exitX;
};

using Entries = std::vector<std::string>;

struct PhysicsFixture : ::testing::Test
{
    engine::World world;  // ManualClock: 1/60 s frames, 0.02 s fixed steps
    engine::PhysicsWorld& physics = engine::PhysicsWorld::For(world);

    engine::SceneObject& Object(const std::string& _name, const engine::Vector3& _position,
                                engine::SceneObject* _parent = nullptr)
    {
        engine::SceneObject& object = world.ActiveScene().CreateObject(_name, _parent);
        object.GetTransform().SetPosition(_position);
        return object;
    }

    engine::BoxCollider& Box(const std::string& _name, const engine::Vector3& _position,
                             const engine::Vector3& _size = engine::Vector3::One(), bool _trigger = false)
    {
        auto& box = Object(_name, _position).AddComponent<engine::BoxCollider>(_size);
        box.SetIsTrigger(_trigger);
        return box;
    }

    // A sphere with a rigidbody, dynamic unless asked otherwise.
    engine::Rigidbody& Ball(const std::string& _name, const engine::Vector3& _position, float _radius = 0.5f,
                            bool _kinematic = false)
    {
        engine::SceneObject& object = Object(_name, _position);
        object.AddComponent<engine::SphereCollider>(_radius);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(_kinematic);
        return body;
    }

    static float Y(const engine::Component& _component) { return _component.GetTransform().Position().y; }
    static float Y(const engine::SceneObject& _object) { return _object.GetTransform().Position().y; }
};

}  // namespace enginetest
