// The gift of the first event: its models (procedural meshes in the shop's pastels) and its three
// stage clips.
#include "content/repayment_event.h"

#include <memory>
#include <string>
#include <utility>

#include "content/pastel_paint.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "game/progress/event_animation.h"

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
using RE = RepaymentEvent;

// A part is put out of sight by shrinking it to zero scale, so one scale track can both hide it
// and make it pop up. FLAT has the same numbers but stands for no rotation or no offset.
constexpr Vector3 HIDDEN{0.0f, 0.0f, 0.0f};
constexpr Vector3 ONE{1.0f, 1.0f, 1.0f};
constexpr Vector3 FLAT{0.0f, 0.0f, 0.0f};

// The gift box is 1 across and 0.8 high; its lid sits on top.
constexpr float GIFT_HEIGHT = 0.8f;
// Measured from the Gift node, not from the root, because the lid is the gift's child. It
// therefore falls, squashes and shrinks with the box without keys of its own for that.
constexpr Vector3 LID_CLOSED{0.0f, GIFT_HEIGHT, 0.0f};
// Where the oven waits inside the box, and where it stands on the open box.
constexpr Vector3 OVEN_INSIDE = RE::GIFT_PLACE + Vector3(0.0f, 0.1f, 0.0f);
// Works out to (0, 2.56, 3.7): counter top 1.76 plus box height 0.8. The oven hangs under the root
// rather than under the gift, so the box can squash and shrink away without taking the oven along.
constexpr Vector3 OVEN_ON_BOX = RE::GIFT_PLACE + Vector3(0.0f, GIFT_HEIGHT, 0.0f);
// Shifted left to leave room for the coins. At trophy scale the 0.9 wide body is 0.54 across and
// spans x from -0.49 to 0.05, while the coins stack at x = 0.36.
constexpr Vector3 OVEN_ON_SHELF = RE::SHELF_PLACE + Vector3(-0.22f, 0.0f, -0.3f);
// Things hop from the counter top to the shelf over the counter's front edge (z = 2.85), not through it.
constexpr float OVER_THE_EDGE_Z = 2.45f;
// Only a parking place while the coins have zero scale. When they burst out in stage 1 they start
// from the box's mouth instead, and the jump between the two is never seen.
constexpr Vector3 COIN_INSIDE = RE::GIFT_PLACE + Vector3(0.0f, 0.3f, 0.0f);

// Gives both the object's name in the model and the track path in the clips. The coins sit
// directly under the root, so the bare name is the whole path; both sides must keep using this
// function or the tracks lose their targets.
std::string Coin(int _index)
{
    return "Coin" + std::to_string(_index);
}
// Shared by model and clips in the same way as the coin names.
std::string Sparkle(int _index)
{
    return "Sparkle" + std::to_string(_index);
}

// Where coin i lands around the gift: in front and to the sides, where the camera sees it.
Vector3 CoinScatter(int _index)
{
    // One entry per coin, read without a range check, so the index must stay below COIN_COUNT. If
    // the count grows and the tables don't, the new entries are zero and those coins land at the
    // middle of the gift.
    static constexpr float X[RE::COIN_COUNT] = {-0.85f, 0.8f, -0.62f, 0.66f, -0.3f, 0.36f};
    static constexpr float Z[RE::COIN_COUNT] = {-0.3f, -0.26f, 0.32f, 0.3f, -0.52f, -0.5f};
    // The lift of 0.03 is there because a coin is modelled around its centre; at zero it would lie
    // half sunk in the counter.
    return RE::GIFT_PLACE + Vector3(X[_index], 0.03f, Z[_index]);
}
// Coin i's place in the little stack beside the trophy oven.
Vector3 CoinStack(int _index)
{
    // Each coin lies 0.055 above the one before, a little more than the 0.05 used for a coin's
    // thickness, so neighbours don't share a face. Coin 0 rests at y = 1.01 and coin 5 at 1.285,
    // all at the oven's depth, z = 2.62.
    return RE::SHELF_PLACE + Vector3(0.36f, 0.03f + 0.055f * static_cast<float>(_index), -0.3f);
}
// Whole turns look alike at rest but differ as key values, and that difference is what makes a
// coin tumble. Coin 3 after two turns is (720, 90, 0). Stage 2 must start from the same two turns
// that stage 1 ended on, otherwise the coins would unwind on their way to the shelf. The 30
// degrees per index keep the scattered coins from all pointing the same way.
Vector3 CoinSpin(int _index, int _turns)
{
    return {360.0f * static_cast<float>(_turns), 30.0f * static_cast<float>(_index), 0.0f};
}
Vector3 SparkleAroundGift(int _index)
{
    // Offsets from the gift's base, one per sparkle. A negative z is towards the player.
    static constexpr Vector3 AT[RE::SPARKLE_COUNT] = {
        {-0.75f, 1.45f, -0.2f}, {0.72f, 1.7f, -0.25f}, {-0.45f, 2.05f, -0.3f}, {0.5f, 1.15f, -0.45f}};
    return RE::GIFT_PLACE + AT[_index];
}
Vector3 SparkleAroundTrophy(int _index)
{
    // All of these lie at least 0.6 in front of the shelf's back. The trophy oven's knobs reach
    // only to about 0.52 (0.3 plus 0.37 * 0.6), so the sparkles appear in front of the oven and
    // not inside it.
    static constexpr Vector3 AT[RE::SPARKLE_COUNT] = {
        {-0.62f, 0.5f, -0.6f}, {0.6f, 0.55f, -0.6f}, {-0.1f, 0.72f, -0.65f}, {0.2f, 0.3f, -0.7f}};
    return RE::SHELF_PLACE + AT[_index];
}

