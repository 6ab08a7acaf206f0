// The fruit station: fruit models and their templates, the crate, the pot with its triggers, the drag
// surface, the unit's wiring, and the station's screen.
#include "content/fruit_station.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/fruit_pictures.h"
#include "content/pastel_gradients.h"
#include "content/pastel_paint.h"
#include "content/shop_screens.h"
#include "content/station_layout.h"
#include "content/ui_layout.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cooking/choose_fruit_ui.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/fruit.h"
#include "game/cooking/order_material_count.h"
#include "game/foundation/fruit_type.h"
#include "game/foundation/layer_define.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::SceneObject;
using engine::Vector3;
using game::FRUIT_TYPE;
using game::LayerDefine;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Puts together the fruit station: Build makes the part in the world and BuildScreen the part on
// the canvas. BuildBox registers a template per fruit type, each running BuildFruit, sets one
// fruit of each in the crate and collects their Fruit components, which Build moves into the unit
// along with the camera and the pot. BuildScreen registers the pictures before loading them, then
// gives the UI component its timer bar, sprites, finger and counter rows. These names are indexed
// by the fruit type's value, like FruitPictures::ICON, so both lists and the enum keep one order.
constexpr std::array<const char*, 6> FRUIT_NAMES = {"Apricot", "Cherry", "Choco",
                                                    "Lemon",   "Orange", "Strawberry"};

