// MainScene: "01_Main", where the orders are played. It holds the shop room, the main camera at the
// order counter's viewpoint, the order station, the game and stage managers, the recipe and customer
// tables with the customer templates, the progress manager and the customer manager.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/progress/authored_data.h"

namespace engine
{
class Scene;
class World;
}  // namespace engine

namespace content
{

class MainScene
{
public:
    // The order counter's viewpoint: behind the counter, looking across it at the customer.
    static constexpr engine::Vector3 ORDER_CAMERA_POSITION{0.0f, 4.6f, -4.5f};
    static constexpr engine::Vector3 ORDER_CAMERA_EULER{12.0f, 0.0f, 0.0f};
    static constexpr float ORDER_FIELD_OF_VIEW = 52.0f;
    // Customers stand 15 below their manager, so this puts their feet on the floor behind the counter.
    static constexpr engine::Vector3 HUMAN_MANAGER_POSITION{0.0f, 15.0f, 6.0f};
    static constexpr engine::Color CLEAR_COLOR{0.99f, 0.9f, 0.92f, 1.0f};

    static constexpr const char* CUSTOMER_TEMPLATES = "CustomerTemplates";
    static constexpr const char* HUMAN_MANAGER = "HumanManager";

    // Registers "01_Main"; the scene takes its recipes and upgrade table from _data. _developerMode
    // (the program's --dev) gives the order screen's debug button its progress editor.
    static void Register(engine::World& _world, const game::AuthoredData& _data, bool _developerMode = false);
    static void Build(engine::Scene& _scene, const game::AuthoredData& _data, bool _developerMode = false);
};

}  // namespace content