// ---- Models ----

MaterialPtr Paint(const std::string& _name, const Color& _color, float _gloss)
{
    return PastelPaint::Make(_name, _color, _gloss);
}

// Creates an empty, named pivot for the clips to move. Its name becomes part of a track path, so
// renaming a node means changing the path used in the clips as well.
SceneObject& Node(engine::Scene& _scene, SceneObject& _parent, std::string _name, const Vector3& _position)
{
    SceneObject& node = _scene.CreateObject(std::move(_name), &_parent);
    node.GetTransform().SetLocalPosition(_position);
    return node;
}

// Puts each mesh on a child of its own, so the size of a piece never multiplies into its siblings
// and the pivot above stays at scale one for the clips. The child is named after the mesh, which
// gives siblings equal names; clips should therefore address the pivots and not these pieces.
void Mesh(engine::Scene& _scene, SceneObject& _parent, std::string_view _mesh, const MaterialPtr& _material,
          const Vector3& _position, const Vector3& _scale, const Vector3& _euler = FLAT)
{
    SceneObject& piece = Node(_scene, _parent, std::string(_mesh), _position);
    piece.GetTransform().SetLocalScale(_scale);
    piece.GetTransform().SetLocalEulerAngles(_euler);
    engine::MeshRenderer& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProceduralMeshes::Get(_mesh));
    // Pieces painted alike are given the same material object, so changing it through one of them
    // would recolour the others too.
    renderer.SetSharedMaterial(_material);
}

// One set per built model, handed to every builder so that they use the same material objects.
// Gold, for example, colours the bow's knot, the oven's trim, the shelf's frame, the coins and the
// sparkles.
struct Paints
{
    MaterialPtr wrap = Paint("GiftWrap", Color(1.0f, 0.66f, 0.76f, 1.0f), 0.4f);
    MaterialPtr lid = Paint("GiftLid", Color(0.98f, 0.56f, 0.7f, 1.0f), 0.4f);
    MaterialPtr ribbon = Paint("GiftRibbon", Color(1.0f, 0.92f, 0.55f, 1.0f), 0.6f);
    MaterialPtr gold = Paint("FundGold", Color(1.0f, 0.8f, 0.3f, 1.0f), 0.9f);
    MaterialPtr ovenBody = Paint("FundOven", Color(0.7f, 0.9f, 0.96f, 1.0f), 0.6f);
    MaterialPtr ovenTrim = Paint("FundOvenTrim", Color(0.98f, 0.98f, 1.0f, 1.0f), 0.7f);
    MaterialPtr glow = Paint("FundOvenGlow", Color(1.0f, 0.74f, 0.38f, 1.0f), 0.2f);
    MaterialPtr wood = Paint("FundShelf", Color(0.86f, 0.64f, 0.5f, 1.0f), 0.3f);
    MaterialPtr cream = Paint("FundBoard", Color(1.0f, 0.97f, 0.9f, 1.0f), 0.5f);
};

