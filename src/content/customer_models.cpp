// The customer figures. Faces look along +z, the way a Human faces when its rotation is the identity.
#include "content/customer_models.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/customer_animations.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "game/customers/human.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::Vector3;

// Shared by every clone of one template: materials are assets, never changed per customer.
struct Palette
{
    // The skin, coat, trousers, hat and accent materials take their colours from the CustomerLook.
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Material> coat;
    std::shared_ptr<engine::Material> trousers;
    std::shared_ptr<engine::Material> hat;
    // Used for the hat's trim and for the partners' tie, so the two match.
    std::shared_ptr<engine::Material> accent;
    // The eyes, blush and shoes have the same fixed colours for every look, yet each palette holds
    // its own materials for them.
    std::shared_ptr<engine::Material> eyes;
    std::shared_ptr<engine::Material> blush;
    std::shared_ptr<engine::Material> shoes;
};

// Every figure material goes through here, so all share one glossiness and differ in colour and
// rim strength alone.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& _name, const Color& _color,
                                               float _rim = 0.3f)
{
    auto material = std::make_shared<engine::Material>(_name, _color);
    material->SetGlossiness(0.3f);
    material->SetRimStrength(_rim);
    return material;
}

// Creates eight new materials on each call. Figures share materials only when they are built from
// the same Palette, which is why MakeTemplate calls this once and keeps the result.
Palette MakePalette(const CustomerLook& _look)
{
    // The name is a plain C string, so it has to become a std::string before the space can be
    // appended.
    const std::string prefix = std::string(_look.name) + " ";
    Palette palette;
    palette.skin = MakeMaterial(prefix + "Skin", _look.skin);
    palette.coat = MakeMaterial(prefix + "Coat", _look.coat);
    palette.trousers = MakeMaterial(prefix + "Trousers", _look.trousers);
    palette.hat = MakeMaterial(prefix + "Hat", _look.hatColor);
    palette.accent = MakeMaterial(prefix + "Accent", _look.accent);
    // The eyes and blush get no rim, which keeps a bright edge off these tiny pieces.
    palette.eyes = MakeMaterial(prefix + "Eyes", Color(0.16f, 0.12f, 0.14f, 1.0f), 0.0f);
    palette.blush = MakeMaterial(prefix + "Blush", Color(1.0f, 0.6f, 0.65f, 1.0f), 0.0f);
    palette.shoes = MakeMaterial(prefix + "Shoes", Color(0.42f, 0.28f, 0.22f, 1.0f));
    return palette;
}