// The position is local to the parent, so parts are laid out in the station's own space and the
// root's place and turn carry them along.
SceneObject& Node(engine::Scene& _scene, SceneObject* _parent, std::string _name, const Vector3& _position)
{
    SceneObject& node = _scene.CreateObject(std::move(_name), _parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

// Takes a ready mesh, which the strawberry needs; the overload below looks one up by name and ends
// here. Pieces given the same paint share one material.
SceneObject& Piece(engine::Scene& _scene, SceneObject& _parent, std::string _name,
                   std::shared_ptr<const engine::Mesh> _mesh, const MaterialPtr& _material,
                   const Vector3& _position, const Vector3& _scale, const Vector3& _euler = Vector3::Zero())
{
    SceneObject& piece = Node(_scene, &_parent, std::move(_name), _position);
    piece.GetTransform().SetLocalScale(_scale);
    piece.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

SceneObject& Piece(engine::Scene& _scene, SceneObject& _parent, std::string _name, std::string_view _mesh,
                   const MaterialPtr& _material, const Vector3& _position, const Vector3& _scale,
                   const Vector3& _euler = Vector3::Zero())
{
    return Piece(_scene, _parent, std::move(_name), ProceduralMeshes::Get(_mesh), _material, _position,
                 _scale, _euler);
}

MaterialPtr Paint(const char* _name, const Color& _color, float _gloss = 0.4f)
{
    return PastelPaint::Make(_name, _color, _gloss);
}

// ---- fruit ---------------------------------------------------------------------------------------

struct FruitPaints
{
    MaterialPtr strawberry = Paint("FruitStrawberry", Color(0.92f, 0.16f, 0.26f, 1.0f), 0.6f);
    MaterialPtr seed = Paint("FruitSeed", Color(1.0f, 0.9f, 0.45f, 1.0f), 0.2f);
    MaterialPtr leaf = Paint("FruitLeaf", Color(0.34f, 0.7f, 0.32f, 1.0f), 0.3f);
    MaterialPtr stem = Paint("FruitStem", Color(0.47f, 0.34f, 0.2f, 1.0f), 0.1f);
    MaterialPtr cherry = Paint("FruitCherry", Color(0.62f, 0.04f, 0.16f, 1.0f), 0.8f);
    MaterialPtr apricot = Paint("FruitApricot", Color(1.0f, 0.76f, 0.43f, 1.0f), 0.3f);
    MaterialPtr blush = Paint("FruitBlush", Color(0.98f, 0.55f, 0.4f, 1.0f), 0.3f);
    MaterialPtr orange = Paint("FruitOrange", Color(1.0f, 0.5f, 0.04f, 1.0f), 0.5f);
    MaterialPtr lemon = Paint("FruitLemon", Color(1.0f, 0.88f, 0.18f, 1.0f), 0.5f);
    MaterialPtr choco = Paint("FruitChoco", Color(0.36f, 0.2f, 0.12f, 1.0f), 0.5f);
    MaterialPtr chocoTop = Paint("FruitChocoTop", Color(0.5f, 0.3f, 0.19f, 1.0f), 0.5f);
};

const FruitPaints& Paints()
{
    // Built at the first call rather than at program start, and kept until the program ends, so
    // later fruits reuse the same materials whichever scene they are built in.
    static const FruitPaints PAINTS;
    return PAINTS;
}

// A rounded cone with its tip down: the strawberry's body.
std::shared_ptr<const engine::Mesh> StrawberryMesh()
{
    // Each pair is a radius and a height, listed from the bottom up; a radius of 0 at both ends
    // closes the body. BuildStrawberry's height scale of 0.6 puts the tip at -0.3, which matches
    // the strawberry's extent below.
    static const std::shared_ptr<const engine::Mesh> MESH = ProceduralMeshes::Lathe("fruit_strawberry",
                                                                                    {{0.0f, -0.5f},
                                                                                     {0.16f, -0.4f},
                                                                                     {0.34f, -0.12f},
                                                                                     {0.44f, 0.12f},
                                                                                     {0.4f, 0.3f},
                                                                                     {0.22f, 0.42f},
                                                                                     {0.0f, 0.44f}},
                                                                                    32);
    return MESH;
}

// How far each fruit reaches from its centre along x, y and z: its collider reaches as low as y.
Vector3 FruitExtent(FRUIT_TYPE _type)
{
    // BuildFruit takes y as the radius of the collider's sphere, so changing it moves both the
    // height a fruit lands at and the area a touch can hit. The chocolate's 0.14 gives a sphere
    // 0.28 across inside a bar 0.58 wide.
    switch (_type)
    {
        case FRUIT_TYPE::APRICOT:
            return {0.25f, 0.25f, 0.25f};
        case FRUIT_TYPE::CHERRY:
            return {0.3f, 0.3f, 0.24f};
        case FRUIT_TYPE::CHOCO:
            return {0.3f, 0.14f, 0.22f};
        case FRUIT_TYPE::LEMON:
            return {0.38f, 0.22f, 0.22f};
        case FRUIT_TYPE::ORANGE:
            return {0.29f, 0.29f, 0.29f};
        case FRUIT_TYPE::STRAWBERRY:
        case FRUIT_TYPE::TYPE_MAX_COUNT:
            break;
    }
    // Reached by the strawberry, the count value and a number outside the enum, so the function
    // returns an extent for whatever it is given.
    return {0.28f, 0.3f, 0.28f};
}

void BuildStrawberry(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Body", StrawberryMesh(), paint.strawberry, Vector3::Zero(),
          Vector3(0.62f, 0.6f, 0.62f));
    constexpr int SEEDS = 10;
    for (int i = 0; i < SEEDS; ++i)
    {
        // Even seeds form an upper ring and odd ones a lower, narrower ring turned 0.3 radians
        // further, so the seeds zigzag. Seed 1 stands at 0.628 + 0.3 = 0.928 radians, height -0.1;
        // seed 2 at 1.257 radians, height 0.04.
        const float angle = 6.2831853f * static_cast<float>(i) / SEEDS + (i % 2 == 0 ? 0.0f : 0.3f);
        const float height = i % 2 == 0 ? 0.04f : -0.1f;
        const float radius = i % 2 == 0 ? 0.27f : 0.22f;
        Piece(_scene, _model, "Seed", ProceduralMeshes::BLOB, paint.seed,
              Vector3(radius * std::cos(angle), height, radius * std::sin(angle)),
              Vector3(0.05f, 0.07f, 0.05f));
    }
    Piece(_scene, _model, "Cap", ProceduralMeshes::BLOB, paint.leaf, Vector3(0.0f, 0.26f, 0.0f),
          Vector3(0.42f, 0.08f, 0.42f));
    Piece(_scene, _model, "Stem", ProceduralMeshes::CYLINDER, paint.leaf, Vector3(0.0f, 0.34f, 0.0f),
          Vector3(0.05f, 0.14f, 0.05f));
}

void BuildCherry(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Left", ProceduralMeshes::BLOB, paint.cherry, Vector3(-0.14f, -0.12f, 0.0f),
          Vector3(0.34f, 0.34f, 0.34f));
    Piece(_scene, _model, "Right", ProceduralMeshes::BLOB, paint.cherry, Vector3(0.15f, -0.15f, -0.04f),
          Vector3(0.32f, 0.32f, 0.32f));
    // The stems tilt opposite ways, so they start apart in the two cherries and come together at
    // the top.
    Piece(_scene, _model, "LeftStem", ProceduralMeshes::CYLINDER, paint.stem, Vector3(-0.05f, 0.14f, 0.0f),
          Vector3(0.035f, 0.4f, 0.035f), Vector3(0.0f, 0.0f, -24.0f));
    Piece(_scene, _model, "RightStem", ProceduralMeshes::CYLINDER, paint.stem, Vector3(0.1f, 0.12f, -0.02f),
          Vector3(0.035f, 0.42f, 0.035f), Vector3(0.0f, 0.0f, 16.0f));
    Piece(_scene, _model, "Leaf", ProceduralMeshes::BLOB, paint.leaf, Vector3(0.12f, 0.3f, 0.0f),
          Vector3(0.2f, 0.05f, 0.1f), Vector3(0.0f, 0.0f, -20.0f));
}

void BuildApricot(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Body", ProceduralMeshes::BLOB, paint.apricot, Vector3::Zero(),
          Vector3(0.5f, 0.48f, 0.48f));
    // Slightly smaller than the body but pushed to the right and towards the camera: it reaches x
    // = 0.08 + 0.19 = 0.27 against the body's 0.25, so it breaks the surface as a patch on that
    // side.
    Piece(_scene, _model, "Blush", ProceduralMeshes::BLOB, paint.blush, Vector3(0.08f, -0.02f, -0.08f),
          Vector3(0.38f, 0.38f, 0.36f));
    Piece(_scene, _model, "Leaf", ProceduralMeshes::BLOB, paint.leaf, Vector3(-0.08f, 0.24f, 0.0f),
          Vector3(0.18f, 0.04f, 0.09f), Vector3(0.0f, 0.0f, 18.0f));
}