void BuildGift(engine::Scene& _scene, SceneObject& _root, const Paints& _p)
{
    SceneObject& gift = Node(_scene, _root, RE::GIFT, RE::GIFT_PLACE);
    Mesh(_scene, gift, ProceduralMeshes::BOX, _p.wrap, {0.0f, GIFT_HEIGHT * 0.5f, 0.0f},
         {1.0f, GIFT_HEIGHT, 1.0f});
    // Slightly larger than the box, so the ribbon's faces don't coincide with the box's and
    // flicker: it stands out 0.01 at the sides and 0.005 at the top.
    Mesh(_scene, gift, ProceduralMeshes::BOX, _p.ribbon, {0.0f, GIFT_HEIGHT * 0.5f, 0.0f},
         {0.18f, GIFT_HEIGHT + 0.01f, 1.02f});
    Mesh(_scene, gift, ProceduralMeshes::BOX, _p.ribbon, {0.0f, GIFT_HEIGHT * 0.5f, 0.0f},
         {1.02f, GIFT_HEIGHT + 0.01f, 0.18f});
    // Must stay named "Lid" under the gift, because the clips reach it as GIFT_LID, "Gift/Lid".
    // Its pieces are placed from the top of the box, so the whole lid flies and turns as one.
    SceneObject& lid = Node(_scene, gift, "Lid", LID_CLOSED);
    // Half the height of 0.2 is 0.1, so the underside rests on the node's origin. The width of
    // 1.12 overhangs the box by 0.06 on each side.
    Mesh(_scene, lid, ProceduralMeshes::BOX, _p.lid, {0.0f, 0.1f, 0.0f}, {1.12f, 0.2f, 1.12f});
    Mesh(_scene, lid, ProceduralMeshes::BOX, _p.ribbon, {0.0f, 0.1f, 0.0f}, {0.2f, 0.21f, 1.14f});
    Mesh(_scene, lid, ProceduralMeshes::BOX, _p.ribbon, {0.0f, 0.1f, 0.0f}, {1.14f, 0.21f, 0.2f});
    // The bow: two loops and a knot.
    Mesh(_scene, lid, ProceduralMeshes::BLOB, _p.ribbon, {-0.2f, 0.33f, 0.0f}, {0.42f, 0.24f, 0.2f},
         {0.0f, 0.0f, 28.0f});
    Mesh(_scene, lid, ProceduralMeshes::BLOB, _p.ribbon, {0.2f, 0.33f, 0.0f}, {0.42f, 0.24f, 0.2f},
         {0.0f, 0.0f, -28.0f});
    Mesh(_scene, lid, ProceduralMeshes::BLOB, _p.gold, {0.0f, 0.27f, 0.0f}, {0.16f, 0.16f, 0.16f});
}

// A little oven like the kitchen's, in a shiny new mint, its window glowing warm. Its front is -z.
void BuildOven(engine::Scene& _scene, SceneObject& _root, const Paints& _p)
{
    // Unlike the shelf, coins and sparkles, the oven isn't shrunk here; the first stage's keys
    // hide it.
    SceneObject& oven = Node(_scene, _root, RE::OVEN, OVEN_INSIDE);
    Mesh(_scene, oven, ProceduralMeshes::BOX, _p.ovenBody, {0.0f, 0.36f, 0.0f}, {0.9f, 0.66f, 0.66f});
    // The front is built in layers, each standing out from the last: body face at z = -0.33, this
    // panel at -0.36 and the glowing window at -0.375. Keep that order when moving one of them, or
    // it vanishes behind its neighbour.
    Mesh(_scene, oven, ProceduralMeshes::BOX, _p.ovenTrim, {0.0f, 0.32f, -0.34f}, {0.72f, 0.46f, 0.04f});
    Mesh(_scene, oven, ProceduralMeshes::BOX, _p.glow, {0.0f, 0.33f, -0.365f}, {0.5f, 0.26f, 0.02f});
    Mesh(_scene, oven, ProceduralMeshes::BOX, _p.gold, {0.0f, 0.62f, -0.345f}, {0.9f, 0.08f, 0.04f});
    for (int knob = 0; knob < 2; ++knob)
    {
        // The cylinder's axis is upright, so a quarter turn about x points the knob's round face
        // at the player.
        Mesh(_scene, oven, ProceduralMeshes::CYLINDER, _p.ovenTrim, {knob == 0 ? -0.3f : 0.3f, 0.62f, -0.37f},
             {0.1f, 0.04f, 0.1f}, {90.0f, 0.0f, 0.0f});
    }
    // Starts at y = 0.68, just below the body's top at 0.69, so no gap shows between them.
    Mesh(_scene, oven, ProceduralMeshes::CYLINDER, _p.ovenTrim, {0.26f, 0.78f, 0.12f}, {0.14f, 0.2f, 0.14f});
    for (int foot = 0; foot < 2; ++foot)
    {
        // The feet stand on the node's origin and the body begins at 0.03, where they end. That is
        // why the oven's target positions can simply be the height of the surface it stands on.
        Mesh(_scene, oven, ProceduralMeshes::BOX, _p.gold, {foot == 0 ? -0.34f : 0.34f, 0.015f, 0.0f},
             {0.12f, 0.03f, 0.5f});
    }
}

