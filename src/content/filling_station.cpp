// The cream station: bench, tray with three macarons and their rings, the cream bag, and the press
// area's screen.
#include "content/filling_station.h"

#include <memory>
#include <string>
#include <vector>

#include "content/dough_station.h"
#include "content/pastel_paint.h"
#include "content/piping_press_area.h"
#include "content/shop_screens.h"
#include "content/station_layout.h"
#include "content/ui_layout.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cooking/macaron.h"
#include "game/cooking/piping.h"
#include "game/cooking/squeeze_filling_ui.h"
#include "game/cooking/squeeze_flling_unit.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::Rect;
using engine::SceneObject;
using engine::Vector3;
using MaterialPtr = StationModels::MaterialPtr;

constexpr float BAG_SCALE = 0.65f;
// The cream's middle stands this high over a macaron's origin, at the macaron's own scale.
constexpr float CREAM_BASE = 0.3f;
// The cream dollop's top over its middle per size.
constexpr float CREAM_TOP_PER_SIZE = 0.5f;
// Keeps the nozzle a hair clear of the cream.
constexpr float NOZZLE_CLEARANCE = 0.03f;

SceneObject& Node(engine::Scene& _scene, SceneObject* _parent, const std::string& _name,
                  const Vector3& _position)
{
    SceneObject& node = _scene.CreateObject(_name, _parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

void Mesh(engine::Scene& _scene, SceneObject& _parent, const std::string& _name, std::string_view _mesh,
          const MaterialPtr& _material, const Vector3& _position, const Vector3& _scale)
{
    SceneObject& piece = Node(_scene, &_parent, _name, _position);
    piece.GetTransform().SetLocalScale(_scale);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    renderer.SetSharedMaterial(_material);
}

void BuildBench(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr body = PastelPaint::Make("CreamBenchBody", Color(0.98f, 0.84f, 0.88f, 1.0f), 0.3f);
    const MaterialPtr top = PastelPaint::Make("CreamBenchTop", Color(0.97f, 0.95f, 0.92f, 1.0f), 0.6f);
    SceneObject& bench = Node(_scene, &_root, "Bench", Vector3::Zero());
    Mesh(_scene, bench, "Body", ProceduralMeshes::BOX, body, {0.0f, -0.96f, 0.0f}, {6.0f, 1.6f, 3.6f});
    Mesh(_scene, bench, "Top", ProceduralMeshes::BOX, top, {0.0f, -0.08f, 0.0f}, {6.3f, 0.16f, 3.9f});
}

// Mint paper under the macarons, so white cream, pale shells and the rings all read against it.
std::vector<engine::Ref<game::Macaron>> BuildTray(engine::Scene& _scene, SceneObject& _tray,
                                                  const StationModels::PieceMaterials& _materials)
{
    const MaterialPtr sheet = PastelPaint::Make("CreamTray", Color(0.86f, 0.86f, 0.9f, 1.0f), 0.8f);
    const MaterialPtr paper = PastelPaint::Make("CreamTrayPaper", Color(0.78f, 0.92f, 0.86f, 1.0f), 0.1f);
    Mesh(_scene, _tray, "Sheet", ProceduralMeshes::TRAY, sheet, Vector3::Zero(), {5.8f, 1.5f, 3.4f});
    Mesh(_scene, _tray, "Paper", ProceduralMeshes::BOX, paper, {0.0f, 0.09f, 0.0f}, {5.5f, 0.01f, 3.1f});
    std::vector<engine::Ref<game::Macaron>> macarons;
    for (int index = 0; index < StationModels::MACARON_COUNT; ++index)
    {
        const StationModels::MacaronModel model = StationModels::BuildMacaron(
            _scene, &_tray, ("Macaron" + std::to_string(index)).c_str(), _materials);
        engine::Transform& place = model.root->GetTransform();
        place.SetLocalPosition(
            {(static_cast<float>(index) - 1.0f) * FillingStation::MACARON_SPACING_X,
             FillingStation::TRAY_TOP + StationModels::MACARON_REST_HEIGHT * FillingStation::MACARON_SCALE,
             FillingStation::MACARON_Z});
        place.SetLocalEulerAngles({0.0f, FillingStation::MACARON_YAW, 0.0f});
        place.SetLocalScale(
            {FillingStation::MACARON_SCALE, FillingStation::MACARON_SCALE, FillingStation::MACARON_SCALE});
        game::Macaron& macaron = model.root->AddComponent<game::Macaron>();
        macaron.SetParts(engine::Ref<engine::Transform>(model.guideRing),
                         engine::Ref<engine::Transform>(model.filling),
                         engine::Ref<engine::Transform>(model.doughTop),
                         engine::Ref<engine::Transform>(model.doughBottom));
        macarons.emplace_back(macaron);
    }
    return macarons;
}

}  // namespace

float FillingStation::BagModelLift()
{
    // The cream's top at size s stands at scale x (base + s x top-per-size) over the macaron; the bag
    // rises by a quarter of s. At this scale the two rise together, so the nozzle stays on the cream.
    const float macaronY =
        StationLayout::BENCH_TOP + TRAY_TOP + StationModels::MACARON_REST_HEIGHT * MACARON_SCALE;
    return macaronY + MACARON_SCALE * CREAM_BASE + NOZZLE_CLEARANCE - game::SqueezeFllingUnit::BAG_HEIGHT;
}

game::SqueezeFllingUnit& FillingStation::Build(engine::Scene& _scene,
                                               const StationModels::PieceMaterials& _materials)
{
    static_assert(MACARON_SCALE * CREAM_TOP_PER_SIZE == game::SqueezeFllingUnit::BAG_RISE_PER_SECOND,
                  "the nozzle rises with the cream");
    const StationModels::PieceMaterials materials = StationModels::Complete(_materials);
    SceneObject& root = _scene.CreateObject(UNIT);
    root.GetTransform().SetPosition(StationLayout::StationPosition(StationLayout::STATION::SQUEEZE_FILLING));
    root.GetTransform().SetEulerAngles(StationLayout::STATION_EULER);
    BuildBench(_scene, root);
    SceneObject& tray = Node(_scene, &root, StationModels::TRAY, TRAY_START);
    std::vector<engine::Ref<game::Macaron>> macarons = BuildTray(_scene, tray, materials);

    // The holder has no offset or rotation: the bag's local places are its places in the world.
    SceneObject& holder = _scene.CreateObject("CreamBagHolder");
    const Vector3 lift(0.0f, BagModelLift(), 0.0f);
    const Vector3 rest = root.GetTransform().TransformPoint(NOZZLE_REST) - lift;
    const Vector3 away = root.GetTransform().TransformPoint(NOZZLE_AWAY) - lift;
    SceneObject& bag = Node(_scene, &holder, BAG, rest);
    SceneObject& model = Node(_scene, &bag, "Model", lift);
    // Small enough to leave the macaron under it in sight.
    model.GetTransform().SetLocalScale({BAG_SCALE, BAG_SCALE, BAG_SCALE});
    DoughStation::BuildBagModel(_scene, model, "CreamBagCloth", Color(1.0f, 0.8f, 0.86f, 1.0f));

    game::SqueezeFllingUnit& unit = root.AddComponent<game::SqueezeFllingUnit>();
    unit.SetViewpoint(StationLayout::ViewPosition(StationLayout::STATION::SQUEEZE_FILLING),
                      StationLayout::VIEW_EULER, StationLayout::VIEW_FIELD_OF_VIEW);
    unit.SetCreamBag(engine::Ref<engine::Transform>(bag.GetTransform()), rest, away);
    unit.SetTray(engine::Ref<engine::Transform>(tray.GetTransform()), TRAY_START, TRAY_END);
    unit.SetMacaronList(std::move(macarons));
    // Waits out of sight until the stage prepares it.
    bag.SetActive(false);
    tray.SetActive(false);
    return unit;
}

engine::SceneObject& FillingStation::BuildScreen(engine::Scene& _scene, engine::SceneObject& _canvas,
                                                 game::SqueezeFllingUnit& _unit)
{
    DoughStation::RegisterPictures(_scene.GetWorld());
    // Every macaron is asked for on the right, so there is no hint on the left.
    SceneObject& screen = PipingPressArea::Build(
        _scene, _canvas,
        {SCREEN, Color(1.0f, 0.95f, 0.96f, 0.82f), "Let go when the cream fills its ring", false}, _unit);
    screen.AddComponent<game::SqueezeFillingUI>();
    return screen;
}

}  // namespace content