void BuildOrange(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Body", ProceduralMeshes::BLOB, paint.orange, Vector3::Zero(),
          Vector3(0.58f, 0.56f, 0.58f));
    Piece(_scene, _model, "Stem", ProceduralMeshes::CYLINDER, paint.stem, Vector3(0.0f, 0.29f, 0.0f),
          Vector3(0.04f, 0.08f, 0.04f));
    Piece(_scene, _model, "Leaf", ProceduralMeshes::BLOB, paint.leaf, Vector3(0.1f, 0.3f, -0.02f),
          Vector3(0.24f, 0.04f, 0.12f), Vector3(0.0f, 0.0f, -12.0f));
}

void BuildLemon(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Body", ProceduralMeshes::BLOB, paint.lemon, Vector3::Zero(),
          Vector3(0.66f, 0.42f, 0.42f));
    // The tips are centred just inside the body's ends at 0.33 and reach 0.32 + 0.07 = 0.39, so
    // only their outer parts show as points.
    Piece(_scene, _model, "LeftTip", ProceduralMeshes::BLOB, paint.lemon, Vector3(-0.32f, 0.0f, 0.0f),
          Vector3(0.14f, 0.12f, 0.12f));
    Piece(_scene, _model, "RightTip", ProceduralMeshes::BLOB, paint.lemon, Vector3(0.32f, 0.0f, 0.0f),
          Vector3(0.14f, 0.12f, 0.12f));
}