// The shelf the trophy stands on, against the counter's front: a board on two brackets, and behind
// it a cream board in a gold frame. Its top is the node's origin.
void BuildShelf(engine::Scene& _scene, SceneObject& _root, const Paints& _p)
{
    SceneObject& shelf = Node(_scene, _root, RE::SHELF, RE::SHELF_PLACE);
    // Scaling works from the node's origin, the back of the shelf's top, so growing from zero
    // makes the shelf come out of the counter's front.
    shelf.GetTransform().SetLocalScale(HIDDEN);
    // Centred half its thickness below the origin, which leaves the top surface exactly at y = 0,
    // where the oven and the coins are placed.
    Mesh(_scene, shelf, ProceduralMeshes::BOX, _p.wood, {0.0f, -0.035f, -0.24f}, {1.3f, 0.07f, 0.5f});
    for (int bracket = 0; bracket < 2; ++bracket)
    {
        // Reaches from y = -0.26 to -0.06 and so overlaps the board, whose underside is at -0.07,
        // by 0.01.
        Mesh(_scene, shelf, ProceduralMeshes::BOX, _p.wood, {bracket == 0 ? -0.5f : 0.5f, -0.16f, -0.12f},
             {0.07f, 0.2f, 0.2f});
    }
    Mesh(_scene, shelf, ProceduralMeshes::BOX, _p.gold, {0.0f, 0.26f, -0.01f}, {1.3f, 0.52f, 0.02f});
    // Smaller than the gold board and 0.015 in front of it, so the gold is left showing as a
    // frame, 0.06 wide at the left and right.
    Mesh(_scene, shelf, ProceduralMeshes::BOX, _p.cream, {0.0f, 0.28f, -0.025f}, {1.18f, 0.4f, 0.02f});
    // A gold medal on the board, over the coins.
    Mesh(_scene, shelf, ProceduralMeshes::BLOB, _p.gold, {0.36f, 0.42f, -0.04f}, {0.12f, 0.12f, 0.03f});
}

void BuildCoinsAndSparkles(engine::Scene& _scene, SceneObject& _root, const Paints& _p)
{
    for (int index = 0; index < RE::COIN_COUNT; ++index)
    {
        SceneObject& coin = Node(_scene, _root, Coin(index), COIN_INSIDE);
        // Coins stay invisible until the opening stage scales them up.
        coin.GetTransform().SetLocalScale(HIDDEN);
        Mesh(_scene, coin, ProceduralMeshes::CYLINDER, _p.gold, FLAT, {0.34f, 0.05f, 0.34f});
        // Raised by 0.005 and hardly thicker than the coin, the inner disc shows on the upper face
        // and stays buried in the lower one.
        Mesh(_scene, coin, ProceduralMeshes::CYLINDER, _p.ribbon, {0.0f, 0.005f, 0.0f},
             {0.22f, 0.052f, 0.22f});
    }
    for (int index = 0; index < RE::SPARKLE_COUNT; ++index)
    {
        SceneObject& sparkle = Node(_scene, _root, Sparkle(index), SparkleAroundGift(index));
        sparkle.GetTransform().SetLocalScale(HIDDEN);
        Mesh(_scene, sparkle, ProceduralMeshes::BLOB, _p.gold, FLAT, {0.2f, 0.2f, 0.2f});
    }
}

