// StationModels: the pieces and stations the cooking steps show, as scene object hierarchies built from
// procedural meshes in flat pastels: a piped dough disc with its guide ring, an assembled macaron, the
// oven with its tray of six discs, the macaron box with its tray of three macarons, and the counter's
// plate of three macarons.
//
// Piece units. A dough disc is 1.6 across at size 1 and 0.18 high, its guide ring of the same width.
// A macaron's shells are 1.6 across and 0.5 high; the macaron's origin is the middle of its bottom
// shell, so it rests 0.25 above what it stands on. The top shell lands with its middle at
// (0, cream / 10 + 0.5, 0), just over the cream, and waits at (1.8, -0.075, 0), clear of the bottom
// shell. The cream is a dollop 1.3 across and 1 high at size 1 that squashes to a disc between the
// shells at the finished macaron's scale (size, 0.05, size). Stations scale their pieces down.
//
// The station builders put an Animator with the station's controller (StationAnimations) on the
// station's root, where its unit behaviour is meant to go, and stand on their own bench.
#pragma once

#include <array>
#include <memory>

#include "engine/math/vector3.h"

namespace engine
{
class Material;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace content
{

class StationModels
{
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    static constexpr int MACARON_COUNT = 3;
    static constexpr int DOUGH_COUNT = MACARON_COUNT * 2;

    // Piece names, as children of a piece's root.
    static constexpr const char* DOUGH_DISC = "Disc";
    static constexpr const char* GUIDE_RING = "GuideRing";
    static constexpr const char* FILLING = "Filling";
    static constexpr const char* DOUGH_TOP = "DoughTop";
    static constexpr const char* DOUGH_BOTTOM = "DoughBottom";

    // Station part names, as children of a station's root: what the station's clips move.
    static constexpr const char* TRAY = "Tray";
    static constexpr const char* OVEN = "Oven";
    static constexpr const char* OVEN_DOOR = "Oven/Door";
    static constexpr const char* OVEN_GLOW = "Oven/Glow";
    static constexpr const char* BOX = "Box";
    static constexpr const char* BOX_LID = "Box/Lid";
    static constexpr const char* PLATE = "Plate";

    // Where the top shell waits beside the bottom shell, and the first part of where it lands.
    static constexpr engine::Vector3 TOP_WAIT_POSITION{1.8f, -0.075f, 0.0f};
    static constexpr float TOP_LANDING_HEIGHT = 0.5f;
    // The macaron's origin above what it rests on.
    static constexpr float MACARON_REST_HEIGHT = 0.25f;

    // The shared materials that colour the pieces: the stage manager tints them with what was mixed.
    // Any left empty gets a pastel of its own.
    struct PieceMaterials
    {
        MaterialPtr upper;
        MaterialPtr lower;
        MaterialPtr filling;
    };

    struct DoughModel
    {
        engine::SceneObject* root = nullptr;
        // Its local scale shows the ordered size.
        engine::SceneObject* guideRing = nullptr;
        // Its local scale is the piped size.
        engine::Transform* dough = nullptr;
    };

    struct MacaronModel
    {
        engine::SceneObject* root = nullptr;
        engine::Transform* guideRing = nullptr;
        engine::Transform* filling = nullptr;
        engine::Transform* doughTop = nullptr;
        engine::Transform* doughBottom = nullptr;
    };

    struct OvenStation
    {
        engine::SceneObject* root = nullptr;
        engine::SceneObject* oven = nullptr;
        engine::SceneObject* tray = nullptr;
        // Bottom shells' discs first, then the top shells', as the making record lists the sizes.
        std::array<DoughModel, DOUGH_COUNT> discs;
    };

    struct BoxStation
    {
        engine::SceneObject* root = nullptr;
        engine::SceneObject* tray = nullptr;
        engine::SceneObject* box = nullptr;
        std::array<MacaronModel, MACARON_COUNT> macarons;
    };

    struct CounterPlate
    {
        engine::SceneObject* plate = nullptr;
        std::array<MacaronModel, MACARON_COUNT> macarons;
    };

    // A disc at size 0 with its ring at size 1; _material colours the dough.
    static DoughModel BuildDough(engine::Scene& _scene, engine::SceneObject* _parent, const char* _name,
                                 const MaterialPtr& _material);
    // A finished macaron at size 1, its top shell landed on the cream, guide ring hidden.
    static MacaronModel BuildMacaron(engine::Scene& _scene, engine::SceneObject* _parent, const char* _name,
                                     const PieceMaterials& _materials);

    // The station roots are placed and turned by the caller (see StationLayout).
    static OvenStation BuildOvenStation(engine::Scene& _scene, engine::SceneObject* _parent,
                                        const PieceMaterials& _materials);
    static BoxStation BuildBoxStation(engine::Scene& _scene, engine::SceneObject* _parent,
                                      const PieceMaterials& _materials);
    // The plate under _counterUnit (the order unit's object, at the world origin): it waits hidden on
    // the player's side of the counter; the counter's controller goes on _counterUnit.
    static CounterPlate BuildCounterPlate(engine::Scene& _scene, engine::SceneObject& _counterUnit,
                                          const PieceMaterials& _materials);

    // Station layouts in their roots' space: a station's front (toward its camera) is -z, and y = 0 is
    // its bench top. The clips move the parts between these places.
    static constexpr float OVEN_DOUGH_SCALE = 0.4f;
    static constexpr engine::Vector3 OVEN_POSITION{0.0f, 0.0f, 0.6f};
    static constexpr engine::Vector3 OVEN_TRAY_OUT{0.0f, 0.45f, -2.2f};
    static constexpr engine::Vector3 OVEN_TRAY_IN{0.0f, 0.45f, 0.6f};
    static constexpr float OVEN_DOOR_OPEN_ANGLE = -90.0f;
    static constexpr float BOX_MACARON_SCALE = 0.4f;
    static constexpr engine::Vector3 BOX_TRAY_POSITION{-1.3f, 0.0f, -0.3f};
    static constexpr engine::Vector3 BOX_POSITION{1.3f, 0.0f, 0.2f};
    static constexpr float BOX_LID_OPEN_ANGLE = -110.0f;
    // Macaron i on the box's tray and in the box, in the tray's space.
    static engine::Vector3 BoxTraySlot(int _index);
    static engine::Vector3 BoxInsideSlot(int _index);
    // The counter plate, in the order unit's space: where it appears and where it is handed over.
    static constexpr float PLATE_MACARON_SCALE = 0.3f;
    static constexpr engine::Vector3 PLATE_START{0.0f, 1.76f, 3.25f};
    static constexpr engine::Vector3 PLATE_END{0.0f, 1.76f, 4.3f};

    // Fills in the empty materials of _materials with pastel ones.
    static PieceMaterials Complete(PieceMaterials _materials);
};

}  // namespace content