void BuildChoco(engine::Scene& _scene, SceneObject& _model)
{
    const FruitPaints& paint = Paints();
    Piece(_scene, _model, "Bar", ProceduralMeshes::BOX, paint.choco, Vector3(0.0f, -0.03f, 0.0f),
          Vector3(0.58f, 0.16f, 0.42f));
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 2; ++row)
        {
            // Columns stand at x = -0.19, 0 and 0.19 and the squares are 0.15 wide, leaving
            // grooves of 0.04. They run from 0.03 to 0.11 in height while the bar ends at 0.05, so
            // they are sunk a little and their faces don't coincide with its top.
            Piece(_scene, _model, "Square", ProceduralMeshes::BOX, paint.chocoTop,
                  Vector3(-0.19f + 0.19f * static_cast<float>(column), 0.07f,
                          -0.1f + 0.2f * static_cast<float>(row)),
                  Vector3(0.15f, 0.08f, 0.16f));
        }
    }
}

// One fruit: the body on the root (kinematic, no gravity until it falls), the collider on a child on the
// fruit layer, the model beside it.
SceneObject& BuildFruit(engine::Scene& _scene, FRUIT_TYPE _type)
{
    SceneObject& root = _scene.CreateObject(FruitStation::FruitName(static_cast<int>(_type)));
    root.SetLayer(LayerDefine::FRUIT);
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    SceneObject& colliderObject = Node(_scene, &root, "Collider", Vector3::Zero());
    // Layer pairs decide what collides, as set up in Build, so the object that holds the collider
    // carries the fruit layer itself and not only the root.
    colliderObject.SetLayer(LayerDefine::FRUIT);
    // A sphere as tall as the fruit: sphere against the pot's boxes is Bullet's cheap sphere-box test,
    // where a hull sitting inside a trigger needed a penetration search every step. It reaches as low,
    // so it lands and meets the pot's bottom as the hull did, and its outline stays inside the fruit's,
    // so a touch picks the fruit it aims at.
    engine::SphereCollider& collider =
        colliderObject.AddComponent<engine::SphereCollider>(FruitExtent(_type).y);
    SceneObject& model = Node(_scene, &root, "Model", Vector3::Zero());
    switch (_type)
    {
        case FRUIT_TYPE::APRICOT:
            BuildApricot(_scene, model);
            break;
        case FRUIT_TYPE::CHERRY:
            BuildCherry(_scene, model);
            break;
        case FRUIT_TYPE::CHOCO:
            BuildChoco(_scene, model);
            break;
        case FRUIT_TYPE::LEMON:
            BuildLemon(_scene, model);
            break;
        case FRUIT_TYPE::ORANGE:
            BuildOrange(_scene, model);
            break;
        case FRUIT_TYPE::STRAWBERRY:
        case FRUIT_TYPE::TYPE_MAX_COUNT:
            BuildStrawberry(_scene, model);
            break;
    }
    game::Fruit& fruit = root.AddComponent<game::Fruit>();
    fruit.SetType(_type);
    fruit.SetCollider(engine::Ref<engine::Collider>(collider));
    return root;
}

// ---- the station ---------------------------------------------------------------------------------

void BuildBench(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr body = Paint("FruitBenchBody", Color(0.78f, 0.86f, 0.96f, 1.0f), 0.3f);
    const MaterialPtr top = Paint("FruitBenchTop", Color(0.97f, 0.95f, 0.92f, 1.0f), 0.6f);
    SceneObject& bench = Node(_scene, &_root, "Bench", Vector3::Zero());
    // The body's top is at -0.96 + 0.8 = -0.16, where the 0.16 thick top begins, and that ends at
    // y = 0: heights in the station are measured from the bench's surface.
    Piece(_scene, bench, "Body", ProceduralMeshes::BOX, body, {0.0f, -0.96f, 0.0f}, {5.6f, 1.6f, 3.6f});
    Piece(_scene, bench, "Top", ProceduralMeshes::BOX, top, {0.0f, -0.08f, 0.0f}, {5.9f, 0.16f, 3.9f});
}