// ---- Clips ----

// The keys of one clip, part by part.
class Stage
{
public:
    // Name and length come from the same index of STAGE_STATES and STAGE_LENGTHS, so the clip and
    // its controller state go by one name.
    Stage(const char* _name, float _length) : m_Clip(std::make_shared<AnimationClip>(_name, _length, false))
    {
    }

    // Every call adds another track, so all keys of one part's property belong in a single chain
    // on the returned reference.
    engine::AnimationTrack& Position(const std::string& _path)
    {
        return m_Clip->AddTrack(_path, AnimatedProperty::LOCAL_POSITION);
    }
    engine::AnimationTrack& Scale(const std::string& _path)
    {
        return m_Clip->AddTrack(_path, AnimatedProperty::LOCAL_SCALE);
    }
    engine::AnimationTrack& Euler(const std::string& _path)
    {
        return m_Clip->AddTrack(_path, AnimatedProperty::LOCAL_EULER_ANGLES);
    }
    // A part that keeps one pose for the whole stage.
    void Hold(const std::string& _path, const Vector3& _position, const Vector3& _scale,
              const Vector3& _euler = FLAT)
    {
        Position(_path).Key(0.0f, _position);
        Scale(_path).Key(0.0f, _scale);
        Euler(_path).Key(0.0f, _euler);
    }

    // Call this last, once all keys are in. The end event sits at the clip's full length and not
    // at its last key: the first stage stops moving at 1.65 s but reports its end at 1.8 s, which
    // leaves a short rest.
    std::shared_ptr<const AnimationClip> Finish()
    {
        m_Clip->AddEvent(m_Clip->Length(), std::string(game::EventAnimation::ANIMATION_END_OPERATION));
        return m_Clip;
    }

private:
    std::shared_ptr<AnimationClip> m_Clip;
};

// Stage 0: the gift drops onto the counter, squashes, springs back and wobbles.
std::shared_ptr<const AnimationClip> ArriveClip()
{
    Stage stage(RE::STAGE_STATES[0], RE::STAGE_LENGTHS[0]);
    const Vector3 at = RE::GIFT_PLACE;
    // Falls from y = 4.56 to the counter top at 1.76 in 0.45 s; the scale and rotation keys below
    // are timed around that landing.
    stage.Position(RE::GIFT).Key(0.0f, at + Vector3(0.0f, 2.8f, 0.0f)).Key(0.45f, at);
    // Tall and thin while falling, flattest at 0.52 s just after the landing, then ever smaller
    // swings back to one. The node's origin is at the base, so the box squashes against the
    // counter and doesn't lift off it.
    stage.Scale(RE::GIFT)
        .Key(0.0f, Vector3(0.75f, 1.25f, 0.75f))
        .Key(0.42f, Vector3(0.9f, 1.12f, 0.9f))
        .Key(0.52f, Vector3(1.25f, 0.7f, 1.25f))
        .Key(0.66f, Vector3(0.92f, 1.1f, 0.92f))
        .Key(0.8f, Vector3(1.05f, 0.96f, 1.05f))
        .Key(0.95f, ONE);
    // The turn about y ends as the box settles; the sideways wobble then dies out over 6, -5, 3
    // and 0 degrees.
    stage.Euler(RE::GIFT)
        .Key(0.0f, Vector3(0.0f, -30.0f, 0.0f))
        .Key(0.45f, Vector3(0.0f, 6.0f, 0.0f))
        .Key(0.7f, FLAT)
        .Key(1.05f, Vector3(0.0f, 0.0f, 6.0f))
        .Key(1.25f, Vector3(0.0f, 0.0f, -5.0f))
        .Key(1.45f, Vector3(0.0f, 0.0f, 3.0f))
        .Key(1.65f, FLAT);
    stage.Hold(RE::GIFT_LID, LID_CLOSED, ONE);
    stage.Hold(RE::OVEN, OVEN_INSIDE, HIDDEN);
    stage.Hold(RE::SHELF, RE::SHELF_PLACE, HIDDEN);
    for (int index = 0; index < RE::COIN_COUNT; ++index)
    {
        stage.Hold(Coin(index), COIN_INSIDE, HIDDEN);
    }
    for (int index = 0; index < RE::SPARKLE_COUNT; ++index)
    {
        stage.Hold(Sparkle(index), SparkleAroundGift(index), HIDDEN);
    }
    return stage.Finish();
}

