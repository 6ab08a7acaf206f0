// The station models. Every piece is a plain object with a mesh child, so a unit can scale the piece
// (its ring, disc, shells, cream) without touching how the mesh sits inside it.
#include "content/station_models.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/pastel_paint.h"
#include "content/station_animations.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::SceneObject;
using engine::Vector3;
using MaterialPtr = StationModels::MaterialPtr;

MaterialPtr Paint(const std::string& _name, const Color& _color, float _gloss = 0.3f)
{
    return PastelPaint::Make(_name, _color, _gloss);
}

SceneObject& Node(engine::Scene& _scene, SceneObject* _parent, std::string _name, const Vector3& _position,
                  const Vector3& _scale = Vector3::One())
{
    SceneObject& node = _scene.CreateObject(std::move(_name), _parent);
    node.GetTransform().SetLocalPosition(_position);
    node.GetTransform().SetLocalScale(_scale);
    return node;
}

// The offset, scale and turn given here belong to the child that carries the mesh. Callers that
// want a piece to be animated or resized pass a Node as the parent and leave this object alone.
SceneObject& Mesh(engine::Scene& _scene, SceneObject& _parent, std::string _name,
                  std::shared_ptr<const engine::Mesh> _mesh, const MaterialPtr& _material,
                  const Vector3& _position, const Vector3& _scale, const Vector3& _euler = Vector3::Zero())
{
    SceneObject& piece = Node(_scene, &_parent, std::move(_name), _position, _scale);
    piece.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

SceneObject& Mesh(engine::Scene& _scene, SceneObject& _parent, std::string _name, std::string_view _mesh,
                  const MaterialPtr& _material, const Vector3& _position, const Vector3& _scale,
                  const Vector3& _euler = Vector3::Zero())
{
    return Mesh(_scene, _parent, std::move(_name), ProceduralMeshes::Get(_mesh), _material, _position, _scale,
                _euler);
}

// A guide ring: thin, so it reads as a line to fill up to, not as a piece of dough.
std::shared_ptr<const engine::Mesh> GuideRingMesh()
{
    // Built on first use and then shared. The ring is 1 across, so callers give the wanted
    // diameter as its scale: 1.6 for dough and 1.3 for cream.
    static const std::shared_ptr<const engine::Mesh> MESH =
        ProceduralMeshes::Ring("guide_ring", 0.5f, 0.025f, 64, 8);
    return MESH;
}

const MaterialPtr& GuideRingMaterial()
{
    static const MaterialPtr MATERIAL = Paint("GuideRing", Color(0.55f, 0.42f, 0.5f, 1.0f), 0.0f);
    return MATERIAL;
}

// Dough units: a disc 1.6 across at size 1.
constexpr float DOUGH_RADIUS = 0.8f;
constexpr float DOUGH_HEIGHT = 0.18f;
constexpr float DOUGH_SPACING = 2.6f;
// Macaron units.
constexpr float SHELL_RADIUS = 0.8f;
constexpr float SHELL_HEIGHT = 0.5f;
constexpr float CREAM_RADIUS = 0.65f;
constexpr float CREAM_HEIGHT = 1.0f;
// The shell mesh is 1 across and 0.3 high.
constexpr Vector3 SHELL_MESH_SCALE{SHELL_RADIUS * 2.0f, SHELL_HEIGHT / 0.3f, SHELL_RADIUS * 2.0f};

// Built downwards from the root: the top slab runs from 0 to -0.16 and the body from there to
// -1.76. So y = 0 is the working surface for everything placed on a station, and a root put at
// StationLayout::BENCH_TOP (1.76) has the bench's foot at height 0.
void BuildBench(engine::Scene& _scene, SceneObject& _root, float _width)
{
    static const MaterialPtr body = Paint("BenchBody", Color(0.78f, 0.86f, 0.96f, 1.0f));
    static const MaterialPtr top = Paint("BenchTop", Color(0.97f, 0.95f, 0.92f, 1.0f), 0.6f);
    SceneObject& bench = Node(_scene, &_root, "Bench", Vector3::Zero());
    Mesh(_scene, bench, "Body", ProceduralMeshes::BOX, body, {0.0f, -0.96f, 0.0f}, {_width, 1.6f, 3.6f});
    // Overhangs the body by 0.15 all round. With the width of 6.0 the stations here use, the slab
    // is 6.3 wide, which fits the 7.0 between stations with 0.7 to spare.
    Mesh(_scene, bench, "Top", ProceduralMeshes::BOX, top, {0.0f, -0.08f, 0.0f},
         {_width + 0.3f, 0.16f, 3.9f});
}

void BuildOven(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr body = Paint("OvenBody", Color(1.0f, 0.8f, 0.72f, 1.0f), 0.4f);
    const MaterialPtr trim = Paint("OvenTrim", Color(0.95f, 0.62f, 0.6f, 1.0f), 0.5f);
    const MaterialPtr cavity = Paint("OvenCavity", Color(0.36f, 0.27f, 0.3f, 1.0f), 0.0f);
    const MaterialPtr glass = Paint("OvenGlass", Color(0.55f, 0.5f, 0.58f, 1.0f), 0.9f);
    const MaterialPtr glow = Paint("OvenGlow", Color(1.0f, 0.78f, 0.35f, 1.0f), 0.0f);
    const MaterialPtr knob = Paint("OvenKnob", Color(1.0f, 0.98f, 0.94f, 1.0f), 0.6f);

    SceneObject& oven = Node(_scene, &_root, StationModels::OVEN, StationModels::OVEN_POSITION);
    // Walls round a cavity that opens towards the front (-z).
    Mesh(_scene, oven, "Back", ProceduralMeshes::BOX, body, {0.0f, 1.3f, 1.25f}, {4.4f, 2.6f, 0.3f});
    // The side walls reach from 1.8 to 2.2 on either side, leaving a cavity 3.6 wide; with the
    // floor ending at 0.3 and the roof starting at 2.0, the opening is 1.7 high. The door panel
    // has these same two sizes, so they have to change together.
    Mesh(_scene, oven, "Left", ProceduralMeshes::BOX, body, {-2.0f, 1.3f, -0.05f}, {0.4f, 2.6f, 2.9f});
    Mesh(_scene, oven, "Right", ProceduralMeshes::BOX, body, {2.0f, 1.3f, -0.05f}, {0.4f, 2.6f, 2.9f});
    Mesh(_scene, oven, "Floor", ProceduralMeshes::BOX, body, {0.0f, 0.15f, -0.05f}, {4.4f, 0.3f, 2.9f});
    Mesh(_scene, oven, "Roof", ProceduralMeshes::BOX, body, {0.0f, 2.3f, -0.05f}, {4.4f, 0.6f, 2.9f});
    Mesh(_scene, oven, "Inside", ProceduralMeshes::BOX, cavity, {0.0f, 1.2f, 1.05f}, {3.6f, 1.8f, 0.1f});
    Mesh(_scene, oven, "Rack", ProceduralMeshes::BOX, cavity, {0.0f, 0.35f, 0.0f}, {3.6f, 0.1f, 2.4f});
    Mesh(_scene, oven, "Band", ProceduralMeshes::BOX, trim, {0.0f, 2.35f, -1.52f}, {4.45f, 0.36f, 0.06f});
    for (int index = 0; index < 3; ++index)
    {
        const float x = -1.2f + 1.2f * static_cast<float>(index);
        Mesh(_scene, oven, "Knob" + std::to_string(index), ProceduralMeshes::CYLINDER, knob,
             {x, 2.35f, -1.58f}, {0.26f, 0.08f, 0.26f}, {90.0f, 0.0f, 0.0f});
    }
    Mesh(_scene, oven, "Chimney", ProceduralMeshes::CYLINDER, trim, {1.4f, 2.9f, 0.8f}, {0.4f, 0.6f, 0.4f});

    // The door turns about its bottom edge; open, it lies flat towards the player as a shelf for the tray.
    SceneObject& door = Node(_scene, &oven, "Door", {0.0f, 0.3f, -1.5f});
    // Built open, but the oven controller's Idle clip keys the door to 0, so it is shut once the
    // animator poses the oven.
    door.GetTransform().SetLocalEulerAngles({StationModels::OVEN_DOOR_OPEN_ANGLE, 0.0f, 0.0f});
    // Centred half its height above the pivot, so the bottom edge lies on the hinge line. Shut,
    // the panel spans from 0.3 to 2.0 and fills the opening.
    Mesh(_scene, door, "Panel", ProceduralMeshes::BOX, trim, {0.0f, 0.85f, 0.0f}, {3.6f, 1.7f, 0.12f});
    // The glow below sits 0.03 further out than this glass, so the lit box covers it instead of
    // sharing its surface. The glow is built at zero scale; the bake clip gives it its size.
    Mesh(_scene, door, "Window", ProceduralMeshes::BOX, glass, {0.0f, 0.95f, -0.07f}, {2.4f, 0.9f, 0.04f});
    Mesh(_scene, door, "Handle", ProceduralMeshes::CAPSULE, knob, {0.0f, 1.55f, -0.16f}, {0.5f, 2.6f, 0.5f},
         {0.0f, 0.0f, 90.0f});
    // Lit while baking: the window glows warm.
    Mesh(_scene, door, "Glow", ProceduralMeshes::BOX, glow, {0.0f, 0.95f, -0.1f}, Vector3::Zero());
}

void BuildOvenTray(engine::Scene& _scene, StationModels::OvenStation& _station,
                   const StationModels::PieceMaterials& _materials)
{
    const MaterialPtr metal = Paint("OvenTray", Color(0.86f, 0.86f, 0.9f, 1.0f), 0.8f);
    SceneObject& tray = Node(_scene, _station.root, StationModels::TRAY, StationModels::OVEN_TRAY_OUT);
    _station.tray = &tray;
    Mesh(_scene, tray, "Sheet", ProceduralMeshes::TRAY, metal, Vector3::Zero(), {3.4f, 1.5f, 3.0f});
    for (int index = 0; index < StationModels::DOUGH_COUNT; ++index)
    {
        // Bottom shells on the front row, top shells behind them, each column one macaron.
        const int column = index % StationModels::MACARON_COUNT;
        // With three macarons, indices 0 to 2 are bottom shells and 3 to 5 top shells: index 4
        // gives column 1, the top shell of the middle macaron.
        const bool isTop = index >= StationModels::MACARON_COUNT;
        const float scale = StationModels::OVEN_DOUGH_SCALE;
        // These offsets are in the tray's space, where the disc root's own scale does not shrink
        // them, so the spacing is multiplied by it here. Neighbours end up 2.6 times the scale
        // apart, and the rows 1.3 times the scale either side of the middle.
        const Vector3 at((static_cast<float>(column) - 1.0f) * DOUGH_SPACING * scale, 0.09f,
                         (isTop ? 0.5f : -0.5f) * DOUGH_SPACING * scale);
        const std::string name = "Dough" + std::to_string(index);
        StationModels::DoughModel dough = StationModels::BuildDough(
            _scene, &tray, name.c_str(), isTop ? _materials.upper : _materials.lower);
        dough.root->GetTransform().SetLocalPosition(at);
        dough.root->GetTransform().SetLocalScale({scale, scale, scale});
        _station.discs[static_cast<std::size_t>(index)] = dough;
    }
}

void BuildBox(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr card = Paint("BoxCard", Color(1.0f, 0.72f, 0.8f, 1.0f), 0.3f);
    const MaterialPtr inside = Paint("BoxInside", Color(1.0f, 0.95f, 0.9f, 1.0f), 0.1f);
    const MaterialPtr lace = Paint("BoxLace", Color(1.0f, 1.0f, 1.0f, 1.0f), 0.2f);
    SceneObject& box = Node(_scene, &_root, StationModels::BOX, StationModels::BOX_POSITION);
    Mesh(_scene, box, "Base", ProceduralMeshes::BOX, card, {0.0f, 0.03f, 0.0f}, {2.6f, 0.06f, 1.2f});
    // The liner's top is at 0.07, the height BoxInsideSlot rests the macarons on; raising the one
    // means raising the other.
    Mesh(_scene, box, "Liner", ProceduralMeshes::BOX, inside, {0.0f, 0.065f, 0.0f}, {2.44f, 0.01f, 1.06f});
    Mesh(_scene, box, "Front", ProceduralMeshes::BOX, card, {0.0f, 0.3f, -0.57f}, {2.6f, 0.6f, 0.06f});
    Mesh(_scene, box, "Back", ProceduralMeshes::BOX, card, {0.0f, 0.3f, 0.57f}, {2.6f, 0.6f, 0.06f});
    Mesh(_scene, box, "Left", ProceduralMeshes::BOX, card, {-1.27f, 0.3f, 0.0f}, {0.06f, 0.6f, 1.2f});
    Mesh(_scene, box, "Right", ProceduralMeshes::BOX, card, {1.27f, 0.3f, 0.0f}, {0.06f, 0.6f, 1.2f});
    Mesh(_scene, box, "Lace", ProceduralMeshes::BOX, lace, {0.0f, 0.5f, -0.61f}, {2.6f, 0.08f, 0.02f});
    // The lid turns about the back top edge.
    SceneObject& lid = Node(_scene, &box, "Lid", {0.0f, 0.6f, 0.6f});
    // An angle of 0 is shut, the pose the pack clip ends on, and the lid's pieces are laid out for
    // it: they reach forward from the hinge along -z.
    lid.GetTransform().SetLocalEulerAngles({StationModels::BOX_LID_OPEN_ANGLE, 0.0f, 0.0f});
    Mesh(_scene, lid, "Top", ProceduralMeshes::BOX, card, {0.0f, 0.04f, -0.62f}, {2.7f, 0.08f, 1.28f});
    Mesh(_scene, lid, "Rim", ProceduralMeshes::BOX, card, {0.0f, -0.08f, -1.25f}, {2.7f, 0.2f, 0.05f});
    Mesh(_scene, lid, "Label", ProceduralMeshes::DISC, lace, {0.0f, 0.085f, -0.62f}, {0.7f, 1.0f, 0.7f});
}

}  // namespace