// The crate stands high, so its fruit sit above the pot's rim and a dragged copy clears it.
SceneObject& BuildBox(engine::Scene& _scene, SceneObject& _root,
                      std::vector<engine::Ref<game::Fruit>>& _fruits)
{
    const MaterialPtr wood = Paint("FruitCrate", Color(0.96f, 0.78f, 0.56f, 1.0f), 0.2f);
    const MaterialPtr slat = Paint("FruitCrateSlat", Color(0.88f, 0.66f, 0.45f, 1.0f), 0.2f);
    const MaterialPtr bed = Paint("FruitCrateBed", Color(0.66f, 0.86f, 0.62f, 1.0f), 0.1f);
    SceneObject& box = Node(_scene, &_root, FruitStation::BOX, FruitStation::BOX_PLACE);
    box.SetLayer(LayerDefine::FRUIT_BOX);
    Piece(_scene, box, "Body", ProceduralMeshes::BOX, wood, {0.0f, 0.45f, 0.0f}, {2.3f, 0.9f, 1.5f});
    for (int i = 0; i < 3; ++i)
    {
        // The crate's front face is at z = -0.75. The slats span -0.78 to -0.74, so they stand out
        // in front and still bite into the wood.
        Piece(_scene, box, "Slat", ProceduralMeshes::BOX, slat,
              {0.0f, 0.18f + 0.27f * static_cast<float>(i), -0.76f}, {2.32f, 0.14f, 0.04f});
    }
    Piece(_scene, box, "Bed", ProceduralMeshes::BOX, bed, {0.0f, 0.92f, 0.0f}, {2.2f, 0.06f, 1.4f});

    // Front row nearest the camera.
    constexpr std::array<FRUIT_TYPE, 6> ORDER = {FRUIT_TYPE::STRAWBERRY, FRUIT_TYPE::CHERRY,
                                                 FRUIT_TYPE::LEMON,      FRUIT_TYPE::ORANGE,
                                                 FRUIT_TYPE::APRICOT,    FRUIT_TYPE::CHOCO};
    engine::World& world = _scene.GetWorld();
    for (std::size_t i = 0; i < ORDER.size(); ++i)
    {
        const FRUIT_TYPE type = ORDER[i];
        // The type is captured by value and the scene is a parameter, so the template can build
        // again later, in another scene, without touching this function's locals.
        const auto prefab = world.RegisterPrefab(
            std::string("Fruit_") + FruitStation::FruitName(static_cast<int>(type)),
            [type](engine::Scene& _target) -> SceneObject& { return BuildFruit(_target, type); });
        SceneObject& fruit = _scene.Instantiate(prefab);
        // The parent is set before the position, because the position is meant in the crate's
        // space.
        fruit.SetParent(&box, false);
        // The first three fill the front row and the rest the back one. For i = 4, the apricot, i
        // % 3 is 1, giving x = 0 and z = 0.36. A seventh fruit would land on the fourth.
        const float x = -0.72f + 0.72f * static_cast<float>(i % 3);
        const float z = i < 3 ? -0.34f : 0.36f;
        fruit.GetTransform().SetLocalPosition(Vector3(x, FruitStation::FRUIT_HEIGHT, z));
        // The list follows the crate's order, not the enum's: entry 0 is the strawberry. A fruit's
        // type has to be read from its component, not from its index.
        _fruits.emplace_back(fruit.GetComponent<game::Fruit>());
    }
    return box;
}

// The collider sits on its own child object, which lets one parent hold several boxes on different
// layers: the pot has three. A trigger reports contact without stopping a body.
engine::BoxCollider& AddBox(engine::Scene& _scene, SceneObject& _parent, const char* _name, int _layer,
                            const Vector3& _centre, const Vector3& _size, bool _trigger)
{
    SceneObject& object = Node(_scene, &_parent, _name, _centre);
    object.SetLayer(_layer);
    engine::BoxCollider& collider = object.AddComponent<engine::BoxCollider>(_size);
    collider.SetIsTrigger(_trigger);
    return collider;
}

