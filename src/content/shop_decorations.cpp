// The decorations, built from the procedural meshes like the rest of the shop.
#include "content/shop_decorations.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/pastel_paint.h"
#include "content/shop_interior.h"
#include "content/station_layout.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "game/progress/acquired_item.h"

namespace content
{
namespace
{

using engine::Color;
using engine::ProceduralMeshes;
using engine::SceneObject;
using engine::Vector3;
using game::ACQUIRED_ITEM;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Gives the decorations one default gloss of 0.35. Metals in the palette pass 0.8 or more, apart
// from the dull one, and cloth, fur, paper and old wood pass values near zero.
MaterialPtr Paint(const std::string& _name, const Color& _color, float _gloss = 0.35f)
{
    return PastelPaint::Make(_name, _color, _gloss);
}

// The materials shared by the decorations. Build makes one Palette and hands it to each builder,
// so pieces of the same colour use the same material, and altering one at run time would show on
// all of them.
struct Palette
{
    MaterialPtr wood = Paint("DecoWood", Color(0.82f, 0.62f, 0.44f, 1.0f));
    MaterialPtr oldWood = Paint("DecoOldWood", Color(0.66f, 0.56f, 0.48f, 1.0f), 0.05f);
    MaterialPtr pink = Paint("DecoPink", Color(1.0f, 0.66f, 0.76f, 1.0f));
    MaterialPtr deepPink = Paint("DecoDeepPink", Color(0.93f, 0.43f, 0.59f, 1.0f));
    MaterialPtr mint = Paint("DecoMint", Color(0.6f, 0.87f, 0.76f, 1.0f));
    MaterialPtr sky = Paint("DecoSky", Color(0.6f, 0.77f, 0.98f, 1.0f));
    MaterialPtr lemon = Paint("DecoLemon", Color(1.0f, 0.88f, 0.45f, 1.0f));
    MaterialPtr lilac = Paint("DecoLilac", Color(0.77f, 0.67f, 0.95f, 1.0f));
    MaterialPtr cream = Paint("DecoCream", Color(1.0f, 0.97f, 0.92f, 1.0f));
    MaterialPtr white = Paint("DecoWhite", Color(1.0f, 1.0f, 1.0f, 1.0f));
    MaterialPtr gold = Paint("DecoGold", Color(0.98f, 0.78f, 0.3f, 1.0f), 0.9f);
    MaterialPtr copper = Paint("DecoCopper", Color(0.93f, 0.58f, 0.42f, 1.0f), 0.85f);
    MaterialPtr dull = Paint("DecoDullMetal", Color(0.62f, 0.62f, 0.66f, 1.0f), 0.1f);
    MaterialPtr steel = Paint("DecoSteel", Color(0.82f, 0.84f, 0.9f, 1.0f), 0.8f);
    MaterialPtr ink = Paint("DecoInk", Color(0.35f, 0.24f, 0.27f, 1.0f), 0.0f);
    MaterialPtr fur = Paint("DecoFur", Color(0.86f, 0.67f, 0.51f, 1.0f), 0.05f);
    MaterialPtr red = Paint("DecoRed", Color(0.94f, 0.36f, 0.4f, 1.0f), 0.6f);
    MaterialPtr blue = Paint("DecoBlue", Color(0.36f, 0.55f, 0.9f, 1.0f), 0.6f);
    MaterialPtr yellow = Paint("DecoYellow", Color(0.98f, 0.82f, 0.24f, 1.0f), 0.6f);
    MaterialPtr sack = Paint("DecoSack", Color(0.96f, 0.91f, 0.84f, 1.0f), 0.05f);
    MaterialPtr paper = Paint("DecoPaper", Color(0.93f, 0.9f, 0.86f, 1.0f), 0.0f);
};

// Creates an empty object under _parent. The position is local, so moving or turning the parent
// carries it along.
SceneObject& Node(engine::Scene& _scene, SceneObject& _parent, std::string _name, const Vector3& _position)
{
    SceneObject& node = _scene.CreateObject(std::move(_name), &_parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

// Adds one visible piece: a node with its own scale and rotation in degrees, and a renderer for a
// named mesh. The node takes the mesh's name, so siblings made from the same mesh share a name and
// can't be told apart by it.
SceneObject& Mesh(engine::Scene& _scene, SceneObject& _parent, std::string_view _mesh,
                  const MaterialPtr& _material, const Vector3& _position, const Vector3& _scale,
                  const Vector3& _euler = Vector3::Zero())
{
    SceneObject& piece = Node(_scene, _parent, std::string(_mesh), _position);
    piece.GetTransform().SetLocalScale(_scale);
    piece.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    renderer.SetSharedMaterial(_material);
    return piece;
}

// Stacks two shells around a filling. The offsets and sizes are all multiples of _size, so a
// macaron keeps its proportions at any size.
void Macaron(engine::Scene& _s, SceneObject& _parent, const Vector3& _at, float _size,
             const MaterialPtr& _shell, const MaterialPtr& _cream)
{
    // The half turn about x makes this the bottom shell, dome down.
    Mesh(_s, _parent, ProceduralMeshes::SHELL, _shell, _at + Vector3(0.0f, 0.15f * _size, 0.0f),
         Vector3(_size, _size * 0.5f, _size), {180.0f, 0.0f, 0.0f});
    // At size 1 the filling is 0.07 thick around 0.18, so it runs from 0.145 to 0.215 and slightly
    // overlaps the shell origins at 0.15 and 0.21, which closes the gap. Being 0.88 wide, it stays
    // inside the shells' rims.
    Mesh(_s, _parent, ProceduralMeshes::CYLINDER, _cream, _at + Vector3(0.0f, 0.18f * _size, 0.0f),
         Vector3(_size * 0.88f, _size * 0.07f, _size * 0.88f));
    Mesh(_s, _parent, ProceduralMeshes::SHELL, _shell, _at + Vector3(0.0f, 0.21f * _size, 0.0f),
         Vector3(_size, _size * 0.5f, _size));
}

// A framed poster on the back wall.
void Poster(engine::Scene& _s, SceneObject& _o, const Palette& _p, const MaterialPtr& _frame,
            const MaterialPtr& _sheet, bool _tower)
{
    Mesh(_s, _o, ProceduralMeshes::BOX, _frame, Vector3::Zero(), {1.7f, 2.2f, 0.06f});
    // Smaller z is nearer the viewer. The frame's front face is at -0.03 and the sheet's at -0.06,
    // so the sheet shows in front, and being 0.2 smaller each way it leaves a 0.1 border.
    Mesh(_s, _o, ProceduralMeshes::BOX, _sheet, {0.0f, 0.0f, -0.04f}, {1.5f, 2.0f, 0.04f});
    // The picture stands a little out of the sheet, flattened.
    SceneObject& art = Node(_s, _o, "Art", {0.0f, -0.55f, -0.08f});
    // Macaron has no flat version, so its pieces go under this node and inherit the 0.1 depth. The
    // gold blob and the pink bar below hang on the poster itself and are already thin.
    art.GetTransform().SetLocalScale({1.0f, 1.0f, 0.1f});
    // Picks the motif: two stacked macarons under a gold blob, or a single larger one under a pink
    // bar.
    if (_tower)
    {
        Macaron(_s, art, Vector3::Zero(), 1.0f, _p.mint, _p.white);
        Macaron(_s, art, Vector3(0.0f, 0.45f, 0.0f), 0.8f, _p.lemon, _p.white);
        Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {0.0f, 0.6f, -0.08f}, {0.45f, 0.45f, 0.05f});
    }
    else
    {
        Macaron(_s, art, Vector3::Zero(), 1.1f, _p.pink, _p.white);
        Mesh(_s, _o, ProceduralMeshes::BOX, _p.deepPink, {0.0f, 0.65f, -0.08f}, {1.0f, 0.18f, 0.02f});
    }
}

using Builder = std::function<void(engine::Scene&, SceneObject&, const Palette&)>;

// One row of the table: where the decoration stands, its turn about y in degrees, and the
// functions that build its looks. The builders work around their own origin and needn't know the
// position or yaw.
struct Decoration
{
    ACQUIRED_ITEM item;
    Vector3 position;
    float yaw;
    // Either may be empty: no default look, or (never) no upgraded look.
    Builder makeDefault;
    // Build calls this without testing it, so each row has to supply one; calling an empty
    // std::function throws.
    Builder makeUpgrade;
};

// Turns a station's local offset into a world position by negating x and z, which is a half turn
// about y. For example {2.2, 0, 0.8} becomes the station's position plus (-2.2, 0, -0.8). Only the
// position is turned: the pieces in the builders still follow the world's axes.
Vector3 Kitchen(StationLayout::STATION _station, const Vector3& _offset)
{
    // Kitchen stations are turned half round, so their local x and z run the other way in the world.
    return StationLayout::StationPosition(_station) + Vector3(-_offset.x, _offset.y, -_offset.z);
}

// Returns the whole table, made afresh on each call. Its order is the order in which Build creates
// the objects and returns the items.
std::vector<Decoration> Decorations()
{
    using S = StationLayout::STATION;
    // Resting height for things on the counter. Their builders put the lowest piece on y 0, so
    // they stand on this level.
    const float top = ShopInterior::COUNTER_SIZE.y + 0.16f;
    // Slightly in front of the back wall, so that flat things such as the posters don't sink into
    // it.
    const float wall = ShopInterior::BACK_WALL_Z - 0.1f;
    const float counterZ = ShopInterior::COUNTER_POSITION.z;
    return {
        {ACQUIRED_ITEM::SPATULA,
         {-1.8f, top, counterZ - 0.45f},
         20.0f,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // The handle ends at x 0.45 and the blade starts at 0.4, so they overlap a little and
             // read as one piece lying flat.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.oldWood, {0.0f, 0.03f, 0.0f}, {0.9f, 0.06f, 0.12f});
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.oldWood, {0.55f, 0.03f, 0.0f}, {0.3f, 0.05f, 0.26f});
         },
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A pink spatula and a whisk standing in a crock.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.sky, {0.0f, 0.3f, 0.0f}, {0.42f, 0.6f, 0.42f});
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.wood, {-0.06f, 0.85f, 0.0f}, {0.07f, 0.9f, 0.07f},
                  {0.0f, 0.0f, 10.0f});
             // The blade has the same 10 degree lean as the handle and sits further out, at x
             // -0.13 against -0.06, to stay on the handle's line.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.pink, {-0.13f, 1.35f, 0.0f}, {0.26f, 0.34f, 0.05f},
                  {0.0f, 0.0f, 10.0f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.steel, {0.12f, 1.1f, 0.0f}, {0.2f, 0.4f, 0.2f},
                  {0.0f, 0.0f, -12.0f});
         }},
        {ACQUIRED_ITEM::POT, Kitchen(S::CHOOSE_FRUIT, {2.2f, 0.0f, 0.8f}), 0.0f,
         [](auto& _s, auto& _o, const Palette& _p) {
             Mesh(_s, _o, ProceduralMeshes::POT, _p.dull, Vector3::Zero(), {0.9f, 0.8f, 0.9f});
         },
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // Same origin as the dull pot but a little larger, so the new pot takes the old one's
             // place on the spot.
             Mesh(_s, _o, ProceduralMeshes::POT, _p.copper, Vector3::Zero(), {1.0f, 0.9f, 1.0f});
             // The quarter turn about z lays the upright capsule along x, which makes it a side
             // handle.
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.copper, {0.6f, 0.45f, 0.0f}, {0.5f, 0.8f, 0.5f},
                  {0.0f, 0.0f, 90.0f});
             // At 1.04 against the pot's 1.0 the band is just wide enough to show outside it.
             Mesh(_s, _o, ProceduralMeshes::RING, _p.gold, {0.0f, 0.5f, 0.0f}, {1.04f, 0.4f, 1.04f});
         }},
        {ACQUIRED_ITEM::OVEN, Kitchen(S::OVEN_IN, {0.0f, 3.2f, 0.6f}), 0.0f, nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A golden crest on top of the oven.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.gold, Vector3::Zero(), {2.4f, 0.25f, 0.3f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {0.0f, 0.5f, 0.0f}, {0.7f, 0.7f, 0.2f});
             // Placed 0.1 nearer the viewer than the gold blob. Its front reaches -0.15 and the
             // gold's only -0.1, so the red isn't swallowed.
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.red, {0.0f, 0.5f, -0.1f}, {0.35f, 0.35f, 0.1f});
         }},
        {ACQUIRED_ITEM::POSTER_1,
         {1.7f, 6.2f, wall},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p) { Poster(_s, _o, _p, _p.deepPink, _p.cream, false); }},
        {ACQUIRED_ITEM::COLOR_BOTTLE_STAND, Kitchen(S::MAKE_COLOR, {2.2f, 0.0f, 0.6f}), 0.0f, nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.wood, {0.0f, 0.08f, 0.0f}, {1.6f, 0.16f, 0.6f});
             // Pointers into the palette avoid copying shared pointers. They are used only inside
             // this call, while the palette lives for all of Build.
             const MaterialPtr* bottles[3] = {&_p.red, &_p.blue, &_p.yellow};
             for (int index = 0; index < 3; ++index)
             {
                 // Gives x -0.5, 0 and 0.5, centred on the 1.6 wide base.
                 const float x = -0.5f + 0.5f * static_cast<float>(index);
                 Mesh(_s, _o, ProceduralMeshes::CAPSULE, *bottles[index], {x, 0.6f, 0.0f},
                      {1.3f, 0.9f, 1.3f});
                 Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.white, {x, 1.1f, 0.0f}, {0.16f, 0.2f, 0.16f});
             }
         }},
        {ACQUIRED_ITEM::MULTI_COLOR_MACARON,
         {-1.9f, top, counterZ + 0.35f},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A tower of macarons in every colour on a cake stand.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.white, {0.0f, 0.2f, 0.0f}, {0.2f, 0.4f, 0.2f});
             // The plate's top is 0.42 + 0.02 = 0.44, the height at which the lowest macaron
             // starts.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.white, {0.0f, 0.42f, 0.0f}, {1.0f, 0.04f, 1.0f});
             const MaterialPtr* shells[4] = {&_p.lilac, &_p.mint, &_p.lemon, &_p.pink};
             for (int level = 0; level < 4; ++level)
             {
                 // Sizes shrink upward as 0.62, 0.53, 0.44 and 0.35, while the heights rise by a
                 // fixed 0.26: 0.44, 0.70, 0.96 and 1.22. A larger shrink per level would open
                 // gaps unless that step shrinks too.
                 const float size = 0.62f - 0.09f * static_cast<float>(level);
                 Macaron(_s, _o, Vector3(0.0f, 0.44f + 0.26f * static_cast<float>(level), 0.0f), size,
                         *shells[level], _p.cream);
             }
         }},
        {ACQUIRED_ITEM::POSTER_2,
         {-1.2f, 7.3f, wall},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p) { Poster(_s, _o, _p, _p.sky, _p.white, true); }},
        {ACQUIRED_ITEM::KITTIN_TOOL_RACK,
         {-3.4f, 3.0f, wall - 0.1f},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // Turned to lie along x, this is the bar. The tools below have negative y, so they
             // hang from it, and z -0.05 brings them forward.
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.wood, Vector3::Zero(), {0.5f, 2.0f, 0.5f},
                  {0.0f, 0.0f, 90.0f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.steel, {-0.55f, -0.55f, -0.05f}, {0.3f, 0.6f, 0.3f});
             // A handle 0.7 long centred at -0.35 starts right at the bar and ends at -0.7, near
             // the bowl at -0.85. The wooden spoon follows the same rule with 0.8 and -0.4.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.steel, {0.0f, -0.35f, -0.05f}, {0.06f, 0.7f, 0.06f});
             Mesh(_s, _o, ProceduralMeshes::BOWL, _p.steel, {0.0f, -0.85f, -0.05f}, {0.4f, 0.5f, 0.4f});
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.wood, {0.55f, -0.4f, -0.05f}, {0.08f, 0.8f, 0.08f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.wood, {0.55f, -0.85f, -0.05f}, {0.22f, 0.3f, 0.1f});
         }},
        {ACQUIRED_ITEM::COMPOSITE_CREAM, Kitchen(S::SQUEEZE_FILLING, {2.2f, 0.0f, 0.6f}), 0.0f, nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // Two piping bags of cream side by side in a stand.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.sky, {0.0f, 0.3f, 0.0f}, {1.2f, 0.6f, 0.6f});
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.pink, {-0.25f, 1.0f, 0.0f}, {1.2f, 1.2f, 1.2f});
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.lemon, {0.25f, 1.0f, 0.0f}, {1.2f, 1.2f, 1.2f});
         }},
        {ACQUIRED_ITEM::DOLL,
         {2.9f, 6.3f, wall - 0.4f},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A teddy bear sitting on the shelf.
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.fur, {0.0f, 0.3f, 0.0f}, {0.55f, 0.6f, 0.45f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.fur, {0.0f, 0.8f, 0.0f}, {0.48f, 0.45f, 0.42f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.fur, {-0.2f, 1.02f, 0.0f}, {0.16f, 0.16f, 0.1f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.fur, {0.2f, 1.02f, 0.0f}, {0.16f, 0.16f, 0.1f});
             // The head is 0.42 deep, so its front is at about -0.21. Muzzle and eyes are centred
             // at -0.2 to be half sunk in it; further back they would vanish inside.
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.cream, {0.0f, 0.75f, -0.2f}, {0.2f, 0.14f, 0.1f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.ink, {-0.1f, 0.86f, -0.2f}, {0.06f, 0.06f, 0.04f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.ink, {0.1f, 0.86f, -0.2f}, {0.06f, 0.06f, 0.04f});
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.deepPink, {0.0f, 0.58f, -0.2f}, {0.3f, 0.1f, 0.05f});
         }},
        {ACQUIRED_ITEM::CASHER,
         {-3.2f, top, counterZ},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A shiny register with a golden crank.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.mint, {0.0f, 0.45f, 0.0f}, {1.5f, 0.9f, 1.0f});
             // Its underside is at 0.89 and the body's top at 0.9, so the slab is sunk by a hair
             // and no gap shows.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.cream, {0.0f, 0.95f, -0.15f}, {1.3f, 0.12f, 0.55f});
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.white, {0.0f, 1.35f, 0.3f}, {1.0f, 0.55f, 0.12f});
             // Laid along x, the crank's arm runs from 0.6 to 1.1. It starts inside the body,
             // whose side is at 0.75, and ends at the centre of the knob.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.gold, {0.85f, 0.7f, 0.0f}, {0.1f, 0.5f, 0.1f},
                  {0.0f, 0.0f, 90.0f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {1.1f, 0.7f, 0.0f}, {0.2f, 0.2f, 0.2f});
         }},
        {ACQUIRED_ITEM::BAG_OF_POWDER_UPGRADE, Kitchen(S::SQUEEZE_DOUGH, {3.3f, 0.0f, 1.9f}), 0.0f,
         [](auto& _s, auto& _o, const Palette& _p) {
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.paper, {0.0f, 0.5f, 0.0f}, {2.2f, 1.1f, 1.6f});
         },
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // Larger than the paper bag in each direction and lifted to 0.6, so the upgrade is
             // visible even from afar.
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.sack, {0.0f, 0.6f, 0.0f}, {2.6f, 1.3f, 2.0f});
             Mesh(_s, _o, ProceduralMeshes::RING, _p.deepPink, {0.0f, 1.05f, 0.0f}, {0.55f, 0.6f, 0.45f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {0.0f, 0.6f, -0.5f}, {0.35f, 0.35f, 0.06f});
         }},
        {ACQUIRED_ITEM::TABLE,
         {-6.0f, 0.0f, 7.0f},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A round café table with a cloth and a vase, and two stools.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.wood, {0.0f, 0.6f, 0.0f}, {0.2f, 1.2f, 0.2f});
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.pink, {0.0f, 1.22f, 0.0f}, {2.0f, 0.08f, 2.0f});
             // The white disc is 2.2 wide under the 2.0 pink one, so a 0.1 rim shows all round.
             // Their heights overlap between 1.18 and 1.21, which leaves no slit.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.white, {0.0f, 1.15f, 0.0f}, {2.2f, 0.12f, 2.2f});
             Mesh(_s, _o, ProceduralMeshes::CAPSULE, _p.mint, {0.0f, 1.55f, 0.0f}, {0.6f, 0.5f, 0.6f});
             for (const float x : {-1.6f, 1.6f})
             {
                 // Stools 0.8 high centred at 0.4 stand on the floor. Their inner edge is at 1.2
                 // and the table's edge at 1.1, so they don't touch.
                 Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.lemon, {x, 0.4f, 0.0f}, {0.8f, 0.8f, 0.8f});
             }
         }},
        {ACQUIRED_ITEM::MACARON_BOX_DECORATION, Kitchen(S::BOX_MACARON, {-2.4f, 0.0f, 0.9f}), 0.0f, nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A gift box with a ribbon and a bow, stacked on a plain one.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.pink, {0.0f, 0.3f, 0.0f}, {1.1f, 0.6f, 0.8f});
             // Each ribbon is 0.02 larger than the box in height and along its own length. Centred
             // at 0.31, it still starts at 0 and stands just proud of the box; equal sizes would
             // put faces in the same plane and make them flicker.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.lemon, {0.0f, 0.31f, 0.0f}, {0.16f, 0.62f, 0.82f});
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.lemon, {0.0f, 0.31f, 0.0f}, {1.12f, 0.62f, 0.16f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {-0.15f, 0.68f, 0.0f}, {0.3f, 0.18f, 0.14f});
             Mesh(_s, _o, ProceduralMeshes::BLOB, _p.gold, {0.15f, 0.68f, 0.0f}, {0.3f, 0.18f, 0.14f});
         }},
        {ACQUIRED_ITEM::TROPHY,
         {-1.6f, 4.6f, wall - 0.3f},
         0.0f,
         nullptr,
         [](auto& _s, auto& _o, const Palette& _p)
         {
             // A golden cup on a little wall shelf.
             Mesh(_s, _o, ProceduralMeshes::BOX, _p.wood, {0.0f, -0.06f, 0.1f}, {1.1f, 0.12f, 0.6f});
             // The cup is stacked from the shelf's top at 0: plinth up to 0.2, stem from 0.2 to
             // 0.5, bowl placed at 0.5. Changing one height means moving everything above it.
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.wood, {0.0f, 0.1f, 0.1f}, {0.5f, 0.2f, 0.5f});
             Mesh(_s, _o, ProceduralMeshes::CYLINDER, _p.gold, {0.0f, 0.35f, 0.1f}, {0.12f, 0.3f, 0.12f});
             Mesh(_s, _o, ProceduralMeshes::BOWL, _p.gold, {0.0f, 0.5f, 0.1f}, {0.8f, 1.2f, 0.8f});
             // The quarter turn about z stands the ring upright as a handle, and its twin mirrors
             // it at x 0.42.
             Mesh(_s, _o, ProceduralMeshes::RING, _p.gold, {-0.42f, 0.72f, 0.1f}, {0.35f, 0.35f, 0.35f},
                  {0.0f, 0.0f, 90.0f});
             Mesh(_s, _o, ProceduralMeshes::RING, _p.gold, {0.42f, 0.72f, 0.1f}, {0.35f, 0.35f, 0.35f},
                  {0.0f, 0.0f, 90.0f});
         }},
    };
}

}  // namespace

