// The dough station: bench, tray with discs and rings, the piping bag, and the press area's screen.
#include "content/dough_station.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/pastel_paint.h"
#include "content/picture_painter.h"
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
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cooking/dough.h"
#include "game/cooking/piping.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_dough_ui.h"

namespace content
{
namespace
{

using engine::Color;
using engine::Color32;
using engine::ProceduralMeshes;
using engine::Rect;
using engine::SceneObject;
using engine::Vector3;
using MaterialPtr = StationModels::MaterialPtr;

// The position is local to the parent, so pieces under the station's root move and turn with it.
SceneObject& Node(engine::Scene& _scene, SceneObject* _parent, const std::string& _name,
                  const Vector3& _position)
{
    SceneObject& node = _scene.CreateObject(_name, _parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

// Makes one drawn piece. The mesh is taken by value and moved into the renderer, while the
// material is shared, so several pieces can use the same one.
SceneObject& Mesh(engine::Scene& _scene, SceneObject& _parent, const std::string& _name,
                  std::shared_ptr<const engine::Mesh> _mesh, const MaterialPtr& _material,
                  const Vector3& _position, const Vector3& _scale)
{
    SceneObject& piece = Node(_scene, &_parent, _name, _position);
    piece.GetTransform().SetLocalScale(_scale);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

// The bench's origin is its working surface. The top is centred at -0.08 and 0.16 thick, so it
// runs from -0.16 up to 0, and the body, 1.6 high around -0.96, ends exactly at -0.16 under it. A
// change to one height needs the other centre moved as well.
void BuildBench(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr body = PastelPaint::Make("DoughBenchBody", Color(0.78f, 0.86f, 0.96f, 1.0f), 0.3f);
    const MaterialPtr top = PastelPaint::Make("DoughBenchTop", Color(0.97f, 0.95f, 0.92f, 1.0f), 0.6f);
    SceneObject& bench = Node(_scene, &_root, "Bench", Vector3::Zero());
    Mesh(_scene, bench, "Body", ProceduralMeshes::Get(ProceduralMeshes::BOX), body, {0.0f, -0.96f, 0.0f},
         {6.0f, 1.6f, 3.6f});
    // Wider and deeper than the body by 0.3, an overhang of 0.15 on each side.
    Mesh(_scene, bench, "Top", ProceduralMeshes::Get(ProceduralMeshes::BOX), top, {0.0f, -0.08f, 0.0f},
         {6.3f, 0.16f, 3.9f});
}

constexpr float BAG_SCALE = 0.65f;

// The bag's origin is the tip of its nozzle, so standing "on" a disc it pipes into the disc's middle.
std::shared_ptr<const engine::Mesh> BagMesh()
{
    // Made at the first call and then shared by every bag. The points are radius and height; the
    // profile begins and ends at radius 0, which closes the shape at both ends.
    static const std::shared_ptr<const engine::Mesh> MESH = ProceduralMeshes::Lathe("piping_bag",
                                                                                    {{0.0f, 0.3f},
                                                                                     {0.12f, 0.3f},
                                                                                     {0.12f, 0.3f},
                                                                                     {0.55f, 1.45f},
                                                                                     {0.6f, 1.65f},
                                                                                     {0.5f, 1.85f},
                                                                                     {0.2f, 2.0f},
                                                                                     {0.0f, 2.02f}},
                                                                                    32);
    return MESH;
}

std::shared_ptr<const engine::Mesh> NozzleMesh()
{
    // Also made once and shared. It starts at height 0, the tip, and ends at 0.34, a little above
    // the cloth's lower end at 0.3.
    static const std::shared_ptr<const engine::Mesh> MESH = ProceduralMeshes::Lathe(
        "piping_nozzle",
        {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.05f, 0.0f}, {0.16f, 0.34f}, {0.16f, 0.34f}, {0.0f, 0.34f}}, 24);
    return MESH;
}

// Takes the resting place in world space, which is why the holder stands at the scene's top level
// and not under the station's turned root.
engine::Transform& BuildBag(engine::Scene& _scene, const Vector3& _rest)
{
    // The holder has no offset or rotation: the bag's local place is its place in the world.
    SceneObject& holder = _scene.CreateObject("PipingBagHolder");
    SceneObject& bag = Node(_scene, &holder, DoughStation::BAG, _rest);
    // Small enough to leave the disc under it in sight.
    bag.GetTransform().SetLocalScale({BAG_SCALE, BAG_SCALE, BAG_SCALE});
    // The model's pieces are children of the bag, so they take on its scale, and the tip stays at
    // the bag's origin whatever the scale is.
    DoughStation::BuildBagModel(_scene, bag, "PipingBagCloth", Color(0.72f, 0.84f, 1.0f, 1.0f));
    return bag.GetTransform();
}

// Gives a disc its place on the tray: the lower shells come first and fill the row at
// -DOUGH_ROW_Z, the upper shells follow in the row at +DOUGH_ROW_Z. Subtracting 1 centres the row
// for three columns. Index 4 is then column 1 of the upper row, at x = 0, and shares that column
// with index 1.
Vector3 DoughSlot(int _index)
{
    const int column = _index % StationModels::MACARON_COUNT;
    const bool isTop = _index >= StationModels::MACARON_COUNT;
    return {(static_cast<float>(column) - 1.0f) * DoughStation::DOUGH_SPACING_X, 0.1f,
            isTop ? DoughStation::DOUGH_ROW_Z : -DoughStation::DOUGH_ROW_Z};
}

// Fills the tray and returns the discs in index order, all lower shells before all upper ones. The
// index decides the slot, the name and the material, so the order of the returned list has a
// meaning too.
std::vector<engine::Ref<game::Dough>> BuildTray(engine::Scene& _scene, SceneObject& _tray,
                                                const StationModels::PieceMaterials& _materials)
{
    const MaterialPtr sheet = PastelPaint::Make("DoughTray", Color(0.86f, 0.86f, 0.9f, 1.0f), 0.8f);
    const MaterialPtr paper = PastelPaint::Make("DoughTrayPaper", Color(0.8f, 0.87f, 0.95f, 1.0f), 0.1f);
    // The sheet is a little larger than the paper, 5.8 by 3.8 against 5.5 by 3.5, so a rim of 0.15
    // stays visible around it.
    Mesh(_scene, _tray, "Sheet", ProceduralMeshes::Get(ProceduralMeshes::TRAY), sheet, Vector3::Zero(),
         {5.8f, 1.5f, 3.8f});
    // Blue baking paper, so pale and dark dough and the rings all read against it.
    Mesh(_scene, _tray, "Paper", ProceduralMeshes::Get(ProceduralMeshes::BOX), paper, {0.0f, 0.09f, 0.0f},
         {5.5f, 0.01f, 3.5f});
    std::vector<engine::Ref<game::Dough>> discs;
    for (int index = 0; index < StationModels::DOUGH_COUNT; ++index)
    {
        const bool isTop = index >= StationModels::MACARON_COUNT;
        // The name is a temporary string, so the pointer is valid only until this call returns.
        const StationModels::DoughModel model =
            StationModels::BuildDough(_scene, &_tray, ("Dough" + std::to_string(index)).c_str(),
                                      isTop ? _materials.upper : _materials.lower);
        // The slots lie at y = 0.1, just above the paper, whose upper face is at 0.09 + 0.005 =
        // 0.095. At the same height the two would flicker through each other.
        model.root->GetTransform().SetLocalPosition(DoughSlot(index));
        model.root->GetTransform().SetLocalScale(
            {DoughStation::DOUGH_SCALE, DoughStation::DOUGH_SCALE, DoughStation::DOUGH_SCALE});
        // The component goes on the disc's root and gets the ring and the dough as separate Refs,
        // so it can handle each on its own.
        game::Dough& dough = model.root->AddComponent<game::Dough>();
        dough.SetGuideRing(engine::Ref<SceneObject>(model.guideRing));
        dough.SetDoughModel(engine::Ref<engine::Transform>(model.dough));
        discs.emplace_back(dough);
    }
    return discs;
}

// Used for the painter and for the registration, so the size announced for the picture is the size
// that gets painted.
constexpr int FINGER_HINT_SIZE = 192;

// A hand pointing down with its index finger, tapping: the sign for "press here".
engine::PixelImage FingerHint()
{
    using Point = PicturePainter::Point;
    constexpr Color32 OUTLINE{120, 78, 86, 255};
    constexpr Color32 SKIN{255, 236, 222, 255};
    constexpr Color32 TAP{255, 140, 170, 255};
    // In these coordinates y grows downwards: the fingertip is at y 150 and the palm's centre at y
    // 58.
    PicturePainter painter(FINGER_HINT_SIZE, FINGER_HINT_SIZE);
    // Tap marks round the fingertip.
    painter.Ring(Point(78.0f, 166.0f), 22.0f, 6.0f, TAP);
    painter.Line(Point(38.0f, 150.0f), Point(24.0f, 160.0f), 6.0f, TAP);
    painter.Line(Point(118.0f, 150.0f), Point(132.0f, 160.0f), 6.0f, TAP);
    // Outline first, then the skin a little inside it.
    painter.Line(Point(78.0f, 150.0f), Point(78.0f, 80.0f), 38.0f, OUTLINE);
    // Both outlines are painted before either skin shape. If finger and palm were each finished in
    // turn, the palm's outline would cut a dark line across the finger where they meet.
    painter.RoundedRect(Point(104.0f, 58.0f), Point(52.0f, 46.0f), 30.0f, OUTLINE);
    // Runs along the same line as its outline but 26 wide against 38, which leaves 6 of the
    // outline showing on each side.
    painter.Line(Point(78.0f, 150.0f), Point(78.0f, 80.0f), 26.0f, SKIN);
    painter.RoundedRect(Point(104.0f, 58.0f), Point(46.0f, 40.0f), 26.0f, SKIN);
    // The folded fingers.
    painter.Line(Point(104.0f, 96.0f), Point(104.0f, 76.0f), 5.0f, OUTLINE);
    painter.Line(Point(128.0f, 96.0f), Point(128.0f, 76.0f), 5.0f, OUTLINE);
    return painter.Take();
}

}  // namespace

// Builds the bag's pieces in the parent's space, with the nozzle's tip at the parent's origin, so
// moving the parent moves the point where the dough comes out. Callers choose the cloth's name and
// colour; the nozzle and the tie are the same for every bag.
void DoughStation::BuildBagModel(engine::Scene& _scene, engine::SceneObject& _parent, const char* _clothName,
                                 const engine::Color& _cloth)
{
    const MaterialPtr cloth = PastelPaint::Make(_clothName, _cloth, 0.5f);
    const MaterialPtr metal = PastelPaint::Make("PipingNozzle", Color(0.95f, 0.95f, 0.98f, 1.0f), 0.9f);
    const MaterialPtr tie = PastelPaint::Make("PipingBagTie", Color(1.0f, 0.62f, 0.72f, 1.0f), 0.3f);
    // Cloth and nozzle need no offset, because both profiles are drawn in the same coordinates. At
    // 0.3 to 0.34, where they overlap, the nozzle is the wider one and hides the cloth's lower
    // end.
    Mesh(_scene, _parent, "Body", BagMesh(), cloth, Vector3::Zero(), Vector3::One());
    Mesh(_scene, _parent, "Nozzle", NozzleMesh(), metal, Vector3::Zero(), Vector3::One());
    // Sits at 2.05, just over the cloth's top at 2.02.
    Mesh(_scene, _parent, "Tie", ProceduralMeshes::Get(ProceduralMeshes::BLOB), tie, {0.0f, 2.05f, 0.0f},
         {0.26f, 0.2f, 0.26f});
}

void DoughStation::RegisterPictures(engine::World& _world)
{
    // Painted only when the renderer first needs the pixels.
    engine::ResourceLoader::For(_world).RegisterPicture(FINGER_PICTURE, FINGER_HINT_SIZE, FINGER_HINT_SIZE,
                                                        [] { return FingerHint(); });
}

// Places the root first, then builds the pieces, and last adds the unit that is given them all.
// The tray is a child of the root and moves in local space; the bag stands outside it and moves in
// world space.
game::SqueezeDougUnit& DoughStation::Build(engine::Scene& _scene,
                                           const StationModels::PieceMaterials& _materials)
{
    // Only this completed copy is used below, not the argument.
    const StationModels::PieceMaterials materials = StationModels::Complete(_materials);
    SceneObject& root = _scene.CreateObject(UNIT);
    root.GetTransform().SetPosition(StationLayout::StationPosition(StationLayout::STATION::SQUEEZE_DOUGH));
    root.GetTransform().SetEulerAngles(StationLayout::STATION_EULER);
    BuildBench(_scene, root);
    SceneObject& tray = Node(_scene, &root, StationModels::TRAY, TRAY_START);
    std::vector<engine::Ref<game::Dough>> discs = BuildTray(_scene, tray, materials);
    // Turns the bag's rest from station space into world space. The root must already have its
    // position and rotation, or the bag would rest in the wrong place.
    const Vector3 rest = root.GetTransform().TransformPoint(BAG_REST);
    engine::Transform& bag = BuildBag(_scene, rest);

    game::SqueezeDougUnit& unit = root.AddComponent<game::SqueezeDougUnit>();
    unit.SetViewpoint(StationLayout::ViewPosition(StationLayout::STATION::SQUEEZE_DOUGH),
                      StationLayout::VIEW_EULER, StationLayout::VIEW_FIELD_OF_VIEW);
    // The rest is a world point, the same one the bag was built at, while the tray's start and end
    // below are local to the root.
    unit.SetCreamBag(engine::Ref<engine::Transform>(bag), rest);
    unit.SetTray(engine::Ref<engine::Transform>(tray.GetTransform()), TRAY_START, TRAY_END);
    // The list is moved into the unit, so discs must not be used after this line.
    unit.SetDoughList(std::move(discs));
    // Waits out of sight until the stage prepares it.
    bag.GetSceneObject().SetActive(false);
    // Hides the discs as well, since they are the tray's children. The bag is not, so it needs its
    // own call.
    tray.SetActive(false);
    return unit;
}

// Needs the finished unit, so Build has to run first.
engine::SceneObject& DoughStation::BuildScreen(engine::Scene& _scene, engine::SceneObject& _canvas,
                                               game::SqueezeDougUnit& _unit)
{
    // Registers the finger picture before the press area is built, so its name is already known by
    // then.
    RegisterPictures(_scene.GetWorld());
    SceneObject& screen = PipingPressArea::Build(
        _scene, _canvas,
        {SCREEN, Color(1.0f, 0.97f, 0.9f, 0.82f), "Let go when the dough fills its ring", true}, _unit);
    // Goes on the screen's root object, next to whatever the press area has put there.
    screen.AddComponent<game::SqueezeDoughUI>();
    return screen;
}

}  // namespace content