// The pot, with its trigger over the opening (a fruit let go in it counts), the bottom trigger (a fruit
// that reaches it sticks to the pot) and the floor under that. Nothing else in it is solid.
SceneObject& BuildPot(engine::Scene& _scene, SceneObject& _unit)
{
    const MaterialPtr body = Paint("FruitPot", Color(0.74f, 0.86f, 1.0f, 1.0f), 0.7f);
    const MaterialPtr band = Paint("FruitPotBand", Color(1.0f, 0.72f, 0.8f, 1.0f), 0.5f);
    SceneObject& pot = Node(_scene, &_unit, FruitStation::POT, game::ChooseFruitUnit::POT_START_POSITION);
    Piece(_scene, pot, "Body", ProceduralMeshes::POT, body, Vector3::Zero(), {1.8f, 1.6f, 1.8f});
    // A ring, not a filled band, so the fallen fruit shows inside.
    Piece(_scene, pot, "Band", ProceduralMeshes::RING, band, {0.0f, 0.96f, 0.0f}, {1.84f, 1.2f, 1.84f});
    // FRUIT_HEIGHT also sets the height of the crate's fruit and of the drag surface, so changing
    // it moves all three. The box is 1.3 tall, reaching 0.65 above and below that height.
    AddBox(_scene, pot, FruitStation::POT_TRIGGER, LayerDefine::POT, {0.0f, FruitStation::FRUIT_HEIGHT, 0.0f},
           {1.5f, 1.3f, 1.5f}, true);
    // Spans 0.1 to 0.7, starting where the floor ends, so a falling fruit enters it before it can
    // land. It is wider than the opening's trigger, 1.9 against 1.5, so a fruit let go at the edge
    // still meets it.
    AddBox(_scene, pot, FruitStation::BOTTOM_TRIGGER, LayerDefine::STOP_FRUIT, {0.0f, 0.4f, 0.0f},
           {1.9f, 0.6f, 1.9f}, true);
    AddBox(_scene, pot, "Floor", 0, {0.0f, -0.1f, 0.0f}, {2.4f, 0.4f, 2.4f}, false);
    return pot;
}

}  // namespace

// Callers cast the enum to int, so the count value or a stray number can arrive: -1 or 6 gives the
// plain name. Both bounds are tested before the cast to size_t, which would turn -1 into a huge
// index. The names are literals, so the pointer stays valid.
const char* FruitStation::FruitName(int _type)
{
    return _type >= 0 && _type < static_cast<int>(FRUIT_NAMES.size())
               ? FRUIT_NAMES[static_cast<std::size_t>(_type)]
               : "Fruit";
}

