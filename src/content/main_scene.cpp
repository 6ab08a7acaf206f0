// The main scene's objects. Creation order is the order behaviours tick in within a frame.
#include "content/main_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/customer_animations.h"
#include "content/customer_models.h"
#include "content/screen_pictures.h"
#include "content/shop_decorations.h"
#include "content/shop_interior.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/order_unit.h"
#include "game/customers/human_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/table_data_manager.h"

namespace content
{
namespace
{

engine::Camera& BuildCamera(engine::Scene& _scene)
{
    engine::SceneObject& cameraObject = _scene.CreateObject("Main Camera");
    cameraObject.SetTag(std::string(engine::Camera::MAIN_CAMERA_TAG));
    cameraObject.GetTransform().SetPosition(MainScene::ORDER_CAMERA_POSITION);
    cameraObject.GetTransform().SetEulerAngles(MainScene::ORDER_CAMERA_EULER);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearColor(MainScene::CLEAR_COLOR);
    camera.SetFieldOfView(MainScene::ORDER_FIELD_OF_VIEW);
    return camera;
}

game::HumanManager& BuildCustomers(engine::Scene& _scene, game::TableDataManager& _tables)
{
    const CustomerAnimations::ControllerPtr controller = CustomerAnimations::MakeDefaultController();

    // Templates wait inactive; only their clones enter the shop.
    engine::SceneObject& holder = _scene.CreateObject(MainScene::CUSTOMER_TEMPLATES);
    holder.SetActive(false);
    std::vector<engine::Ref<engine::SceneObject>> customers;
    for (const CustomerLook& look : CustomerModels::CustomerLooks())
    {
        customers.emplace_back(&CustomerModels::MakeTemplate(_scene, holder, look, controller));
    }
    std::vector<engine::Ref<engine::SceneObject>> partners;
    for (const CustomerLook& look : CustomerModels::PartnerLooks())
    {
        partners.emplace_back(&CustomerModels::MakeTemplate(_scene, holder, look, controller));
    }
    _tables.SetHumanList(std::move(customers));
    _tables.SetRepaymentEventHumanBaseList(std::move(partners));

    engine::SceneObject& managerObject = _scene.CreateObject(MainScene::HUMAN_MANAGER);
    managerObject.GetTransform().SetPosition(MainScene::HUMAN_MANAGER_POSITION);
    game::HumanManager& manager = managerObject.AddComponent<game::HumanManager>();
    manager.SetDefaultAnimatorController(controller);
    const auto reactions = CustomerAnimations::MakeReactionControllers();
    manager.SetResultAnimatorControllerList({reactions.begin(), reactions.end()});
    return manager;
}

}  // namespace

void MainScene::Register(engine::World& _world, const game::AuthoredData& _data)
{
    _world.RegisterScene(game::StringDefine::SCENE_NAME_MAIN,
                         [_data](engine::Scene& _scene) { Build(_scene, _data); });
}

void MainScene::Build(engine::Scene& _scene, const game::AuthoredData& _data)
{
    ShopInterior::Build(_scene);
    engine::Camera& camera = BuildCamera(_scene);

    // The order counter's station; the other stations join the unit list in their order.
    game::OrderUnit& orderUnit = _scene.CreateObject("OrderUnit").AddComponent<game::OrderUnit>();
    orderUnit.SetViewpoint(ORDER_CAMERA_POSITION, ORDER_CAMERA_EULER, ORDER_FIELD_OF_VIEW);

    game::TableDataManager& tables =
        _scene.CreateObject("TableDataManager").AddComponent<game::TableDataManager>();
    tables.SetRecipeList(_data.Recipes);
    game::AcquiredDataManager& acquired =
        _scene.CreateObject("AcquiredDataManager").AddComponent<game::AcquiredDataManager>();
    // The upgrade pictures are drawn in code; the decorations show what the play count owns.
    ScreenPictures::Register(_scene.GetWorld());
    game::UpgradeTable upgrades = _data.Upgrades;
    ScreenPictures::ResolveUpgradeImages(_scene.GetWorld(), upgrades);
    acquired.SetUpgradeTable(std::move(upgrades));
    acquired.SetUpgradeItemList(ShopDecorations::Build(_scene));
    BuildCustomers(_scene, tables);

    _scene.CreateObject("GameStateManager").AddComponent<game::GameStateManager>();
    game::StageManager& stage = _scene.CreateObject("StageManager").AddComponent<game::StageManager>();
    stage.SetMainCamera(engine::Ref<engine::Camera>(camera));
    stage.SetUnitList({engine::Ref<game::BaseUnit>(&orderUnit)});
    stage.SetMaterials(std::make_shared<engine::Material>("DoughUpper"),
                       std::make_shared<engine::Material>("DoughLower"),
                       std::make_shared<engine::Material>("Filling"));
}

}  // namespace content
