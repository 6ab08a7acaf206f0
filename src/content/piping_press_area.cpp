// PipingPressArea: the panel, the press area with its captions and hints, and the press bindings.
#include "content/piping_press_area.h"

#include "content/dough_station.h"
#include "content/shop_screens.h"
#include "content/ui_layout.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "game/cooking/piping.h"
#include "game/cooking/piping_unit.h"

namespace content
{

namespace
{

using engine::Rect;
using engine::SceneObject;

// Reuses a rect the object already has and adds one only if it is missing, so callers needn't care
// whether another component brought one along.
engine::RectTransform& RectOf(SceneObject& _object)
{
    if (engine::RectTransform* rect = _object.GetComponent<engine::RectTransform>())
    {
        return *rect;
    }
    return _object.AddComponent<engine::RectTransform>();
}

engine::Image& MakeFinger(engine::Scene& _scene, SceneObject& _screen, const char* _name, const Rect& _area)
{
    SceneObject& object = _scene.CreateObject(_name, &_screen);
    engine::Image& image = object.AddComponent<engine::Image>();
    UiLayout::Place(RectOf(object), _area);
    image.SetSprite(engine::ResourceLoader::For(_scene.GetWorld()).LoadSprite(DoughStation::FINGER_PICTURE));
    // A hint only: presses go to the area under it.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

// Builds the screen from the outside in, then links both ways: the area's events call the unit,
// and the unit receives a reference to the area's Piping.
SceneObject& PipingPressArea::Build(engine::Scene& _scene, SceneObject& _canvas, const Look& _look,
                                    game::PipingUnit& _unit)
{
    SceneObject& screen = _scene.CreateObject(_look.screen, &_canvas);
    UiLayout::Stretch(RectOf(screen));
    // Hidden from the start, so it never shows for the frame before its behaviour hides it.
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    group.SetAlpha(0.0f);
    // Goes with the zero alpha: while unseen, the screen shouldn't hold back presses meant for the
    // rest of the canvas.
    group.SetBlocksInput(false);

    // The press area: a wide soft panel along the bottom, clear of the tray in the middle of the view.
    engine::Image& area = UiLayout::MakePanel(_scene, screen, "PressArea", Rect{90.0f, 70.0f, 900.0f, 400.0f},
                                              _look.areaColour);
    area.SetSprite(engine::ProceduralSprites::GetSprite(engine::ProceduralSprites::ROUNDED));
    area.SetSliced(true);
    area.SetSliceScale(1.5f);
    SceneObject& areaObject = area.GetSceneObject();
    SceneObject& caption = _scene.CreateObject("Caption", &areaObject);
    // The captions are children of the area, so their rects are measured within it: both span its
    // full 900 width and stack inside its 400 height.
    UiLayout::Place(RectOf(caption), Rect{0.0f, 200.0f, 900.0f, 130.0f});
    UiLayout::MakeLabel(_scene, caption, "Title", "Press and hold", 72, ShopScreens::INK);
    SceneObject& hint = _scene.CreateObject("Hint", &areaObject);
    UiLayout::Place(RectOf(hint), Rect{0.0f, 90.0f, 900.0f, 100.0f});
    UiLayout::MakeLabel(_scene, hint, "Text", _look.hint, 44, ShopScreens::INK);

    // Sits on the same object as the area's image, the surface that presses land on.
    game::Piping& piping = areaObject.AddComponent<game::Piping>();
    // The fingers belong to the screen, not the area, so their rects use the screen's coordinates.
    // The area spans 90 to 990 across; the right finger ends at 982 and the left one starts at 98,
    // each 8 in from its side.
    piping.SetFingerRight(engine::Ref<engine::Image>(
        MakeFinger(_scene, screen, "FingerRight", Rect{790.0f, 330.0f, 192.0f, 192.0f})));
    // Without the left hint no object is made and SetFingerLeft isn't called, so Piping must cope
    // with having only the right finger.
    if (_look.leftHint)
    {
        piping.SetFingerLeft(engine::Ref<engine::Image>(
            MakeFinger(_scene, screen, "FingerLeft", Rect{98.0f, 330.0f, 192.0f, 192.0f})));
    }
    // Both listeners capture this Ref by value, since the local is gone once Build returns. They
    // test it on every event because the unit may no longer exist by then; a captured plain
    // reference couldn't be tested.
    engine::Ref<game::PipingUnit> unit(&_unit);
    piping.DownEvent().AddAuthoredListener(
        [unit]
        {
            if (unit)
            {
                unit->StartPiping();
            }
        });
    piping.UpEvent().AddAuthoredListener(
        [unit]
        {
            if (unit)
            {
                unit->EndPiping();
            }
        });
    _unit.SetPiping(engine::Ref<game::Piping>(piping));
    return screen;
}

}  // namespace content