// Stage 1: the gift shakes, the lid flies off, coins burst out and the little oven rises onto the box.
std::shared_ptr<const AnimationClip> OpenClip()
{
    Stage stage(RE::STAGE_STATES[1], RE::STAGE_LENGTHS[1]);
    const Vector3 at = RE::GIFT_PLACE;
    // A single key is enough to keep the gift in place for the whole stage.
    stage.Position(RE::GIFT).Key(0.0f, at);
    stage.Euler(RE::GIFT)
        .Key(0.0f, FLAT)
        .Key(0.1f, Vector3(0.0f, 0.0f, -7.0f))
        .Key(0.2f, Vector3(0.0f, 0.0f, 7.0f))
        .Key(0.3f, Vector3(0.0f, 0.0f, -7.0f))
        .Key(0.4f, Vector3(0.0f, 0.0f, 7.0f))
        .Key(0.5f, FLAT);
    // First key at 0.5 s, when the shaking ends. Here and below, late first keys count on their
    // value holding from the start of the clip, which is also what keeps the coins and the oven
    // hidden until their turn.
    stage.Scale(RE::GIFT)
        .Key(0.5f, ONE)
        .Key(0.6f, Vector3(1.1f, 0.85f, 1.1f))
        .Key(0.72f, Vector3(0.95f, 1.08f, 0.95f))
        .Key(0.85f, ONE);
    // Leaves at 0.6 s, when the box is squashed flattest, as if the spring threw it. The points
    // are in the gift's space: up to 2.1 above the base, then falling off to the right.
    stage.Position(RE::GIFT_LID)
        .Key(0.6f, LID_CLOSED)
        .Key(0.95f, Vector3(0.9f, 2.1f, -0.3f))
        .Key(1.3f, Vector3(1.7f, 1.5f, -0.5f));
    stage.Euler(RE::GIFT_LID).Key(0.6f, FLAT).Key(1.3f, Vector3(-40.0f, 0.0f, -250.0f));
    // Full size until 1.05 s, then gone by 1.35 s, about when the flight ends, so the lid never
    // has to land anywhere.
    stage.Scale(RE::GIFT_LID).Key(0.6f, ONE).Key(1.05f, ONE).Key(1.35f, HIDDEN);

    for (int index = 0; index < RE::COIN_COUNT; ++index)
    {
        const std::string coin = Coin(index);
        // Coins leave 0.07 s apart, from 0.65 s for coin 0 to 1.0 s for coin 5. The last one is at
        // rest at 1.85 s, well inside the stage's 2.6 s; more coins or wider gaps must still fit.
        const float start = 0.65f + 0.07f * static_cast<float>(index);
        const Vector3 land = CoinScatter(index);
        // Just past halfway to the landing point and 1.6, 1.75 or 1.9 higher, repeating every
        // three coins so the arcs differ. Coin 0 peaks at x = -0.4675, y = 3.3765.
        const Vector3 peak = Vector3::Lerp(at, land, 0.55f) +
                             Vector3(0.0f, 1.6f + 0.15f * static_cast<float>(index % 3), 0.0f);
        stage.Position(coin)
            .Key(start, OVEN_ON_BOX)
            .Key(start + 0.3f, peak)
            .Key(start + 0.65f, land)
            .Key(start + 0.75f, land + Vector3(0.0f, 0.08f, 0.0f))
            .Key(start + 0.85f, land);
        // Grows within 0.08 s at the box's mouth, so the coin seems to come out of the box.
        stage.Scale(coin).Key(start, HIDDEN).Key(start + 0.08f, ONE);
        stage.Euler(coin).Key(start, CoinSpin(index, 0)).Key(start + 0.65f, CoinSpin(index, 2));
    }

    // Rises only after the lid has left, overshoots to 1.7 above the gift's base and drops to the
    // box's top at 0.8. The squash at 1.7 s in the scale track answers that landing at 1.6 s.
    stage.Position(RE::OVEN)
        .Key(0.9f, OVEN_INSIDE)
        .Key(1.35f, at + Vector3(0.0f, 1.7f, 0.0f))
        .Key(1.6f, OVEN_ON_BOX);
    stage.Scale(RE::OVEN)
        .Key(0.9f, HIDDEN)
        .Key(1.3f, Vector3(1.1f, 1.1f, 1.1f))
        .Key(1.6f, ONE)
        .Key(1.7f, Vector3(1.12f, 0.85f, 1.12f))
        .Key(1.85f, Vector3(0.95f, 1.07f, 0.95f))
        .Key(2.0f, ONE);
    // Half a turn on the way up, ending with the front, -z, towards the player.
    stage.Euler(RE::OVEN).Key(0.9f, Vector3(0.0f, -180.0f, 0.0f)).Key(1.6f, FLAT);

    for (int index = 0; index < RE::SPARKLE_COUNT; ++index)
    {
        const std::string sparkle = Sparkle(index);
        // The first sparkle starts just before the oven lands; the last one starts at 1.74 s and
        // is gone at 2.24 s.
        const float start = 1.5f + 0.08f * static_cast<float>(index);
        stage.Position(sparkle).Key(0.0f, SparkleAroundGift(index));
        // Ends at zero scale, so the next stage can move the sparkles to the trophy unseen.
        stage.Scale(sparkle).Key(start, HIDDEN).Key(start + 0.15f, ONE * 1.2f).Key(start + 0.5f, HIDDEN);
        stage.Euler(sparkle).Key(0.0f, FLAT);
    }
    stage.Hold(RE::SHELF, RE::SHELF_PLACE, HIDDEN);
    return stage.Finish();
}