// Turns each table row into an object with an UpgradeItem and up to two child looks, which the
// item is told about. To have the shop's till replaced by the register, build the shop first.
std::vector<engine::Ref<game::UpgradeItem>> ShopDecorations::Build(engine::Scene& _scene)
{
    const Palette palette;
    SceneObject& root = _scene.CreateObject(ROOT);
    std::vector<engine::Ref<game::UpgradeItem>> items;
    for (const Decoration& decoration : Decorations())
    {
        SceneObject& object =
            Node(_scene, root, "Decoration_" + std::string(game::AcquiredItemName(decoration.item)),
                 decoration.position);
        // The yaw goes on the outer object, so the default and upgraded looks turn together.
        object.GetTransform().SetLocalEulerAngles({0.0f, decoration.yaw, 0.0f});
        game::UpgradeItem& item = object.AddComponent<game::UpgradeItem>();
        item.SetAcquiredItemType(decoration.item);
        // Three cases: a row with its own default look gets it as a child, the register borrows an
        // object from the shop, and the rest get no default object, so nothing stands there before
        // the upgrade.
        if (decoration.makeDefault)
        {
            SceneObject& look = Node(_scene, object, DEFAULT_OBJECT, Vector3::Zero());
            decoration.makeDefault(_scene, look, palette);
            item.SetDefaultObject(&look);
        }
        else if (decoration.item == ACQUIRED_ITEM::CASHER)
        {
            // The shop's own till makes way for the new register.
            SceneObject* shop = _scene.Find("Shop");
            // The path is searched below the shop object. Without a shop the item is given null
            // instead of a till.
            item.SetDefaultObject(shop != nullptr ? shop->Find("Counter/Till") : nullptr);
        }
        // Placed at the same zero offset as the default look, so switching between them happens in
        // place.
        SceneObject& look = Node(_scene, object, UPGRADE_OBJECT, Vector3::Zero());
        decoration.makeUpgrade(_scene, look, palette);
        item.SetUpgradeObject(&look);
        // Hidden until the progress manager says what is owned, so nothing shows for a frame by mistake.
        look.SetActive(false);
        items.emplace_back(&item);
    }
    return items;
}

}  // namespace content