// Fills only the slots left null, on a copy, so the caller's set is not changed and a full set
// passes through as it came. That allows repeated calls, as when a station completes its set and
// BuildMacaron does so again.
StationModels::PieceMaterials StationModels::Complete(PieceMaterials _materials)
{
    if (!_materials.lower)
    {
        _materials.lower = Paint("DoughLower", Color(1.0f, 0.76f, 0.82f, 1.0f), 0.35f);
    }
    if (!_materials.upper)
    {
        _materials.upper = Paint("DoughUpper", Color(1.0f, 0.76f, 0.82f, 1.0f), 0.35f);
    }
    if (!_materials.filling)
    {
        _materials.filling = Paint("Filling", Color(1.0f, 0.98f, 0.93f, 1.0f), 0.2f);
    }
    return _materials;
}

StationModels::DoughModel StationModels::BuildDough(engine::Scene& _scene, SceneObject* _parent,
                                                    const char* _name, const MaterialPtr& _material)
{
    DoughModel model;
    model.root = &Node(_scene, _parent, _name, Vector3::Zero());
    // Starts at zero scale, so the dough is invisible until something grows this node, while its
    // guide ring is there from the start.
    SceneObject& disc = Node(_scene, model.root, DOUGH_DISC, Vector3::Zero(), Vector3::Zero());
    // A low dome, so a small disc still reads as piped dough.
    Mesh(_scene, disc, "Mesh", ProceduralMeshes::SHELL, _material, Vector3::Zero(),
         {DOUGH_RADIUS * 2.0f, DOUGH_HEIGHT / 0.3f, DOUGH_RADIUS * 2.0f});
    // The handle is the node round the mesh, so scale 1 means a full disc, 1.6 across, and 0.5 one
    // 0.8 across. The ring's node uses the same measure, so equal scales line up.
    model.dough = &disc.GetTransform();
    model.guideRing = &Node(_scene, model.root, GUIDE_RING, {0.0f, 0.01f, 0.0f});
    Mesh(_scene, *model.guideRing, "Mesh", GuideRingMesh(), GuideRingMaterial(), Vector3::Zero(),
         {DOUGH_RADIUS * 2.0f, DOUGH_RADIUS * 2.0f, DOUGH_RADIUS * 2.0f});
    return model;
}