// Sets the layer rules, then makes the bench, crate, drag surface and pot, and wires the unit
// last, once the objects it refers to exist. The unit belongs to its scene object; the caller gets
// a reference.
game::ChooseFruitUnit& FruitStation::Build(engine::Scene& _scene, engine::Camera& _camera)
{
    engine::PhysicsWorld& physics = engine::PhysicsWorld::For(_scene.GetWorld());
    // Fruit fall through each other and through the drag surface.
    physics.SetLayerCollision(LayerDefine::FRUIT, LayerDefine::FRUIT, false);
    // The drag surface is solid rather than a trigger and lies at FRUIT_HEIGHT, above the pot's
    // bottom. With this pair left on, a fruit let go could rest on it instead of falling into the
    // pot.
    physics.SetLayerCollision(LayerDefine::FRUIT, LayerDefine::SWIPE_INPUT, false);

    SceneObject& root = _scene.CreateObject("FruitStation");
    root.GetTransform().SetPosition(StationLayout::StationPosition(StationLayout::STATION::CHOOSE_FRUIT));
    root.GetTransform().SetEulerAngles(StationLayout::STATION_EULER);
    BuildBench(_scene, root);
    std::vector<engine::Ref<game::Fruit>> fruits;
    BuildBox(_scene, root, fruits);
    // Thin and 140 across, so a pointer dragged far past the bench still has the surface under it,
    // at the fruit's height.
    AddBox(_scene, root, DRAG_SURFACE, LayerDefine::SWIPE_INPUT, {0.0f, FRUIT_HEIGHT, 0.0f},
           {140.0f, 0.02f, 140.0f}, false);

    // The unit sits where the pot's start place puts the pot on the bench.
    SceneObject& unitObject =
        Node(_scene, &root, UNIT, POT_PLACE - game::ChooseFruitUnit::POT_START_POSITION);
    // The pot is a child of the unit, offset by the same start position that was subtracted from
    // the unit's own place; the two cancel, so the pot starts exactly at POT_PLACE on the bench.
    SceneObject& pot = BuildPot(_scene, unitObject);
    game::ChooseFruitUnit& unit = unitObject.AddComponent<game::ChooseFruitUnit>();
    unit.SetViewpoint(StationLayout::ViewPosition(StationLayout::STATION::CHOOSE_FRUIT),
                      StationLayout::VIEW_EULER, StationLayout::VIEW_FIELD_OF_VIEW);
    unit.SetFruitList(std::move(fruits));
    unit.SetCamera(engine::Ref<engine::Camera>(_camera));
    unit.SetPot(engine::Ref<engine::Transform>(pot.GetTransform()));
    // Off to the right, toward the cream station.
    unit.SetPotEndTarget(game::ChooseFruitUnit::POT_START_POSITION + Vector3(4.5f, 0.0f, 0.0f));
    return unit;
}

// ---- the screen ----------------------------------------------------------------------------------

namespace
{

// Returns the rect an object already has and adds one only when it has none, so it serves new
// plain objects and panels that come with one alike.
engine::RectTransform& RectOf(SceneObject& _object)
{
    if (engine::RectTransform* rect = _object.GetComponent<engine::RectTransform>())
    {
        return *rect;
    }
    return _object.AddComponent<engine::RectTransform>();
}

// A picture that lets the pointer through to the play area under it.
engine::Image& Picture(engine::Scene& _scene, SceneObject& _parent, const std::string& _name,
                       const engine::Rect& _area, const Color& _color,
                       std::shared_ptr<const engine::Sprite> _sprite, bool _rounded = false)
{
    engine::Image& image = UiLayout::MakePanel(_scene, _parent, _name, _area, _color);
    image.SetSprite(std::move(_sprite));
    image.SetRaycastTarget(false);
    if (_rounded)
    {
        // Slicing keeps the rounded corners' shape while the middle stretches, so one sprite suits
        // both the 900 by 250 card and the thin timer bar.
        image.SetSliced(true);
        image.SetSliceScale(1.5f);
    }
    return image;
}

engine::Text& Label(engine::Scene& _scene, SceneObject& _parent, const std::string& _name,
                    const engine::Rect& _area, std::string_view _text, int _fontSize,
                    engine::TextAnchor _alignment)
{
    SceneObject& holder = _scene.CreateObject(_name + " Area", &_parent);
    UiLayout::Place(RectOf(holder), _area);
    engine::Text& text = UiLayout::MakeLabel(_scene, holder, _name, _text, _fontSize, ShopScreens::INK);
    text.SetAlignment(_alignment);
    return text;
}

}  // namespace