// Stage 2: the shelf pops out of the counter's front, the oven hops down onto it, the box shrinks away
// and the coins stack up beside the oven: the trophy that stays.
std::shared_ptr<const AnimationClip> SettleClip()
{
    Stage stage(RE::STAGE_STATES[2], RE::STAGE_LENGTHS[2]);
    const Vector3 trophy = ONE * RE::TROPHY_OVEN_SCALE;
    stage.Position(RE::SHELF).Key(0.0f, RE::SHELF_PLACE);
    // Fully grown at 0.6 s, before the oven touches down on it at 1.05 s.
    stage.Scale(RE::SHELF).Key(0.15f, HIDDEN).Key(0.45f, ONE * 1.12f).Key(0.6f, ONE);
    stage.Euler(RE::SHELF).Key(0.0f, FLAT);

    // The middle point is (-0.22, 2.76, 2.45), out in front of the edge. On the shelf the oven's
    // back must clear the edge at z = 2.85: at scale 0.6 it reaches 2.62 + 0.33 * 0.6 = 2.818,
    // while at full size it would reach 2.95 and cut into the counter.
    stage.Position(RE::OVEN)
        .Key(0.35f, OVEN_ON_BOX)
        .Key(0.75f, Vector3(OVEN_ON_SHELF.x, OVEN_ON_BOX.y + 0.2f, OVER_THE_EDGE_Z))
        .Key(1.05f, OVEN_ON_SHELF);
    // A spin and down to the trophy's size before it drops past the counter's edge.
    stage.Scale(RE::OVEN)
        .Key(0.35f, ONE)
        .Key(0.75f, trophy)
        .Key(1.05f, trophy)
        .Key(1.15f, Vector3(1.12f, 0.85f, 1.12f) * RE::TROPHY_OVEN_SCALE)
        .Key(1.3f, trophy);
    // One full turn, so it faces the player again when the drop begins.
    stage.Euler(RE::OVEN).Key(0.35f, FLAT).Key(0.75f, Vector3(0.0f, 360.0f, 0.0f));

    stage.Position(RE::GIFT).Key(0.0f, RE::GIFT_PLACE);
    stage.Euler(RE::GIFT).Key(0.0f, FLAT);
    // The box starts to go only after the oven has left it at 0.35 s.
    stage.Scale(RE::GIFT).Key(0.9f, ONE).Key(1.1f, Vector3(1.1f, 0.9f, 1.1f)).Key(1.35f, HIDDEN);
    // The lid flew off in the stage before; hidden here, it can't reappear on the shrinking box.
    stage.Hold(RE::GIFT_LID, LID_CLOSED, HIDDEN);

    for (int index = 0; index < RE::COIN_COUNT; ++index)
    {
        const std::string coin = Coin(index);
        // Starting 0.12 s apart makes the stack grow from the bottom: coin 0 lands at 1.6 s, coin
        // 1 at 1.72 s and coin 5 at 2.2 s, before the stage ends at 2.4 s.
        const float start = 1.1f + 0.12f * static_cast<float>(index);
        const Vector3 from = CoinScatter(index);
        const Vector3 to = CoinStack(index);
        // Begins exactly where the opening stage left the coin, so the change of clip doesn't
        // show. The middle point is already over the stack's x, at y = 2.34 and in front of the
        // edge, and from there the coin drops back onto the shelf.
        stage.Position(coin)
            .Key(start, from)
            .Key(start + 0.3f, Vector3(to.x, from.y + 0.55f, OVER_THE_EDGE_Z))
            .Key(start + 0.5f, to);
        stage.Scale(coin).Key(0.0f, ONE);
        // Turning flat, so a coin's edge never dips into the counter on the way.
        stage.Euler(coin).Key(start, CoinSpin(index, 2)).Key(start + 0.5f, CoinSpin(0, 2));
    }
    for (int index = 0; index < RE::SPARKLE_COUNT; ++index)
    {
        const std::string sparkle = Sparkle(index);
        // Overlaps the last coins' flight; the final sparkle is gone at 2.33 s, so the trophy is
        // left without any.
        const float start = 1.85f + 0.06f * static_cast<float>(index);
        stage.Position(sparkle).Key(0.0f, SparkleAroundTrophy(index));
        stage.Scale(sparkle).Key(start, HIDDEN).Key(start + 0.12f, ONE).Key(start + 0.3f, HIDDEN);
        stage.Euler(sparkle).Key(0.0f, FLAT);
    }
    return stage.Finish();
}