StationModels::MacaronModel StationModels::BuildMacaron(engine::Scene& _scene, SceneObject* _parent,
                                                        const char* _name, const PieceMaterials& _materials)
{
    const PieceMaterials materials = Complete(_materials);
    MacaronModel model;
    model.root = &Node(_scene, _parent, _name, Vector3::Zero());

    // The bottom shell is the dome turned over, its flat face up at the macaron's half height.
    SceneObject& bottom = Node(_scene, model.root, DOUGH_BOTTOM, Vector3::Zero());
    // The half turn points the dome down and its flat face up; moving it up by 0.25 then puts it
    // between -0.25 and 0.25, with the node's origin in the middle.
    Mesh(_scene, bottom, "Mesh", ProceduralMeshes::SHELL, materials.lower, {0.0f, SHELL_HEIGHT * 0.5f, 0.0f},
         SHELL_MESH_SCALE, {180.0f, 0.0f, 0.0f});
    model.doughBottom = &bottom.GetTransform();

    // The cream sits on the bottom shell; squashed to a twentieth it is the layer between the shells.
    SceneObject& filling = Node(_scene, model.root, FILLING, {0.0f, SHELL_HEIGHT * 0.5f + 0.05f, 0.0f},
                                Vector3(1.0f, 0.05f, 1.0f));
    // The blob is scaled for full cream, and the flat layer comes from the node above alone.
    // Raising that node's y scale from 0.05 towards 1 heaps the cream up without touching this
    // mesh.
    Mesh(_scene, filling, "Mesh", ProceduralMeshes::BLOB, materials.filling, Vector3::Zero(),
         {CREAM_RADIUS * 2.0f, CREAM_HEIGHT, CREAM_RADIUS * 2.0f});
    model.filling = &filling.GetTransform();

    // The top shell's origin is its middle, like the bottom shell's.
    SceneObject& top = Node(_scene, model.root, DOUGH_TOP, {0.0f, TOP_LANDING_HEIGHT + 0.1f, 0.0f});
    // Lowered by half its height, so the dome spans -0.25 to 0.25 about its node, which waits 0.1
    // above the height it lands at.
    Mesh(_scene, top, "Mesh", ProceduralMeshes::SHELL, materials.upper, {0.0f, -SHELL_HEIGHT * 0.5f, 0.0f},
         SHELL_MESH_SCALE);
    model.doughTop = &top.GetTransform();

    SceneObject& ring = Node(_scene, model.root, GUIDE_RING, {0.0f, SHELL_HEIGHT * 0.5f + 0.01f, 0.0f});
    Mesh(_scene, ring, "Mesh", GuideRingMesh(), GuideRingMaterial(), Vector3::Zero(),
         {CREAM_RADIUS * 2.0f, CREAM_RADIUS * 2.0f, CREAM_RADIUS * 2.0f});
    // Starts switched off, unlike the ring of a dough disc, so code that wants the cream's guide
    // has to activate it.
    ring.SetActive(false);
    model.guideRing = &ring.GetTransform();
    return model;
}

