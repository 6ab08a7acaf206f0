// Name lookups over the scenes, UI rectangles and the main camera's projection.
#include "game/input/screen_locator.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace game
{

namespace
{

using engine::SceneObject;

// Looks objects up by name or path and turns them into a screen point, or into a result holding a
// failure code and a message built here. FindUI and FindObject get the object from FindByName and
// hand it to OfUI or OfObject, which also serve callers that already hold it. Those two check
// activity first and the screen bounds last, so the first obstacle met is the one reported.
ScreenPoint Problem(LOCATE_RESULT _result, std::string_view _what, std::string_view _name, const char* _why)
{
    ScreenPoint point;
    point.Result = _result;
    point.Message = std::string(_what) + " \"" + std::string(_name) + "\" " + _why;
    return point;
}

std::string_view NameOf(const SceneObject& _object)
{
    return _object.Name();
}

// The bounds are inclusive on all four sides: on a 1080 by 1920 screen, (1080, 1920) counts as on
// screen and (1081, 0) does not.
bool IsOnScreen(const engine::World& _world, engine::Vector2 _point)
{
    const engine::Screen& screen = _world.GetScreen();
    return _point.x >= 0.0f && _point.y >= 0.0f && _point.x <= static_cast<float>(screen.Width()) &&
           _point.y <= static_cast<float>(screen.Height());
}

// The first object in the scene matching the name or path; active ones win when _activeOnly.
SceneObject* FindIn(const engine::Scene& _scene, std::string_view _first, std::string_view _rest,
                    bool _activeOnly)
{
    for (SceneObject* object : _scene.ObjectsNamed(_first))
    {
        // The name list can still hold objects that are dead or about to be destroyed, so they are
        // passed over.
        if (!object->IsAlive() || object->IsDestroyPending())
        {
            continue;
        }
        // A candidate that lacks the rest of the path, or leads to an inactive object when active
        // ones are wanted, does not end the search; the next object with the same first name is
        // tried.
        SceneObject* found = _rest.empty() ? object : object->Find(_rest);
        if (found != nullptr && (!_activeOnly || found->ActiveInHierarchy()))
        {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

ScreenPoint ScreenPoint::Refused(std::string_view _name)
{
    return Problem(LOCATE_RESULT::REFUSED, "UI element", _name, "was found, but the press on it was refused");
}

SceneObject* ScreenLocator::FindByName(engine::World& _world, std::string_view _name)
{
    // Only the first slash splits: "A/B/C" gives "A" and "B/C". Without a slash, find returns
    // npos, and substr(0, npos) takes the whole name.
    const std::size_t slash = _name.find('/');
    const std::string_view first = _name.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : _name.substr(slash + 1);
    const engine::Scene* scenes[] = {&_world.ActiveScene(), &_world.PersistentScene()};
    // Activity is the outer loop, so an active object in the persistent scene beats an inactive
    // one in the active scene. The second pass accepts inactive objects too, which lets callers
    // report INACTIVE and not MISSING.
    for (const bool activeOnly : {true, false})
    {
        for (const engine::Scene* scene : scenes)
        {
            if (SceneObject* found = FindIn(*scene, first, rest, activeOnly))
            {
                return found;
            }
        }
    }
    return nullptr;
}

ScreenPoint ScreenLocator::FindUI(engine::World& _world, std::string_view _name)
{
    const SceneObject* object = FindByName(_world, _name);
    if (object == nullptr)
    {
        return Problem(LOCATE_RESULT::MISSING, "UI element", _name, "is not in the scene");
    }
    const engine::RectTransform* rect = engine::RectTransform::Find(*object);
    if (rect == nullptr)
    {
        return Problem(LOCATE_RESULT::NOT_UI, "Object", _name,
                       "has no RectTransform: it is not a UI element");
    }
    return OfUI(_world, *rect);
}

ScreenPoint ScreenLocator::FindObject(engine::World& _world, std::string_view _name)
{
    const SceneObject* object = FindByName(_world, _name);
    if (object == nullptr)
    {
        return Problem(LOCATE_RESULT::MISSING, "Scene object", _name, "is not in the scene");
    }
    return OfObject(_world, *object);
}

ScreenPoint ScreenLocator::OfUI(const engine::World& _world, const engine::RectTransform& _rect)
{
    const SceneObject& object = _rect.GetSceneObject();
    if (!object.ActiveInHierarchy())
    {
        return Problem(LOCATE_RESULT::INACTIVE, "UI element", NameOf(object), "is inactive");
    }
    // Only the centre counts: an element that is partly visible but centred outside is reported as
    // off screen, while one centred inside passes even if its edges stick out.
    const engine::Vector2 centre = _rect.ScreenRect().Center();
    if (!IsOnScreen(_world, centre))
    {
        return Problem(LOCATE_RESULT::OFF_SCREEN, "UI element", NameOf(object),
                       "has its centre off the screen");
    }
    return ScreenPoint::At(centre);
}

ScreenPoint ScreenLocator::OfObject(engine::World& _world, const engine::SceneObject& _object)
{
    if (!_object.ActiveInHierarchy())
    {
        return Problem(LOCATE_RESULT::INACTIVE, "Scene object", NameOf(_object), "is inactive");
    }
    const engine::Camera* camera = engine::Camera::Main(_world);
    if (camera == nullptr)
    {
        return Problem(LOCATE_RESULT::NO_CAMERA, "Scene object", NameOf(_object),
                       "cannot be placed on screen: there is no active main camera");
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(_object.GetTransform().Position());
    const engine::Vector2 onScreen(point.x, point.y);
    // Depth is tested before the bounds, because a point behind the camera can still project to x
    // and y values inside the screen. A depth of exactly zero is turned down as well.
    if (point.z <= 0.0f)
    {
        return Problem(LOCATE_RESULT::OFF_SCREEN, "Scene object", NameOf(_object),
                       "is behind the main camera");
    }
    if (!IsOnScreen(_world, onScreen))
    {
        return Problem(LOCATE_RESULT::OFF_SCREEN, "Scene object", NameOf(_object), "is off the screen");
    }
    return ScreenPoint::At(onScreen);
}

}  // namespace game
