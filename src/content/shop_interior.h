// ShopInterior: the room of the main scene: floor, the back wall the customers walk along (window,
// shelves, an awning), the order counter with its till and a macaron display, and the key light.
// The customers stand on the floor (y = 0) behind the counter, seen across it from the order viewpoint.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine
{
class Scene;
class SceneObject;
}  // namespace engine

namespace content
{

class ShopInterior
{
public:
    // The counter's centre on the floor, its size, and the line the customers walk along.
    static constexpr engine::Vector3 COUNTER_POSITION{0.0f, 0.0f, 3.8f};
    static constexpr engine::Vector3 COUNTER_SIZE{12.0f, 1.6f, 1.6f};
    static constexpr float CUSTOMER_LINE_Z = 6.0f;
    static constexpr float BACK_WALL_Z = 10.0f;

    static constexpr engine::Color WALL_COLOR{1.0f, 0.95f, 0.9f, 1.0f};
    static constexpr engine::Color COUNTER_COLOR{0.98f, 0.74f, 0.8f, 1.0f};

    // Builds everything under one "Shop" root and returns it.
    static engine::SceneObject& Build(engine::Scene& _scene);
};

}  // namespace content
