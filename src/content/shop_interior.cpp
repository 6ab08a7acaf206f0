// The shop room, built from boxes, discs, shells and cylinders in flat pastels.
#include "content/shop_interior.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/pastel_paint.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/render/render_scene.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::Vector3;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Shorthand that gives the builders below a low default gloss of 0.25. Glossier things such as
// glass, jars and the counter top pass their own value.
MaterialPtr Paint(const std::string& _name, const Color& _color, float _gloss = 0.25f)
{
    return PastelPaint::Make(_name, _color, _gloss);
}

// Creates one child object that shows one mesh in one material. Position and scale are local to
// the parent, so a caller lays out a group around the parent's origin and moves the whole group
// through the parent. The returned reference lets a caller adjust the piece further, as the
// macaron's bottom shell does with its rotation.
engine::SceneObject& Piece(engine::Scene& _scene, engine::SceneObject& _parent, std::string _name,
                           std::string_view _mesh, const MaterialPtr& _material, const Vector3& _position,
                           const Vector3& _scale)
{
    engine::SceneObject& piece = _scene.CreateObject(std::move(_name), &_parent);
    piece.GetTransform().SetLocalPosition(_position);
    piece.GetTransform().SetLocalScale(_scale);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

// Groups the floor, wall, window, shelves and awning under "Room". Depths are written as offsets
// from BACK_WALL_Z, and smaller z is nearer the player, so a negative offset brings a piece out in
// front of the wall.
void BuildRoom(engine::Scene& _scene, engine::SceneObject& _shop)
{
    const MaterialPtr floor = Paint("Floor", Color(0.86f, 0.76f, 0.68f, 1.0f));
    const MaterialPtr wall = Paint("Wall", ShopInterior::WALL_COLOR);
    const MaterialPtr skirting = Paint("Skirting", Color(0.84f, 0.64f, 0.72f, 1.0f));
    const MaterialPtr window = Paint("Window", Color(0.72f, 0.88f, 1.0f, 1.0f), 0.8f);
    const MaterialPtr frame = Paint("Frame", Color(1.0f, 1.0f, 1.0f, 1.0f));
    const MaterialPtr shelf = Paint("Shelf", Color(0.78f, 0.6f, 0.48f, 1.0f));
    const float wallZ = ShopInterior::BACK_WALL_Z;

    engine::SceneObject& room = _scene.CreateObject("Room", &_shop);
    // The centre lies half the 0.2 thickness below zero, which puts the upper face at y = 0, where
    // the customers stand.
    Piece(_scene, room, "Floor", ProceduralMeshes::BOX, floor, {0.0f, -0.1f, 4.0f}, {70.0f, 0.2f, 30.0f});
    // Pushed back by half its 0.4 depth, so the visible face lies exactly on BACK_WALL_Z.
    Piece(_scene, room, "BackWall", ProceduralMeshes::BOX, wall, {0.0f, 7.0f, wallZ + 0.2f},
          {70.0f, 14.0f, 0.4f});
    // Spans z 9.85 to 10.05: it stands 0.15 out from the wall and sinks 0.05 into it, so the two
    // faces never coincide.
    Piece(_scene, room, "Skirting", ProceduralMeshes::BOX, skirting, {0.0f, 0.8f, wallZ - 0.05f},
          {70.0f, 1.6f, 0.2f});

    engine::SceneObject& windowObject = _scene.CreateObject("Window", &room);
    windowObject.GetTransform().SetLocalPosition({-4.5f, 5.6f, wallZ - 0.1f});
    Piece(_scene, windowObject, "Frame", ProceduralMeshes::BOX, frame, Vector3::Zero(), {4.6f, 3.6f, 0.1f});
    // The front face is at -0.08 against the frame's -0.05, so the pane is not hidden by the solid
    // frame box behind it. Being 0.6 smaller each way, it leaves a 0.3 border of frame all round.
    Piece(_scene, windowObject, "Glass", ProceduralMeshes::BOX, window, {0.0f, 0.0f, -0.04f},
          {4.0f, 3.0f, 0.08f});
    // Both bars span z -0.13 to -0.07, so they stand in front of the glass and overlap it by 0.01.
    Piece(_scene, windowObject, "Mullion", ProceduralMeshes::BOX, frame, {0.0f, 0.0f, -0.1f},
          {0.14f, 3.0f, 0.06f});
    Piece(_scene, windowObject, "Transom", ProceduralMeshes::BOX, frame, {0.0f, 0.0f, -0.1f},
          {4.0f, 0.14f, 0.06f});

    // Shelves of jars in the flavour colours.
    const std::array<Color, 6> jarColors = {Color(1.0f, 0.6f, 0.66f, 1.0f),  Color(1.0f, 0.9f, 0.45f, 1.0f),
                                            Color(0.6f, 0.82f, 0.55f, 1.0f), Color(0.62f, 0.44f, 0.34f, 1.0f),
                                            Color(0.74f, 0.6f, 0.95f, 1.0f), Color(1.0f, 0.7f, 0.45f, 1.0f)};
    engine::SceneObject& shelves = _scene.CreateObject("Shelves", &room);
    shelves.GetTransform().SetLocalPosition({4.8f, 0.0f, wallZ - 0.5f});
    for (int row = 0; row < 2; ++row)
    {
        const float y = 4.4f + 1.8f * static_cast<float>(row);
        Piece(_scene, shelves, "Board" + std::to_string(row), ProceduralMeshes::BOX, shelf, {0.0f, y, 0.0f},
              {4.4f, 0.16f, 0.8f});
        for (int jar = 0; jar < 3; ++jar)
        {
            // Runs from 0 to 5 over the two rows of three and also makes the jar and lid names
            // distinct. It indexes jarColors directly, so adding rows or jars needs as many more
            // colours.
            const std::size_t colour = static_cast<std::size_t>(row * 3 + jar);
            const float x = -1.4f + 1.4f * static_cast<float>(jar);
            const MaterialPtr glass = Paint("Jar" + std::to_string(colour), jarColors[colour], 0.7f);
            // The board's upper face is at y + 0.08 and the jar is 1.0 tall, so a centre at y +
            // 0.58 stands it on the board. The lid then covers y + 1.08 to y + 1.2, starting where
            // the jar ends.
            Piece(_scene, shelves, "Jar" + std::to_string(colour), ProceduralMeshes::CYLINDER, glass,
                  {x, y + 0.58f, 0.0f}, {0.7f, 1.0f, 0.7f});
            Piece(_scene, shelves, "Lid" + std::to_string(colour), ProceduralMeshes::CYLINDER, frame,
                  {x, y + 1.14f, 0.0f}, {0.74f, 0.12f, 0.74f});
        }
    }

    // A striped awning along the top of the wall.
    const MaterialPtr stripeA = Paint("AwningPink", Color(1.0f, 0.66f, 0.74f, 1.0f));
    const MaterialPtr stripeB = Paint("AwningWhite", Color(1.0f, 0.98f, 0.96f, 1.0f));
    engine::SceneObject& awning = _scene.CreateObject("Awning", &room);
    awning.GetTransform().SetLocalPosition({0.0f, 10.2f, wallZ - 0.6f});
    // The tilt is on the parent, so stripes and scallops lean together and can be placed below as
    // if the awning were upright.
    awning.GetTransform().SetLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    for (int stripe = 0; stripe < 14; ++stripe)
    {
        // Centres run from -13 to 13 in steps equal to the stripe width, so the 14 stripes meet
        // without gaps and cover -14 to 14.
        const float x = -13.0f + 2.0f * static_cast<float>(stripe);
        Piece(_scene, awning, "Stripe" + std::to_string(stripe), ProceduralMeshes::BOX,
              stripe % 2 == 0 ? stripeA : stripeB, {x, 0.0f, 0.0f}, {2.0f, 1.4f, 0.12f});
        // A flat disc centred on the stripe's lower edge, half of 1.4 below its middle, in the
        // same colour as its stripe.
        Piece(_scene, awning, "Scallop" + std::to_string(stripe), ProceduralMeshes::CYLINDER,
              stripe % 2 == 0 ? stripeA : stripeB, {x, -0.7f, 0.0f}, {2.0f, 0.12f, 0.9f});
    }
}

// Builds the counter from its floor point upwards. Most offsets derive from COUNTER_SIZE, but the
// panel columns, till and display use fixed x positions, so a narrower counter needs those checked
// too.
void BuildCounter(engine::Scene& _scene, engine::SceneObject& _shop)
{
    const MaterialPtr body = Paint("CounterBody", ShopInterior::COUNTER_COLOR);
    const MaterialPtr top = Paint("CounterTop", Color(0.96f, 0.9f, 0.84f, 1.0f), 0.6f);
    const MaterialPtr panel = Paint("CounterPanel", Color(1.0f, 0.84f, 0.88f, 1.0f));
    const MaterialPtr tillPaint = Paint("Till", Color(0.62f, 0.82f, 0.8f, 1.0f));
    const MaterialPtr tillKeys = Paint("TillKeys", Color(1.0f, 0.96f, 0.82f, 1.0f));
    const MaterialPtr tray = Paint("DisplayTray", Color(0.98f, 0.9f, 0.72f, 1.0f));
    const Vector3 size = ShopInterior::COUNTER_SIZE;

    engine::SceneObject& counter = _scene.CreateObject("Counter", &_shop);
    counter.GetTransform().SetLocalPosition(ShopInterior::COUNTER_POSITION);
    Piece(_scene, counter, "Body", ProceduralMeshes::BOX, body, {0.0f, size.y * 0.5f, 0.0f}, size);
    // Rests on the body and overhangs it by 0.2 at each end and 0.15 at front and back. Its
    // surface is at size.y + 0.16, the height at which the till and the display are placed.
    Piece(_scene, counter, "Top", ProceduralMeshes::BOX, top, {0.0f, size.y + 0.08f, 0.0f},
          {size.x + 0.4f, 0.16f, size.z + 0.3f});
    // Panels on the player's side of the counter.
    for (int column = 0; column < 3; ++column)
    {
        const float x = -3.0f + 3.0f * static_cast<float>(column);
        // The panel's back touches the body's front face at z = -0.8 and its front stands 0.06
        // out, still under the top's overhang.
        Piece(_scene, counter, "Panel" + std::to_string(column), ProceduralMeshes::BOX, panel,
              {x, size.y * 0.5f, -size.z * 0.5f - 0.03f}, {2.4f, 1.3f, 0.06f});
    }

    engine::SceneObject& till = _scene.CreateObject("Till", &counter);
    till.GetTransform().SetLocalPosition({-3.2f, size.y + 0.16f, 0.0f});
    Piece(_scene, till, "Case", ProceduralMeshes::BOX, tillPaint, {0.0f, 0.4f, 0.0f}, {1.3f, 0.8f, 0.9f});
    Piece(_scene, till, "Keys", ProceduralMeshes::BOX, tillKeys, {0.0f, 0.84f, -0.15f}, {1.1f, 0.1f, 0.5f});
    Piece(_scene, till, "Screen", ProceduralMeshes::BOX, tillPaint, {0.0f, 1.1f, 0.25f}, {0.9f, 0.5f, 0.1f});

    // A tray of macarons: bottom shell, cream, top shell, in pastel rows.
    const std::array<Color, 4> shells = {Color(1.0f, 0.7f, 0.78f, 1.0f), Color(0.67f, 0.9f, 0.76f, 1.0f),
                                         Color(1.0f, 0.93f, 0.6f, 1.0f), Color(0.78f, 0.72f, 0.96f, 1.0f)};
    const MaterialPtr cream = Paint("DisplayCream", Color(1.0f, 0.98f, 0.94f, 1.0f));
    engine::SceneObject& display = _scene.CreateObject("Display", &counter);
    display.GetTransform().SetLocalPosition({2.6f, size.y + 0.16f, 0.0f});
    Piece(_scene, display, "Tray", ProceduralMeshes::TRAY, tray, Vector3::Zero(), {3.0f, 1.0f, 1.4f});
    for (int index = 0; index < 8; ++index)
    {
        // The remainder picks both colour and column, so the two macarons in a column match: 1 and
        // 5 are both green.
        const MaterialPtr shell =
            Paint("DisplayShell" + std::to_string(index), shells[static_cast<std::size_t>(index % 4)], 0.5f);
        const float x = -1.05f + 0.7f * static_cast<float>(index % 4);
        const float z = index < 4 ? -0.3f : 0.3f;
        engine::SceneObject& macaron = _scene.CreateObject("Macaron" + std::to_string(index), &display);
        macaron.GetTransform().SetLocalPosition({x, 0.06f, z});
        // Scaling the group keeps the three parts' offsets below in the macaron's own units.
        macaron.GetTransform().SetLocalScale({0.55f, 0.55f, 0.55f});
        // The bottom shell is the same dome turned over.
        Piece(_scene, macaron, "Bottom", ProceduralMeshes::SHELL, shell, {0.0f, 0.3f, 0.0f}, Vector3::One())
            .GetTransform()
            .SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        // Fills 0.30 to 0.42, exactly the gap between the origins of the two shells.
        Piece(_scene, macaron, "Cream", ProceduralMeshes::CYLINDER, cream, {0.0f, 0.36f, 0.0f},
              {0.9f, 0.12f, 0.9f});
        Piece(_scene, macaron, "Top", ProceduralMeshes::SHELL, shell, {0.0f, 0.42f, 0.0f}, Vector3::One());
    }
}

void BuildLight(engine::Scene& _scene, engine::SceneObject& _shop)
{
    engine::SceneObject& lightObject = _scene.CreateObject("Key Light", &_shop);
    lightObject.GetTransform().SetEulerAngles(Vector3(40.0f, 25.0f, 0.0f));
    engine::Light& light = lightObject.AddComponent<engine::Light>();
    light.SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light.SetIntensity(0.95f);
    // Ambient colour belongs to the world's render scene, not to an object under "Shop", so it
    // affects more than this room.
    engine::RenderScene::For(_scene.GetWorld()).SetAmbientColor(Color(0.5f, 0.47f, 0.52f, 1.0f));
}

}  // namespace

// Each call creates a new "Shop" root with a full set of pieces; nothing looks for an existing
// one. The layout constants hold as scene coordinates only while that root is left unmoved and
// unscaled.
engine::SceneObject& ShopInterior::Build(engine::Scene& _scene)
{
    engine::SceneObject& shop = _scene.CreateObject("Shop");
    BuildRoom(_scene, shop);
    BuildCounter(_scene, shop);
    BuildLight(_scene, shop);
    return shop;
}

}  // namespace content