SceneObject& FruitStation::BuildScreen(engine::Scene& _scene, SceneObject& _canvas)
{
    using engine::Rect;
    engine::World& world = _scene.GetWorld();
    // Comes before the loads below, because the finger and the icons are asked for by the paths
    // registered here.
    FruitPictures::Register(world);
    engine::ResourceLoader& loader = engine::ResourceLoader::For(world);
    const auto rounded = engine::ProceduralSprites::GetSprite(engine::ProceduralSprites::ROUNDED);

    SceneObject& screen = _scene.CreateObject(SCREEN, &_canvas);
    UiLayout::Stretch(RectOf(screen));
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    // Starts invisible and lets input through, so the screen can be built ahead of its stage
    // without covering the game.
    group.SetAlpha(0.0f);
    group.SetBlocksInput(false);

    // The finger hint: from the box over to the pot.
    engine::Image& finger = Picture(_scene, screen, "Finger", Rect{200.0f, 960.0f, 714.0f, 340.0f},
                                    Color::White(), loader.LoadSprite(FruitPictures::FINGER));

    // The counter card: a row per ordered fruit, and the timer bar along its foot.
    engine::Image& card = Picture(_scene, screen, "Card", Rect{90.0f, 1290.0f, 900.0f, 250.0f},
                                  ShopScreens::CREAM, rounded, true);
    SceneObject& cardObject = card.GetSceneObject();
    std::vector<engine::Ref<game::OrderMaterialCount>> rows;
    for (int i = 0; i < COUNTER_ROWS; ++i)
    {
        SceneObject& row = _scene.CreateObject("Row " + std::to_string(i), &cardObject);
        // Rows start at x = 30, 320, 610 and are 270 wide, so a third ends at 880 inside the 900
        // wide card, while a fourth would start right at its edge.
        UiLayout::Place(RectOf(row), Rect{30.0f + 290.0f * static_cast<float>(i), 90.0f, 270.0f, 140.0f});
        engine::Image& icon =
            Picture(_scene, row, "Icon", Rect{0.0f, 10.0f, 120.0f, 120.0f}, Color::White(), nullptr);
        // Aligned right, ending at x = 190, while the ordered count is aligned left from 192, so
        // the two read as one figure such as 2/3 and longer numbers grow outwards.
        engine::Text& chosen = Label(_scene, row, "ChooseCount", Rect{120.0f, 0.0f, 70.0f, 140.0f}, "0", 72,
                                     engine::TextAnchor::MIDDLE_RIGHT);
        engine::Text& ordered = Label(_scene, row, "OrderCount", Rect{192.0f, 0.0f, 78.0f, 140.0f}, "/0", 52,
                                      engine::TextAnchor::MIDDLE_LEFT);
        game::OrderMaterialCount& counter = row.AddComponent<game::OrderMaterialCount>();
        counter.SetIconImage(engine::Ref<engine::Image>(icon));
        counter.SetChooseCountText(engine::Ref<engine::Text>(chosen));
        counter.SetOrderCountText(engine::Ref<engine::Text>(ordered));
        rows.emplace_back(counter);
    }
    // Shares the bar's rectangle and is made before it, so the shrinking bar uncovers it.
    Picture(_scene, cardObject, "TimerBack", Rect{30.0f, 26.0f, 840.0f, 50.0f},
            Color(0.9f, 0.82f, 0.84f, 1.0f), rounded, true);
    // Its pivot is at its left end, so it shrinks toward the left as the time runs out.
    engine::Image& bar = Picture(_scene, cardObject, "TimerBar", Rect{30.0f, 26.0f, 840.0f, 50.0f},
                                 ShopScreens::MINT, rounded, true);
    // Warm at the end that runs out last, fresh at the end that goes first.
    PastelGradients::Add(bar.GetSceneObject(), {ShopScreens::PINK, ShopScreens::BUTTER, ShopScreens::MINT},
                         game::GradientImage::AXIS::HORIZONTAL);

    game::ChooseFruitUI& ui = screen.AddComponent<game::ChooseFruitUI>();
    ui.SetTimerBarRt(engine::Ref<engine::RectTransform>(RectOf(bar.GetSceneObject())));
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    for (const char* path : FruitPictures::ICON)
    {
        // The sprites keep ICON's order, so a fruit type's value is also its index in this list.
        sprites.push_back(loader.LoadSprite(path));
    }
    ui.SetFruitSpriteList(std::move(sprites));
    ui.SetFinger(engine::Ref<SceneObject>(finger.GetSceneObject()));
    ui.SetMaterialCountList(std::move(rows));
    return screen;
}

}  // namespace content
