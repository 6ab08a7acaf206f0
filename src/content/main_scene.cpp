// The main scene's objects. Creation order is the order behaviours tick in within a frame.
#include "content/main_scene.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "content/chat_pictures.h"
#include "content/color_screen.h"
#include "content/color_station.h"
#include "content/customer_animations.h"
#include "content/customer_models.h"
#include "content/debug_panel.h"
#include "content/dough_station.h"
#include "content/filling_station.h"
#include "content/fruit_station.h"
#include "content/repayment_event.h"
#include "content/repayment_screen.h"
#include "content/screen_pictures.h"
#include "content/shop_decorations.h"
#include "content/shop_interior.h"
#include "content/shop_screens.h"
#include "content/station_animations.h"
#include "content/station_layout.h"
#include "content/station_models.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/box_macaron_unit.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/dough.h"
#include "game/cooking/macaron.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/order_unit.h"
#include "game/cooking/oven_in_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/customers/human_manager.h"
#include "game/flow/game_state_manager.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/repayment_ui.h"
#include "game/progress/table_data_manager.h"

namespace content
{
namespace
{

// Starts the camera in the order counter's pose, from the same constants BuildOrderUnit gives its
// unit as viewpoint, so the scene opens on that unit's view. The reference is returned because the
// fruit station and the stage manager are both wired to this camera.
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

// Makes the customer and partner templates, hands them to the tables as two separate lists, then
// sets up the manager. The tables component must exist before this is called.
game::HumanManager& BuildCustomers(engine::Scene& _scene, game::TableDataManager& _tables)
{
    // One controller serves the templates of both lists and is also the manager's default.
    const CustomerAnimations::ControllerPtr controller = CustomerAnimations::MakeDefaultController();

    // Templates wait inactive; only their clones enter the shop.
    engine::SceneObject& holder = _scene.CreateObject(MainScene::CUSTOMER_TEMPLATES);
    // Switched off before the first template is made under it, so no template is active in the
    // scene even for a moment.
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
    // The lists hold references only, the templates themselves stay under the holder. Both local
    // vectors are given up here and must not be read afterwards.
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

// Turns a bare model into a game piece by adding the component to its root and wiring its parts.
// The four arguments of SetParts have the same type, so a swapped pair still compiles: guide ring,
// filling, top dough, bottom dough.
engine::Ref<game::Macaron> MakeMacaron(const StationModels::MacaronModel& _model)
{
    game::Macaron& macaron = _model.root->AddComponent<game::Macaron>();
    macaron.SetParts(
        engine::Ref<engine::Transform>(_model.guideRing), engine::Ref<engine::Transform>(_model.filling),
        engine::Ref<engine::Transform>(_model.doughTop), engine::Ref<engine::Transform>(_model.doughBottom));
    return engine::Ref<game::Macaron>(macaron);
}

// The size is a template parameter so that the counter plate and the box station can each pass
// their own array. The result keeps the model order.
template <std::size_t N>
std::vector<engine::Ref<game::Macaron>> MakeMacarons(
    const std::array<StationModels::MacaronModel, N>& _models)
{
    std::vector<engine::Ref<game::Macaron>> macarons;
    for (const StationModels::MacaronModel& model : _models)
    {
        macarons.push_back(MakeMacaron(model));
    }
    return macarons;
}

// The position differs by station while the rotation is shared. The counter doesn't go through
// here, it stays at the origin.
void PlaceStation(engine::SceneObject& _root, StationLayout::STATION _station)
{
    _root.GetTransform().SetPosition(StationLayout::StationPosition(_station));
    _root.GetTransform().SetEulerAngles(StationLayout::STATION_EULER);
}

// Pass the same station as to PlaceStation, otherwise the camera goes to one station's view while
// the unit stands at another. Angle and field of view are common to the stations set up here.
void SetStationViewpoint(game::BaseUnit& _unit, StationLayout::STATION _station)
{
    _unit.SetViewpoint(StationLayout::ViewPosition(_station), StationLayout::VIEW_EULER,
                       StationLayout::VIEW_FIELD_OF_VIEW);
}

// The counter: the order unit at the world origin, with the plate the delivery hands over.
game::OrderUnit& BuildOrderUnit(engine::Scene& _scene, const StationModels::PieceMaterials& _materials)
{
    engine::SceneObject& object = _scene.CreateObject("OrderUnit");
    const StationModels::CounterPlate plate = StationModels::BuildCounterPlate(_scene, object, _materials);
    // The unit takes its animator when it is created.
    object.AddComponent<engine::Animator>().SetController(StationAnimations::MakeCounterController());
    game::OrderUnit& unit = object.AddComponent<game::OrderUnit>();
    unit.SetViewpoint(MainScene::ORDER_CAMERA_POSITION, MainScene::ORDER_CAMERA_EULER,
                      MainScene::ORDER_FIELD_OF_VIEW);
    unit.SetMacaronList(MakeMacarons(plate.macarons));
    return unit;
}

// The model builder creates the root, so it is renamed here to the unit's name, then placed, and
// only then given its unit. The discs are wired one by one and handed over in model order.
game::OvenInUnit& BuildOvenUnit(engine::Scene& _scene, const StationModels::PieceMaterials& _materials)
{
    const StationModels::OvenStation station = StationModels::BuildOvenStation(_scene, nullptr, _materials);
    station.root->SetName("OvenInUnit");
    PlaceStation(*station.root, StationLayout::STATION::OVEN_IN);
    game::OvenInUnit& unit = station.root->AddComponent<game::OvenInUnit>();
    SetStationViewpoint(unit, StationLayout::STATION::OVEN_IN);
    std::vector<engine::Ref<game::Dough>> discs;
    for (const StationModels::DoughModel& model : station.discs)
    {
        game::Dough& dough = model.root->AddComponent<game::Dough>();
        dough.SetGuideRing(engine::Ref<engine::SceneObject>(model.guideRing));
        dough.SetDoughModel(engine::Ref<engine::Transform>(model.dough));
        discs.emplace_back(dough);
    }
    unit.SetDoughList(std::move(discs));
    return unit;
}

game::BoxMacaronUnit& BuildBoxUnit(engine::Scene& _scene, const StationModels::PieceMaterials& _materials)
{
    const StationModels::BoxStation station = StationModels::BuildBoxStation(_scene, nullptr, _materials);
    station.root->SetName("BoxMacaronUnit");
    PlaceStation(*station.root, StationLayout::STATION::BOX_MACARON);
    game::BoxMacaronUnit& unit = station.root->AddComponent<game::BoxMacaronUnit>();
    SetStationViewpoint(unit, StationLayout::STATION::BOX_MACARON);
    unit.SetMacaronList(MakeMacarons(station.macarons));
    // Both arguments are scene object references, so the compiler won't notice a swap: tray first,
    // box second.
    unit.SetTrayAndBox(engine::Ref<engine::SceneObject>(station.tray),
                       engine::Ref<engine::SceneObject>(station.box));
    return unit;
}

}  // namespace

void MainScene::Register(engine::World& _world, const game::AuthoredData& _data, bool _developerMode)
{
    // Data and flag are copied into the builder, which may run long after the caller's objects are
    // gone. Build takes the data as const, so a later load starts from the same values.
    _world.RegisterScene(game::StringDefine::SCENE_NAME_MAIN, [_data, _developerMode](engine::Scene& _scene)
                         { Build(_scene, _data, _developerMode); });
}

// The order of steps matters twice: later steps use the objects made earlier, and creation order
// sets tick order. Units come before the stage manager that lists them, the tables before the
// customers that fill them, and the dough and filling units before the screens that take them.
void MainScene::Build(engine::Scene& _scene, const game::AuthoredData& _data, bool _developerMode)
{
    ShopInterior::Build(_scene);
    engine::Camera& camera = BuildCamera(_scene);

    // The dough and cream materials are shared by every piece; the stage tints them with what was mixed.
    const StationModels::PieceMaterials materials = StationModels::Complete(
        {std::make_shared<engine::Material>("DoughUpper"), std::make_shared<engine::Material>("DoughLower"),
         std::make_shared<engine::Material>("Filling")});
    game::OrderUnit& orderUnit = BuildOrderUnit(_scene, materials);
    game::MakeColorUnit& colorUnit = ColorStation::Build(_scene);
    game::SqueezeDougUnit& doughUnit = DoughStation::Build(_scene, materials);
    game::OvenInUnit& ovenUnit = BuildOvenUnit(_scene, materials);
    game::SqueezeFllingUnit& fillingUnit = FillingStation::Build(_scene, materials);
    game::BoxMacaronUnit& boxUnit = BuildBoxUnit(_scene, materials);
    // Needs the camera, so it can't move above BuildCamera. It is created after the filling and
    // box units and so ticks after them, although the stage list puts it before both: the list
    // sets the order of play, creation the order of ticks.
    game::ChooseFruitUnit& fruitUnit = FruitStation::Build(_scene, camera);

    game::TableDataManager& tables =
        _scene.CreateObject("TableDataManager").AddComponent<game::TableDataManager>();
    tables.SetRecipeList(_data.Recipes);
    game::AcquiredDataManager& acquired =
        _scene.CreateObject("AcquiredDataManager").AddComponent<game::AcquiredDataManager>();
    // The screens', the chats' and the upgrades' pictures are drawn in code; the decorations show what
    // the play count owns.
    ScreenPictures::Register(_scene.GetWorld());
    ChatPictures::Register(_scene.GetWorld(), _data.Chats);
    // A working copy, because the authored data is const and resolving the images changes the
    // table. Resolve before the move below, since the local table is given up there.
    game::UpgradeTable upgrades = _data.Upgrades;
    ScreenPictures::ResolveUpgradeImages(_scene.GetWorld(), upgrades);
    acquired.SetUpgradeTable(std::move(upgrades));
    acquired.SetUpgradeItemList(ShopDecorations::Build(_scene));
    // Runs after the tables component is created, as it stores the customer and partner lists in
    // it.
    BuildCustomers(_scene, tables);

    _scene.CreateObject("GameStateManager").AddComponent<game::GameStateManager>();
    // Created after the units, so within a frame it ticks after them.
    game::StageManager& stage = _scene.CreateObject("StageManager").AddComponent<game::StageManager>();
    stage.SetMainCamera(engine::Ref<engine::Camera>(camera));
    // The unit list in the order of the stages; the colour, dough, fruit and cream stations join it in
    // their places as they are built.
    stage.SetUnitList({engine::Ref<game::BaseUnit>(&orderUnit), engine::Ref<game::BaseUnit>(&colorUnit),
                       engine::Ref<game::BaseUnit>(&doughUnit), engine::Ref<game::BaseUnit>(&ovenUnit),
                       engine::Ref<game::BaseUnit>(&fruitUnit),

                       engine::Ref<game::BaseUnit>(&fillingUnit), engine::Ref<game::BaseUnit>(&boxUnit)});
    // These are the same materials the pieces were built with above, so a tint set by the stage
    // shows on the counter, dough, oven, filling and box pieces together. Making new ones here
    // would cut that link.
    stage.SetMaterials(materials.upper, materials.lower, materials.filling);

    // The cooking screens are built in a callback because they need the canvas, which ShopScreens
    // passes in. The two units are captured by reference; they belong to scene objects made above,
    // not to this function.
    ShopScreens::Build(_scene,
                       [&doughUnit, &fillingUnit](engine::Scene& _screens, engine::SceneObject& _canvas)
                       {
                           // The cooking stations' screens, in the order of the stations.
                           ColorScreen::Build(_screens, _canvas);
                           // The dough and filling screens are wired to their units, which is why
                           // those two are captured. The colour and fruit screens are built from
                           // the scene and canvas alone.
                           DoughStation::BuildScreen(_screens, _canvas, doughUnit);
                           FruitStation::BuildScreen(_screens, _canvas);
                           FillingStation::BuildScreen(_screens, _canvas, fillingUnit);
                           // The story's screen, and the gift the first partner's visit plays at the counter.
                           RepaymentScreen::Build(_screens, _canvas)
                               .SetRepayment100EventBase(engine::Ref<engine::SceneObject>(
                                   &RepaymentEvent::BuildTemplate(_screens)));
                       });
    // Last on the canvas: the progress editor goes over every screen.
    DebugPanel::Build(_scene, *_scene.Find(ShopScreens::CANVAS), _developerMode);
}

}  // namespace content
