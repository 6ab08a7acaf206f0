// ScreenLocator: where a thing a player can see is on the screen, found by its name: a UI element at
// the centre of its RectTransform's screen rectangle, a scene object where the active main camera
// shows it. When the thing cannot be pressed there, the answer says why in words, so a failing test
// or the bot's log names the problem (missing, inactive, off screen, no camera).
//
// A name is an object's own name, or a path of names from one object down its children
// ("ResultPanel/NextButton") where the same name appears more than once. An active object is preferred
// to an inactive one of the same name. The active scene is searched first, then the persistent one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector2.h"

namespace engine
{
class RectTransform;
class SceneObject;
class World;
}  // namespace engine

namespace game
{

enum class LOCATE_RESULT : std::int32_t
{
    FOUND = 0,
    // No object of that name.
    MISSING = 1,
    // The object is there but inactive (itself or a parent).
    INACTIVE = 2,
    // It lies outside the screen, or behind the camera.
    OFF_SCREEN = 3,
    // A scene object, but no active main camera shows the scene.
    NO_CAMERA = 4,
    // A UI element was asked for, and the object has no RectTransform.
    NOT_UI = 5,
    // It was found, but the press on it was refused (every pointer already down).
    REFUSED = 6,
};

struct ScreenPoint
{
    LOCATE_RESULT Result = LOCATE_RESULT::MISSING;
    // Screen pixels, origin bottom-left; meaningful when found.
    engine::Vector2 Position;
    // Empty when found; otherwise what is wrong, naming the thing.
    std::string Message;

    bool Found() const { return Result == LOCATE_RESULT::FOUND; }
    explicit operator bool() const { return Found(); }

    static ScreenPoint At(engine::Vector2 _position) { return {LOCATE_RESULT::FOUND, _position, {}}; }
    static ScreenPoint Refused(std::string_view _name);
};

class ScreenLocator
{
public:
    static ScreenPoint FindUI(engine::World& _world, std::string_view _name);
    static ScreenPoint FindObject(engine::World& _world, std::string_view _name);

    // The same for a thing already in hand.
    static ScreenPoint OfUI(const engine::World& _world, const engine::RectTransform& _rect);
    static ScreenPoint OfObject(engine::World& _world, const engine::SceneObject& _object);

    // The object by name or path, an active one first; nullptr when there is none.
    static engine::SceneObject* FindByName(engine::World& _world, std::string_view _name);
};

}  // namespace game