// Makes an empty pivot with no mesh, rotation or scale of its own. Clips turn these pivots, and
// the visible pieces hang under them.
engine::SceneObject& Node(engine::Scene& _scene, engine::SceneObject& _parent, std::string _name,
                          const Vector3& _position)
{
    engine::SceneObject& node = _scene.CreateObject(std::move(_name), &_parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

// Makes a visible piece: a Node with a scale, a rotation and a mesh. The pieces are leaves of the
// tree, so their uneven scales never stretch a child.
engine::SceneObject& Part(engine::Scene& _scene, engine::SceneObject& _parent, std::string _name,
                          std::string_view _mesh, const std::shared_ptr<engine::Material>& _material,
                          const Vector3& _position, const Vector3& _scale,
                          const Vector3& _euler = Vector3::Zero())
{
    engine::SceneObject& part = Node(_scene, _parent, std::move(_name), _position);
    part.GetTransform().SetLocalScale(_scale);
    part.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = part.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    // The material is shared rather than copied, so changing it would recolour every piece and
    // clone that uses it.
    renderer.SetSharedMaterial(_material);
    return part;
}

// Hats sit on the head pivot; the head ball's centre is 0.5 above it and its top 1.0 above it.
void BuildHat(engine::Scene& _scene, engine::SceneObject& _head, const CustomerLook& _look,
              const Palette& _palette)
{
    const auto& hat = _palette.hat;
    const auto& accent = _palette.accent;
    // There is no default case, so a new HAT_STYLE value without a case here gives a bare head.
    switch (_look.hat)
    {
        case HAT_STYLE::NONE:
            break;
        case HAT_STYLE::TOP_HAT:
            // The brim sits at 0.9, just under the top of the head ball. The crown is 0.9 tall and
            // centred at 1.35, so it spans 0.9 to 1.8 and rises straight from the brim. The band
            // is 0.02 wider than the crown, so it shows around it.
            Part(_scene, _head, "HatBrim", ProceduralMeshes::DISC, hat, {0.0f, 0.9f, 0.0f},
                 {1.3f, 1.0f, 1.3f});
            Part(_scene, _head, "HatCrown", ProceduralMeshes::CYLINDER, hat, {0.0f, 1.35f, 0.0f},
                 {0.72f, 0.9f, 0.72f});
            Part(_scene, _head, "HatBand", ProceduralMeshes::CYLINDER, accent, {0.0f, 1.0f, 0.0f},
                 {0.74f, 0.14f, 0.74f});
            break;
        case HAT_STYLE::BERET:
            // Shifted to +x and tilted down on that side, so it sits askew.
            Part(_scene, _head, "Beret", ProceduralMeshes::BLOB, hat, {0.12f, 0.95f, 0.0f},
                 {1.15f, 0.32f, 1.15f}, {0.0f, 0.0f, -12.0f});
            Part(_scene, _head, "BeretStalk", ProceduralMeshes::CYLINDER, hat, {0.1f, 1.12f, 0.0f},
                 {0.08f, 0.14f, 0.08f});
            break;
        case HAT_STYLE::CAP:
            Part(_scene, _head, "CapDome", ProceduralMeshes::SHELL, hat, {0.0f, 0.78f, 0.0f},
                 {1.06f, 1.2f, 1.06f});
            // Set forward along +z, the way the face looks.
            Part(_scene, _head, "CapVisor", ProceduralMeshes::DISC, accent, {0.0f, 0.82f, 0.42f},
                 {0.62f, 1.0f, 0.5f});
            break;
        case HAT_STYLE::STRAW_HAT:
            Part(_scene, _head, "StrawBrim", ProceduralMeshes::DISC, hat, {0.0f, 0.86f, 0.0f},
                 {2.1f, 1.0f, 2.1f});
            Part(_scene, _head, "StrawCrown", ProceduralMeshes::SHELL, hat, {0.0f, 0.86f, 0.0f},
                 {0.95f, 1.7f, 0.95f});
            Part(_scene, _head, "StrawRibbon", ProceduralMeshes::CYLINDER, accent, {0.0f, 0.93f, 0.0f},
                 {0.9f, 0.1f, 0.9f});
            break;
        case HAT_STYLE::BOBBLE_HAT:
            Part(_scene, _head, "BobbleHat", ProceduralMeshes::SHELL, hat, {0.0f, 0.76f, 0.0f},
                 {1.06f, 1.9f, 1.06f});
            Part(_scene, _head, "BobbleCuff", ProceduralMeshes::RING, hat, {0.0f, 0.8f, 0.0f},
                 {1.3f, 1.2f, 1.3f});
            Part(_scene, _head, "Bobble", ProceduralMeshes::BLOB, accent, {0.0f, 1.42f, 0.0f},
                 {0.36f, 0.36f, 0.36f});
            break;
        case HAT_STYLE::HAIR_BOW:
            // The two loops mirror each other in x and in tilt, and the knot covers the gap
            // between them.
            Part(_scene, _head, "BowLeft", ProceduralMeshes::BLOB, hat, {-0.22f, 1.0f, 0.05f},
                 {0.36f, 0.26f, 0.18f}, {0.0f, 0.0f, 20.0f});
            Part(_scene, _head, "BowRight", ProceduralMeshes::BLOB, hat, {0.22f, 1.0f, 0.05f},
                 {0.36f, 0.26f, 0.18f}, {0.0f, 0.0f, -20.0f});
            Part(_scene, _head, "BowKnot", ProceduralMeshes::BLOB, accent, {0.0f, 1.0f, 0.06f},
                 {0.14f, 0.14f, 0.14f});
            break;
        case HAT_STYLE::BOWLER:
            Part(_scene, _head, "BowlerDome", ProceduralMeshes::SHELL, hat, {0.0f, 0.84f, 0.0f},
                 {1.0f, 1.6f, 1.0f});
            Part(_scene, _head, "BowlerBrim", ProceduralMeshes::RING, hat, {0.0f, 0.88f, 0.0f},
                 {1.4f, 0.6f, 1.4f});
            break;
        case HAT_STYLE::CROWN:
            // Centred at 1.02 and 0.3 tall, the band spans 0.87 to 1.17 and so wraps the top of
            // the head ball.
            Part(_scene, _head, "CrownBand", ProceduralMeshes::CYLINDER, hat, {0.0f, 1.02f, 0.0f},
                 {0.8f, 0.3f, 0.8f});
            for (int point = 0; point < 5; ++point)
            {
                // Five points 72 degrees apart on a circle of radius about 0.36, starting at the
                // front.
                const Vector3 offsets[5] = {{0.0f, 0.0f, 0.36f},
                                            {0.34f, 0.0f, 0.11f},
                                            {0.21f, 0.0f, -0.29f},
                                            {-0.21f, 0.0f, -0.29f},
                                            {-0.34f, 0.0f, 0.11f}};
                // A point is 0.22 tall and centred at 1.24, so it spans 1.13 to 1.35 and its foot
                // sinks into the band, which ends at 1.17.
                const Vector3 at = offsets[point] + Vector3(0.0f, 1.24f, 0.0f);
                Part(_scene, _head, "CrownPoint" + std::to_string(point), ProceduralMeshes::BLOB, accent, at,
                     {0.16f, 0.22f, 0.16f});
            }
            break;
    }
}

// Builds the whole tree: root, Body, Rig, then the head, arm and leg pivots with their pieces. The
// names Body, Rig, Head, ArmL, ArmR, LegL and LegR must match the paths in CustomerAnimations, or
// the clips will not find the parts they move.
engine::SceneObject& BuildFigure(engine::Scene& _scene, const CustomerLook& _look, const Palette& _palette,
                                 std::shared_ptr<const engine::AnimatorController> _controller)
{
    engine::SceneObject& root = _scene.CreateObject(_look.name);
    engine::SceneObject& body = Node(_scene, root, "Body", Vector3::Zero());
    // The size goes on Body, above the part the clips move, so motion scales with the figure: the
    // 0.8 jump of the delighted reaction becomes 1.0 at size 1.25 and 0.56 at size 0.7.
    body.GetTransform().SetLocalScale(Vector3(_look.size, _look.size, _look.size));
    // A separate node from Body, because clips overwrite its position and rotation.
    engine::SceneObject& rig = Node(_scene, body, "Rig", Vector3::Zero());

    const float girth = _look.girth;
    // Girth widens the torso in x and z but leaves its height alone, so the head and legs fit
    // every build.
    Part(_scene, rig, "Torso", ProceduralMeshes::CAPSULE, _palette.coat, {0.0f, 1.9f, 0.0f},
         {2.2f * girth, 1.7f, 2.0f * girth});
    // The tie's depth follows the girth to stay on the front of the torso: at girth 1.3 it sits at
    // z 0.67, at girth 1 it would sit at 0.52.
    if (_look.isRepaymentEventHuman)
    {
        // The partners dress for business.
        Part(_scene, rig, "Tie", ProceduralMeshes::BOX, _palette.accent, {0.0f, 2.15f, 0.5f * girth + 0.02f},
             {0.16f, 0.7f, 0.06f});
    }

    // The pivot is at the neck and the ball's centre 0.5 above it, so nods and tilts turn the head
    // about its base. The face and hat are children of the pivot and move along.
    engine::SceneObject& head = Node(_scene, rig, "Head", {0.0f, 2.75f, 0.0f});
    Part(_scene, head, "HeadBall", ProceduralMeshes::BLOB, _palette.skin, {0.0f, 0.5f, 0.0f},
         {1.0f, 1.0f, 1.0f});
    // The ball's radius is 0.5, so features at z 0.38 to 0.44 sit at its front surface and stand
    // out slightly.
    Part(_scene, head, "EyeL", ProceduralMeshes::BLOB, _palette.eyes, {-0.17f, 0.58f, 0.44f},
         {0.11f, 0.14f, 0.08f});
    Part(_scene, head, "EyeR", ProceduralMeshes::BLOB, _palette.eyes, {0.17f, 0.58f, 0.44f},
         {0.11f, 0.14f, 0.08f});
    Part(_scene, head, "CheekL", ProceduralMeshes::BLOB, _palette.blush, {-0.3f, 0.42f, 0.38f},
         {0.14f, 0.09f, 0.06f});
    Part(_scene, head, "CheekR", ProceduralMeshes::BLOB, _palette.blush, {0.3f, 0.42f, 0.38f},
         {0.14f, 0.09f, 0.06f});
    BuildHat(_scene, head, _look, _palette);

    // Moves the arms out with the torso's width: 0.68 from the middle at girth 1, 0.87 at girth
    // 1.38.
    const float shoulder = 0.5f * girth + 0.18f;
    // Side -1 puts ArmL at negative x. The clips' mirrored z angles rely on this side, since
    // swapping it would turn the arms into the body.
    for (const auto& [name, side] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}})
    {
        // The pivot is at the shoulder and the sleeve and hand hang below it, so a rotation swings
        // the whole arm from the top.
        engine::SceneObject& arm = Node(_scene, rig, name, {side * shoulder, 2.5f, 0.0f});
        Part(_scene, arm, "Sleeve", ProceduralMeshes::CAPSULE, _palette.coat, {0.0f, -0.5f, 0.0f},
             {0.9f, 1.1f, 0.9f});
        Part(_scene, arm, "Hand", ProceduralMeshes::BLOB, _palette.skin, {0.0f, -1.05f, 0.0f},
             {0.26f, 0.26f, 0.26f});
    }
    for (const auto& [name, side] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}})
    {
        // The pivot is the hip, 1.2 up. The shoe's centre is 1.1 below it and the shoe is 0.18
        // tall, so its sole ends at about 0.01, practically on the root's ground level. A change
        // to the hip height or leg length must keep this sum. The hips do not widen with girth.
        engine::SceneObject& leg = Node(_scene, rig, name, {side * 0.26f, 1.2f, 0.0f});
        Part(_scene, leg, "Trouser", ProceduralMeshes::CYLINDER, _palette.trousers, {0.0f, -0.55f, 0.0f},
             {0.36f, 1.1f, 0.36f});
        // Shifted forward by 0.08, so the toes stick out further than the heel.
        Part(_scene, leg, "Shoe", ProceduralMeshes::BOX, _palette.shoes, {0.0f, -1.1f, 0.08f},
             {0.4f, 0.18f, 0.56f});
    }

    // The animator goes on the root because the rig paths start there. It must exist before the
    // Human is added, which is given a reference to it.
    engine::Animator& animator = root.AddComponent<engine::Animator>();
    animator.SetController(std::move(_controller));
    root.AddComponent<game::Human>(engine::Ref<engine::Animator>(animator), _look.isRepaymentEventHuman);
    return root;
}