StationModels::OvenStation StationModels::BuildOvenStation(engine::Scene& _scene, SceneObject* _parent,
                                                           const PieceMaterials& _materials)
{
    // Completed before the tray is built, since BuildOvenTray hands the materials straight to
    // BuildDough, which does not fill in missing ones.
    const PieceMaterials materials = Complete(_materials);
    OvenStation station;
    station.root = &Node(_scene, _parent, "OvenStation", Vector3::Zero());
    BuildBench(_scene, *station.root, 6.0f);
    BuildOven(_scene, *station.root);
    station.oven = station.root->Find(OVEN);
    BuildOvenTray(_scene, station, materials);
    // The animator goes on the root because the clips' paths start at the root's children. A piece
    // that is renamed or moved under another parent no longer matches its track.
    station.root->AddComponent<engine::Animator>().SetController(StationAnimations::MakeOvenController());
    return station;
}

// Indices 0, 1 and 2 give x = -0.72, 0 and 0.72 about the tray's middle. The rest height is
// multiplied by the macaron's scale, because the macaron shrinks about its own origin, not its
// underside.
engine::Vector3 StationModels::BoxTraySlot(int _index)
{
    return {(static_cast<float>(_index) - 1.0f) * 0.72f, 0.09f + MACARON_REST_HEIGHT * BOX_MACARON_SCALE,
            0.0f};
}