// Makes the whole model under one root. The names given by the builders are the paths the clips
// look up from that root.
SceneObject& Build(engine::Scene& _scene)
{
    SceneObject& root = _scene.CreateObject(RE::TEMPLATE_NAME);
    const Paints paints;
    BuildGift(_scene, root, paints);
    BuildOven(_scene, root, paints);
    BuildShelf(_scene, root, paints);
    BuildCoinsAndSparkles(_scene, root, paints);
    // The behaviour takes the animator it finds when it is created.
    root.AddComponent<engine::Animator>().SetController(RepaymentEvent::MakeController());
    // Has to be the same integer parameter the controller declares, since the transitions between
    // stages test it.
    root.AddComponent<game::EventAnimation>().SetStepParamName(RE::STAGE_PARAM);
    return root;
}

}  // namespace

// The stage number is the index into STAGE_STATES and also the value the transitions compare with,
// so states, clips and values must keep the same order. There are no transitions backwards:
// setting a lower stage doesn't replay it.
std::shared_ptr<const engine::AnimatorController> RepaymentEvent::MakeController()
{
    auto controller = std::make_shared<engine::AnimatorController>(TEMPLATE_NAME);
    controller->AddInteger(STAGE_PARAM, 0);
    controller->AddState(STAGE_STATES[0], ArriveClip())
        .AddState(STAGE_STATES[1], OpenClip())
        .AddState(STAGE_STATES[2], SettleClip());
    // Each stage follows the one before as soon as it is asked for.
    controller->AddTransition(STAGE_STATES[0], STAGE_STATES[1]).IfEquals(STAGE_PARAM, 1);
    // Lets the gift go straight to the trophy when the parameter reads 2 while stage 0 is playing.
    // This works because the last clip keys every part itself and needs nothing from the opening
    // stage.
    controller->AddTransition(STAGE_STATES[0], STAGE_STATES[2]).IfEquals(STAGE_PARAM, 2);
    controller->AddTransition(STAGE_STATES[1], STAGE_STATES[2]).IfEquals(STAGE_PARAM, 2);
    return controller;
}

// Hands Build over as the prefab's builder, then makes the one instance that serves as the
// template.
engine::SceneObject& RepaymentEvent::BuildTemplate(engine::Scene& _scene)
{
    const std::shared_ptr<const engine::Prefab> prefab =
        _scene.GetWorld().RegisterPrefab(TEMPLATE_NAME, Build);
    SceneObject& object = _scene.Instantiate(prefab);
    // A template waits inactive; only its clones play.
    object.SetActive(false);
    return object;
}

}  // namespace content