// Skin tones shared by the customer and partner tables below.
constexpr Color SKIN_FAIR{1.0f, 0.87f, 0.76f, 1.0f};
constexpr Color SKIN_ROSY{0.96f, 0.78f, 0.66f, 1.0f};
constexpr Color SKIN_TAN{0.8f, 0.6f, 0.45f, 1.0f};
constexpr Color SKIN_DEEP{0.6f, 0.42f, 0.31f, 1.0f};

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// and the name pointers in it stay valid.
const std::array<CustomerLook, CustomerModels::CUSTOMER_COUNT>& CustomerModels::CustomerLooks()
{
    // The values fill CustomerLook in its field order: name, skin, coat, trousers, hat, hat
    // colour, accent, size, girth, partner flag. Size and girth are both floats, so swapping them
    // compiles unnoticed: Customer_Lemon's 0.94 and 1.38 mean slightly short and very wide.
    // Raising CUSTOMER_COUNT without a new entry leaves a default look with an empty name.
    static const std::array<CustomerLook, CUSTOMER_COUNT> LOOKS = {{
        {"Customer_Mint",
         SKIN_FAIR,
         {0.6f, 0.87f, 0.74f, 1.0f},
         {0.3f, 0.33f, 0.5f, 1.0f},
         HAT_STYLE::TOP_HAT,
         {0.22f, 0.2f, 0.25f, 1.0f},
         {1.0f, 0.62f, 0.72f, 1.0f},
         1.0f,
         1.0f,
         false},
        {"Customer_Rose",
         SKIN_ROSY,
         {1.0f, 0.66f, 0.75f, 1.0f},
         {0.56f, 0.36f, 0.46f, 1.0f},
         HAT_STYLE::BERET,
         {0.86f, 0.27f, 0.34f, 1.0f},
         {0.86f, 0.27f, 0.34f, 1.0f},
         0.86f,
         1.05f,
         false},
        {"Customer_Sky",
         SKIN_TAN,
         {0.58f, 0.76f, 0.98f, 1.0f},
         {0.92f, 0.92f, 0.94f, 1.0f},
         HAT_STYLE::CAP,
         {1.0f, 0.6f, 0.28f, 1.0f},
         {1.0f, 0.95f, 0.85f, 1.0f},
         1.04f,
         0.9f,
         false},
        {"Customer_Lemon",
         SKIN_FAIR,
         {1.0f, 0.91f, 0.48f, 1.0f},
         {0.44f, 0.6f, 0.4f, 1.0f},
         HAT_STYLE::STRAW_HAT,
         {0.93f, 0.82f, 0.56f, 1.0f},
         {0.9f, 0.3f, 0.3f, 1.0f},
         0.94f,
         1.38f,
         false},
        {"Customer_Lavender",
         SKIN_DEEP,
         {0.76f, 0.68f, 0.96f, 1.0f},
         {0.34f, 0.3f, 0.46f, 1.0f},
         HAT_STYLE::BOBBLE_HAT,
         {0.28f, 0.68f, 0.7f, 1.0f},
         {1.0f, 1.0f, 1.0f, 1.0f},
         1.14f,
         0.85f,
         false},
        {"Customer_Peach",
         SKIN_ROSY,
         {1.0f, 0.75f, 0.58f, 1.0f},
         {0.4f, 0.5f, 0.82f, 1.0f},
         HAT_STYLE::HAIR_BOW,
         {1.0f, 0.45f, 0.6f, 1.0f},
         {1.0f, 0.85f, 0.3f, 1.0f},
         0.7f,
         1.0f,
         false},
    }};
    return LOOKS;
}