engine::Vector3 StationModels::BoxInsideSlot(int _index)
{
    // The pack clip moves the macarons as children of the tray, so the box's place is turned into
    // tray space. Plain subtraction is enough because both hang from the same root, unturned, and
    // the tray is at scale 1 while packing. A rotated tray would need a full transform.
    const Vector3 fromTray = BOX_POSITION - BOX_TRAY_POSITION;
    return fromTray + Vector3((static_cast<float>(_index) - 1.0f) * 0.78f,
                              0.07f + MACARON_REST_HEIGHT * BOX_MACARON_SCALE, 0.0f);
}

StationModels::BoxStation StationModels::BuildBoxStation(engine::Scene& _scene, SceneObject* _parent,
                                                         const PieceMaterials& _materials)
{
    const PieceMaterials materials = Complete(_materials);
    BoxStation station;
    station.root = &Node(_scene, _parent, "BoxStation", Vector3::Zero());
    BuildBench(_scene, *station.root, 6.0f);

    const MaterialPtr wood = Paint("BoxTray", Color(0.98f, 0.88f, 0.7f, 1.0f), 0.3f);
    SceneObject& tray = Node(_scene, station.root, TRAY, BOX_TRAY_POSITION);
    Mesh(_scene, tray, "Sheet", ProceduralMeshes::TRAY, wood, Vector3::Zero(), {2.3f, 1.5f, 1.3f / 0.7f});
    station.tray = &tray;
    for (int index = 0; index < MACARON_COUNT; ++index)
    {
        const std::string name = "Macaron" + std::to_string(index);
        MacaronModel macaron = BuildMacaron(_scene, &tray, name.c_str(), materials);
        macaron.root->GetTransform().SetLocalPosition(BoxTraySlot(index));
        macaron.root->GetTransform().SetLocalScale({BOX_MACARON_SCALE, BOX_MACARON_SCALE, BOX_MACARON_SCALE});
        station.macarons[static_cast<std::size_t>(index)] = macaron;
    }
    BuildBox(_scene, *station.root);
    station.box = station.root->Find(BOX);
    // This controller's Idle state has no clip, so tray and box stay as built until the unit hides
    // them or the Created clip poses them.
    station.root->AddComponent<engine::Animator>().SetController(StationAnimations::MakeBoxController());
    return station;
}

