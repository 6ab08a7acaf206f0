// The colour station's models and pour clips. Every part a clip moves is keyed in every state, so
// whichever pour runs next starts from a clean pose.
#include "content/color_station.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "content/pastel_paint.h"
#include "content/station_layout.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "game/cooking/make_color_unit.h"

namespace content
{
namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Color;
using engine::ProceduralMeshes;
using engine::SceneObject;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr Vector3 HIDDEN{0.0f, 0.0f, 0.0f};
constexpr Vector3 ONE{1.0f, 1.0f, 1.0f};

struct Bottle
{
    const char* path;
    const char* name;
    const char* stream;
    const char* state;
    const char* trigger;
    Color color;
    // Its place in the row behind the bowl.
    Vector3 rest;
};

// Clear, saturated colouring so each bottle reads at a glance; the streams share the bottle's paint.
const std::array<Bottle, 3>& Bottles()
{
    static const std::array<Bottle, 3> BOTTLES = {{
        {ColorStation::RED_BOTTLE, "Red", "BowlHolder/Bowl/StreamRed", ColorStation::POUR_RED, "SelectRed",
         Color(0.93f, 0.25f, 0.33f, 1.0f), Vector3(-2.3f, 0.0f, 1.5f)},
        {ColorStation::BLUE_BOTTLE, "Blue", "BowlHolder/Bowl/StreamBlue", ColorStation::POUR_BLUE,
         "SelectBlue", Color(0.25f, 0.52f, 0.95f, 1.0f), Vector3(-0.9f, 0.0f, 1.7f)},
        {ColorStation::YELLOW_BOTTLE, "Yellow", "BowlHolder/Bowl/StreamYellow", ColorStation::POUR_YELLOW,
         "SelectYellow", Color(1.0f, 0.8f, 0.12f, 1.0f), Vector3(0.5f, 0.0f, 1.5f)},
    }};
    return BOTTLES;
}

// A bottle is 2.2 tall from its base (its origin) to its cap; tipped by POUR_TILT about z its mouth
// points down to the left, so it stands up and right of the bowl when it pours.
constexpr float BOTTLE_LENGTH = 2.2f;
constexpr float POUR_TILT = 125.0f;
// The mouth's height over the bench while pouring, and the dough's top in the bowl.
constexpr float POUR_MOUTH_HEIGHT = 2.1f;
constexpr float DOUGH_TOP = 1.0f;

Vector3 PourPosition()
{
    const float radians = POUR_TILT * 3.14159265f / 180.0f;
    // The mouth relative to the base once tipped: (-L sin, L cos).
    const Vector3 mouth(-BOTTLE_LENGTH * std::sin(radians), BOTTLE_LENGTH * std::cos(radians), 0.0f);
    const Vector3 overBowl(ColorStation::BOWL_REST.x, POUR_MOUTH_HEIGHT, ColorStation::BOWL_REST.z);
    return overBowl - mouth;
}

SceneObject& Node(engine::Scene& _scene, SceneObject* _parent, std::string _name, const Vector3& _position,
                  const Vector3& _scale = Vector3::One())
{
    SceneObject& node = _scene.CreateObject(std::move(_name), _parent);
    node.GetTransform().SetLocalPosition(_position);
    node.GetTransform().SetLocalScale(_scale);
    return node;
}

SceneObject& Mesh(engine::Scene& _scene, SceneObject& _parent, std::string _name, std::string_view _mesh,
                  const MaterialPtr& _material, const Vector3& _position, const Vector3& _scale,
                  const Vector3& _euler = Vector3::Zero())
{
    SceneObject& piece = Node(_scene, &_parent, std::move(_name), _position, _scale);
    piece.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

void BuildBench(engine::Scene& _scene, SceneObject& _root)
{
    static const MaterialPtr body = PastelPaint::Make("BenchBody", Color(0.78f, 0.86f, 0.96f, 1.0f), 0.3f);
    static const MaterialPtr top = PastelPaint::Make("BenchTop", Color(0.97f, 0.95f, 0.92f, 1.0f), 0.6f);
    SceneObject& bench = Node(_scene, &_root, "Bench", Vector3::Zero());
    Mesh(_scene, bench, "Body", ProceduralMeshes::BOX, body, {0.0f, -0.96f, 0.0f}, {6.0f, 1.6f, 3.6f});
    Mesh(_scene, bench, "Top", ProceduralMeshes::BOX, top, {0.0f, -0.08f, 0.0f}, {6.3f, 0.16f, 3.9f});
}

// The bowl with its dough, the spoon that stirs and one stream per colour, hidden until it pours.
SceneObject& BuildBowl(engine::Scene& _scene, SceneObject& _holder, const MaterialPtr& _dough)
{
    const MaterialPtr china = PastelPaint::Make("MixingBowl", Color(0.72f, 0.86f, 0.95f, 1.0f), 0.7f);
    const MaterialPtr band = PastelPaint::Make("MixingBowlBand", Color(1.0f, 0.98f, 0.96f, 1.0f), 0.6f);
    const MaterialPtr wood = PastelPaint::Make("Spoon", Color(0.92f, 0.76f, 0.56f, 1.0f), 0.3f);
    SceneObject& bowl = Node(_scene, &_holder, "Bowl", Vector3::Zero());
    Mesh(_scene, bowl, "Body", ProceduralMeshes::BOWL, china, Vector3::Zero(), {3.4f, 3.4f, 3.4f});
    Mesh(_scene, bowl, "Foot", ProceduralMeshes::CYLINDER, band, {0.0f, 0.04f, 0.0f}, {1.7f, 0.08f, 1.7f});
    // A soft mound whose top shows the dough's colour from the camera's height.
    Mesh(_scene, bowl, "Dough", ProceduralMeshes::BLOB, _dough, {0.0f, DOUGH_TOP - 0.3f, 0.0f},
         {2.95f, 0.6f, 2.95f});
    SceneObject& stirrer = Node(_scene, &bowl, "Stirrer", {0.0f, DOUGH_TOP, 0.0f}, HIDDEN);
    Mesh(_scene, stirrer, "Spoon", ProceduralMeshes::CAPSULE, wood, {0.55f, 0.7f, 0.0f}, {0.5f, 2.0f, 0.5f},
         {0.0f, 0.0f, -20.0f});
    for (const Bottle& bottle : Bottles())
    {
        const std::string name = std::string("Stream") + bottle.name;
        const MaterialPtr paint = PastelPaint::Make(name, bottle.color, 0.5f);
        const float length = POUR_MOUTH_HEIGHT - DOUGH_TOP;
        SceneObject& stream = Node(_scene, &bowl, name, {0.0f, DOUGH_TOP, 0.0f}, HIDDEN);
        Mesh(_scene, stream, "Mesh", ProceduralMeshes::CYLINDER, paint, {0.0f, length * 0.5f, 0.0f},
             {1.0f, length, 1.0f});
    }
    return bowl;
}

void BuildBottles(engine::Scene& _scene, SceneObject& _root)
{
    const MaterialPtr glass = PastelPaint::Make("BottleCap", Color(1.0f, 0.98f, 0.95f, 1.0f), 0.8f);
    SceneObject& row = Node(_scene, &_root, "Bottles", Vector3::Zero());
    for (const Bottle& bottle : Bottles())
    {
        const MaterialPtr paint = PastelPaint::Make(std::string("Bottle") + bottle.name, bottle.color, 0.6f);
        SceneObject& root = Node(_scene, &row, bottle.name, bottle.rest);
        Mesh(_scene, root, "Body", ProceduralMeshes::CAPSULE, paint, {0.0f, 0.7f, 0.0f}, {2.6f, 1.4f, 2.6f});
        Mesh(_scene, root, "Neck", ProceduralMeshes::CYLINDER, paint, {0.0f, 1.6f, 0.0f},
             {0.32f, 0.6f, 0.32f});
        Mesh(_scene, root, "Cap", ProceduralMeshes::CYLINDER, glass, {0.0f, 2.05f, 0.0f}, {0.4f, 0.3f, 0.4f});
        // A white label band so the bottle reads as a bottle, not a ball.
        Mesh(_scene, root, "Label", ProceduralMeshes::CYLINDER, glass, {0.0f, 0.75f, 0.0f},
             {0.68f, 0.36f, 0.68f});
    }
}

// Every bottle at rest, the streams off, the spoon put away.
void KeyRest(AnimationClip& _clip, const char* _except = nullptr)
{
    for (const Bottle& bottle : Bottles())
    {
        if (_except != nullptr && std::string(bottle.path) == _except)
        {
            continue;
        }
        _clip.AddTrack(bottle.path, AnimatedProperty::LOCAL_POSITION).Key(0.0f, bottle.rest);
        _clip.AddTrack(bottle.path, AnimatedProperty::LOCAL_EULER_ANGLES).Key(0.0f, Vector3::Zero());
        _clip.AddTrack(bottle.stream, AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN);
    }
}

std::shared_ptr<const AnimationClip> IdleClip()
{
    auto clip = std::make_shared<AnimationClip>("ColorIdle", 0.0f, false);
    KeyRest(*clip);
    clip->AddTrack(ColorStation::STIRRER, AnimatedProperty::LOCAL_SCALE).Key(0.0f, HIDDEN);
    return clip;
}

// The bottle lifts over the bowl and tips, the stream runs while the colour starts to blend, the
// bottle goes back to its place and the spoon stirs two turns.
std::shared_ptr<const AnimationClip> PourClip(const Bottle& _bottle)
{
    const float length = ColorStation::POUR_LENGTH;
    auto clip = std::make_shared<AnimationClip>(std::string("Pour") + _bottle.name, length, false);
    KeyRest(*clip, _bottle.path);
    const Vector3 pour = PourPosition();
    const Vector3 lifted = Vector3::Lerp(_bottle.rest, pour, 0.5f) + Vector3(0.0f, 0.8f, 0.0f);
    const Vector3 tipped(0.0f, 0.0f, POUR_TILT);
    clip->AddTrack(_bottle.path, AnimatedProperty::LOCAL_POSITION)
        .Key(0.0f, _bottle.rest)
        .Key(0.18f, lifted)
        .Key(0.35f, pour)
        .Key(0.95f, pour)
        .Key(1.15f, lifted)
        .Key(1.35f, _bottle.rest);
    clip->AddTrack(_bottle.path, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Vector3::Zero())
        .Key(0.35f, tipped)
        .Key(0.9f, tipped)
        .Key(1.2f, Vector3::Zero());
    const Vector3 stream(0.16f, 1.0f, 0.16f);
    clip->AddTrack(_bottle.stream, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, HIDDEN)
        .Key(ColorStation::MIX_START_TIME - 0.05f, HIDDEN)
        .Key(ColorStation::MIX_START_TIME, stream)
        .Key(0.85f, stream)
        .Key(0.92f, HIDDEN);
    clip->AddTrack(ColorStation::STIRRER, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, HIDDEN)
        .Key(0.9f, HIDDEN)
        .Key(1.0f, ONE)
        .Key(1.75f, ONE)
        .Key(1.85f, HIDDEN);
    clip->AddTrack(ColorStation::STIRRER, AnimatedProperty::LOCAL_EULER_ANGLES)
        .Key(0.0f, Vector3::Zero())
        .Key(0.9f, Vector3::Zero())
        .Key(1.85f, Vector3(0.0f, 720.0f, 0.0f));
    clip->AddEvent(ColorStation::MIX_START_TIME, "MixStart");
    clip->AddEvent(ColorStation::MIX_END_TIME, "MixEnd");
    return clip;
}

}  // namespace

ColorStation::ControllerPtr ColorStation::MakeController()
{
    auto controller = std::make_shared<engine::AnimatorController>("ColorMixing");
    for (const Bottle& bottle : Bottles())
    {
        controller->AddTrigger(bottle.trigger);
    }
    controller->AddState(IDLE, IdleClip());
    for (const Bottle& bottle : Bottles())
    {
        controller->AddState(bottle.state, PourClip(bottle));
    }
    for (const Bottle& bottle : Bottles())
    {
        controller->AddAnyStateTransition(bottle.state).IfTrigger(bottle.trigger).CanTransitionToSelf();
        controller->AddTransition(bottle.state, IDLE).ExitTime(1.0f);
    }
    return controller;
}

game::MakeColorUnit& ColorStation::Build(engine::Scene& _scene)
{
    SceneObject& root = _scene.CreateObject(UNIT);
    root.GetTransform().SetPosition(StationLayout::StationPosition(StationLayout::STATION::MAKE_COLOR));
    root.GetTransform().SetEulerAngles(StationLayout::STATION_EULER);
    BuildBench(_scene, root);
    BuildBottles(_scene, root);
    // The dough's own material: the station shows the mix, the stage tints the piped dough later.
    const MaterialPtr dough = PastelPaint::Make("BowlDough", Color::White(), 0.25f);
    SceneObject& holder = Node(_scene, &root, BOWL_HOLDER, Vector3::Zero());
    SceneObject& bowl = BuildBowl(_scene, holder, dough);

    // The unit takes its animator when it is created.
    root.AddComponent<engine::Animator>().SetController(MakeController());
    game::MakeColorUnit& unit = root.AddComponent<game::MakeColorUnit>();
    unit.SetViewpoint(StationLayout::ViewPosition(StationLayout::STATION::MAKE_COLOR),
                      StationLayout::VIEW_EULER, StationLayout::VIEW_FIELD_OF_VIEW);
    // The holder puts the bowl's resting place, in its space, on the bench beside the swatch.
    holder.GetTransform().SetLocalPosition(BOWL_REST - unit.BowlDefaultPos());
    bowl.GetTransform().SetLocalPosition(unit.BowlDefaultPos());
    unit.SetBowl(engine::Ref<engine::Transform>(bowl.GetTransform()));
    unit.SetEndTarget(BOWL_AWAY);
    unit.SetDoughSarfeceMaterial(dough);
    return unit;
}

}  // namespace content