const std::array<CustomerLook, CustomerModels::PARTNER_COUNT>& CustomerModels::PartnerLooks()
{
    // Same layout as the customer table. The last value is true here, which adds the tie in
    // BuildFigure and is passed on to the Human.
    static const std::array<CustomerLook, PARTNER_COUNT> LOOKS = {{
        {"Partner_Broker",
         SKIN_FAIR,
         {0.55f, 0.57f, 0.62f, 1.0f},
         {0.28f, 0.28f, 0.33f, 1.0f},
         HAT_STYLE::BOWLER,
         {0.2f, 0.18f, 0.18f, 1.0f},
         {0.85f, 0.2f, 0.25f, 1.0f},
         1.05f,
         1.12f,
         true},
        {"Partner_Tycoon",
         SKIN_TAN,
         {0.44f, 0.29f, 0.6f, 1.0f},
         {0.24f, 0.2f, 0.3f, 1.0f},
         HAT_STYLE::CROWN,
         {1.0f, 0.8f, 0.3f, 1.0f},
         {1.0f, 0.86f, 0.4f, 1.0f},
         1.25f,
         1.3f,
         true},
    }};
    return LOOKS;
}

// Builds one figure straight into the scene, without registering a prefab. Each call makes its own
// palette, so figures built this way share no materials, even for the same look.
engine::SceneObject& CustomerModels::Build(engine::Scene& _scene, const CustomerLook& _look,
                                           std::shared_ptr<const engine::AnimatorController> _controller)
{
    return BuildFigure(_scene, _look, MakePalette(_look), std::move(_controller));
}

// Registers the look as a prefab under its name, then places one instance of it under _holder and
// returns that instance.
engine::SceneObject& CustomerModels::MakeTemplate(
    engine::Scene& _scene, engine::SceneObject& _holder, const CustomerLook& _look,
    std::shared_ptr<const engine::AnimatorController> _controller)
{
    // The builder function is stored with the prefab and can run after this method returns, so it
    // captures the look, palette and controller by value. The palette is made once, at
    // registration, and each run reuses its materials. Copying the look copies only the name's
    // pointer, so the text must outlive the prefab, as the literals in the tables do.
    std::shared_ptr<const engine::Prefab> prefab = _scene.GetWorld().RegisterPrefab(
        _look.name,
        [_look, palette = MakePalette(_look), _controller](engine::Scene& _target) -> engine::SceneObject&
        { return BuildFigure(_target, _look, palette, _controller); });
    // Goes through the prefab rather than calling BuildFigure directly, so the template is made by
    // the same function as later clones.
    engine::SceneObject& templateObject = _scene.Instantiate(prefab);
    templateObject.SetParent(&_holder, false);
    return templateObject;
}

}  // namespace content