// Adds no animator, unlike the two station builders: the counter's controller belongs on
// _counterUnit, and its clips find the plate as a child of that object.
StationModels::CounterPlate StationModels::BuildCounterPlate(engine::Scene& _scene, SceneObject& _counterUnit,
                                                             const PieceMaterials& _materials)
{
    const PieceMaterials materials = Complete(_materials);
    const MaterialPtr china = Paint("Plate", Color(1.0f, 1.0f, 1.0f, 1.0f), 0.7f);
    const MaterialPtr rim = Paint("PlateRim", Color(0.7f, 0.84f, 0.96f, 1.0f), 0.6f);
    CounterPlate plate;
    // Hidden until the delivery shows it.
    plate.plate = &Node(_scene, &_counterUnit, PLATE, PLATE_START, Vector3::Zero());
    Mesh(_scene, *plate.plate, "Dish", ProceduralMeshes::CYLINDER, china, {0.0f, 0.03f, 0.0f},
         {2.0f, 0.06f, 0.9f});
    // The rim is wider but lower than the dish, with tops at 0.04 and 0.06, so it shows as a
    // coloured edge round the dish and not through it.
    Mesh(_scene, *plate.plate, "Rim", ProceduralMeshes::CYLINDER, rim, {0.0f, 0.02f, 0.0f},
         {2.1f, 0.04f, 0.98f});
    for (int index = 0; index < MACARON_COUNT; ++index)
    {
        const std::string name = "Macaron" + std::to_string(index);
        MacaronModel macaron = BuildMacaron(_scene, plate.plate, name.c_str(), materials);
        // The 0.06 is the dish's top. As children of the plate the macarons hide, slide and shrink
        // with it, so the delivery clip needs no tracks for them.
        macaron.root->GetTransform().SetLocalPosition({(static_cast<float>(index) - 1.0f) * 0.56f,
                                                       0.06f + MACARON_REST_HEIGHT * PLATE_MACARON_SCALE,
                                                       0.0f});
        macaron.root->GetTransform().SetLocalScale(
            {PLATE_MACARON_SCALE, PLATE_MACARON_SCALE, PLATE_MACARON_SCALE});
        plate.macarons[static_cast<std::size_t>(index)] = macaron;
    }
    return plate;
}

}  // namespace content
