// The colour station's screen, laid out at the 1080 x 1920 reference (origin bottom-left), and its
// pictures.
#include "content/color_screen.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/picture_painter.h"
#include "content/shop_screens.h"
#include "content/ui_layout.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cooking/make_color_ui.h"
#include "game/services/pointer_down_vibration.h"

namespace content
{
namespace
{

using engine::Color32;
using engine::Rect;
using Point = PicturePainter::Point;
using SpritePtr = std::shared_ptr<const engine::Sprite>;

// Builds the colour station's object tree and paints the pictures it uses. Build registers the
// paint callbacks, creates the hidden screen with its MakeColorUI, adds the title, frame, swatch
// and buttons, and finally hands references to those parts to the MakeColorUI. Button presses go
// back to it through the callbacks made by Call. The order matters: sprites are loaded by
// registered path, and Call looks up the MakeColorUI at once, so both must be in place before the
// widgets are made.
constexpr Color32 OUTLINE{120, 78, 86, 255};
constexpr Color32 INK{92, 56, 69, 255};
constexpr Color32 FRAME_EDGE{242, 150, 176, 255};
constexpr Color32 FRAME_FILL{255, 250, 244, 255};
constexpr Color32 WINDOW{244, 232, 226, 255};
constexpr Color32 PART_ON{240, 110, 150, 255};
constexpr Color32 PART_OFF{222, 208, 214, 255};

constexpr int FRAME_WIDTH = 340;
constexpr int FRAME_HEIGHT = 440;
// The swatch's place in the frame picture (centre, rows from the top) and its size.
constexpr float SWATCH_CENTRE_Y = 170.0f;
// The window painted in the frame is 276 pixels square, so the swatch leaves 13 pixels of it
// showing on each side.
constexpr float SWATCH_SIZE = 250.0f;
// The swatch and finger pictures' sides in pixels.
constexpr int SWATCH_PIXELS = 256;
constexpr int FINGER_PIXELS = 128;

// A macaron side on: top shell, cream, bottom shell; _shell 1 lights the bottom, 2 the top.
void MacaronIcon(PicturePainter& _painter, Point _centre, int _shell)
{
    const Color32 top = _shell == 2 ? PART_ON : PART_OFF;
    const Color32 bottom = _shell == 1 ? PART_ON : PART_OFF;
    // Each shell is an outline ellipse with one 4 pixels smaller on top. The parts go from top to
    // bottom: the cream covers the upper shell's lower rim, and the lower shell then covers the
    // cream's lower edge.
    _painter.Ellipse(_centre + Point(0.0f, -17.0f), Point(34.0f, 14.0f), OUTLINE);
    _painter.Ellipse(_centre + Point(0.0f, -17.0f), Point(30.0f, 10.0f), top);
    _painter.RoundedRect(_centre, Point(28.0f, 6.0f), 5.0f, Color32(255, 244, 230, 255));
    _painter.Ellipse(_centre + Point(0.0f, 17.0f), Point(34.0f, 14.0f), OUTLINE);
    _painter.Ellipse(_centre + Point(0.0f, 17.0f), Point(30.0f, 10.0f), bottom);
}

// _index must be 0 to 2. It picks the word from FRAME_WORDS and, when not 0, doubles as
// MacaronIcon's shell number, so the order of the words, the pictures and the shells has to agree.
engine::PixelImage Frame(int _index)
{
    PicturePainter painter(FRAME_WIDTH, FRAME_HEIGHT);
    const Point half(FRAME_WIDTH * 0.5f, FRAME_HEIGHT * 0.5f);
    painter.RoundedRect(half, half, 44.0f, FRAME_EDGE);
    painter.RoundedRect(half, half - Point(12.0f, 12.0f), 34.0f, FRAME_FILL);
    painter.RoundedRect(Point(half.x, SWATCH_CENTRE_Y), Point(138.0f, 138.0f), 30.0f, WINDOW);
    const char* words = ColorScreen::FRAME_WORDS[static_cast<std::size_t>(_index)];
    constexpr float LABEL_Y = 372.0f;
    if (_index == 0)
    {
        painter.Text(words, Point(half.x, LABEL_Y), 46.0f, 10.0f, INK);
    }
    else
    {
        // The icon says which shells the colour is for, beside the word.
        MacaronIcon(painter, Point(74.0f, LABEL_Y), _index);
        // Moved 40 pixels right of the middle to make room for the icon, which ends at x 108.
        painter.Text(words, Point(half.x + 40.0f, LABEL_Y), 46.0f, 10.0f, INK);
    }
    return painter.Take();
}

// White, so the ordered colour tints it exactly; a faint rim and highlight give it the dough's roundness.
engine::PixelImage Swatch()
{
    PicturePainter painter(SWATCH_PIXELS, SWATCH_PIXELS);
    const Point centre(128.0f, 128.0f);
    painter.Circle(centre, 122.0f, Color32(214, 214, 214, 255));
    // Ten pixels smaller than the grey disc and raised by 4, so the rim is 6 pixels thick at the
    // top and 14 at the bottom, like a shade underneath.
    painter.Circle(centre + Point(0.0f, -4.0f), 112.0f, Color32(255, 255, 255, 255));
    painter.Ellipse(centre + Point(-40.0f, -52.0f), Point(34.0f, 18.0f), Color32(255, 255, 255, 255));
    return painter.Take();
}

// A hand pointing down at a button: a sleeve cuff, the fist, the index finger out, the thumb at the side.
engine::PixelImage Finger()
{
    PicturePainter painter(FINGER_PIXELS, FINGER_PIXELS);
    const Color32 skin{255, 228, 212, 255};
    const Color32 crease{222, 170, 160, 255};
    const Color32 cuff{150, 200, 245, 255};
    constexpr float EDGE = 5.0f;
    // Draws the fist, finger and thumb enlarged by _grow on each side. The rectangles take half
    // sizes and so add it once; the lines take a full width and add it twice.
    auto hand = [&](float _grow, Color32 _color)
    {
        painter.RoundedRect(Point(66.0f, 46.0f), Point(28.0f + _grow, 24.0f + _grow), 16.0f + _grow, _color);
        painter.Line(Point(56.0f, 60.0f), Point(56.0f, 112.0f), 20.0f + 2.0f * _grow, _color);
        painter.Line(Point(40.0f, 40.0f), Point(36.0f, 64.0f), 14.0f + 2.0f * _grow, _color);
    };
    // The whole hand goes down in the outline colour first and in skin over it, so the outline
    // follows the joint silhouette and no dark lines run between the parts.
    hand(EDGE, OUTLINE);
    // Painted before the skin, so the fist covers the cuff's outline where the two meet.
    painter.RoundedRect(Point(66.0f, 14.0f), Point(26.0f + EDGE, 9.0f + EDGE), 6.0f + EDGE, OUTLINE);
    hand(0.0f, skin);
    painter.RoundedRect(Point(66.0f, 14.0f), Point(26.0f, 9.0f), 6.0f, cuff);
    // The folded fingers' creases and the nail.
    painter.Line(Point(68.0f, 56.0f), Point(88.0f, 56.0f), 3.0f, crease);
    painter.Line(Point(68.0f, 44.0f), Point(88.0f, 44.0f), 3.0f, crease);
    painter.RoundedRect(Point(56.0f, 104.0f), Point(5.0f, 6.0f), 4.0f, Color32(255, 244, 238, 255));
    return painter.Take();
}

// Reuses the object's RectTransform if it has one and adds one otherwise, so callers need not know
// how the object was made.
engine::RectTransform& RectOf(engine::SceneObject& _object)
{
    if (engine::RectTransform* rect = _object.GetComponent<engine::RectTransform>())
    {
        return *rect;
    }
    return _object.AddComponent<engine::RectTransform>();
}

// _path has to be registered with the loader beforehand; for this screen's pictures Build does so
// first.
SpritePtr Picture(engine::Scene& _scene, std::string_view _path)
{
    return engine::ResourceLoader::For(_scene.GetWorld()).LoadSprite(_path);
}

// The panel colour is white so that the sprite shows in its own colours. Raycasts are off because
// these pictures are decoration and must not take presses meant for a button.
engine::Image& MakePicture(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                           const Rect& _area, std::string_view _path)
{
    engine::Image& image = UiLayout::MakePanel(_scene, _parent, _name, _area, engine::Color::White());
    image.SetSprite(Picture(_scene, _path));
    image.SetRaycastTarget(false);
    return image;
}

// Face, Button and vibration share one scene object, and the label is its child. The returned
// reference is to a component of that object, which belongs to the scene.
engine::Button& MakeButton(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                           const Rect& _area, const engine::Color& _color, std::string_view _label,
                           std::function<void()> _onClick)
{
    engine::Image& face = UiLayout::MakePanel(_scene, _parent, _name, _area, _color);
    face.SetSprite(engine::ProceduralSprites::GetSprite(engine::ProceduralSprites::ROUNDED));
    // Rounded corners keep their size at every button size.
    face.SetSliced(true);
    face.SetSliceScale(1.5f);
    engine::SceneObject& object = face.GetSceneObject();
    engine::Button& button = object.AddComponent<engine::Button>();
    object.AddComponent<game::PointerDownVibration>();
    button.OnClick().AddAuthoredListener(std::move(_onClick));
    UiLayout::MakeLabel(_scene, object, _name + " Label", _label, 60, ShopScreens::INK);
    return button;
}

// Turns a MakeColorUI method into a click callback. The component is looked up now, not at the
// click, so it must already be on _screen. The reference is tested at each click, and a press does
// nothing once the component is gone.
std::function<void()> Call(engine::SceneObject& _screen, void (game::MakeColorUI::*_handler)())
{
    engine::Ref<game::MakeColorUI> ui(_screen.GetComponent<game::MakeColorUI>());
    return [ui, _handler]
    {
        if (ui)
        {
            (ui.Get()->*_handler)();
        }
    };
}

// One row of the table in Build. The names become part of the object paths listed in the header,
// so changing one means changing its constant there; left is in reference pixels.
struct ColorButton
{
    const char* name;
    const char* finger;
    const char* label;
    engine::Color color;
    float left;
    void (game::MakeColorUI::*handler)();
};

}  // namespace

void ColorScreen::RegisterPictures(engine::World& _world)
{
    // Painted only when the renderer first needs the pixels.
    engine::ResourceLoader& loader = engine::ResourceLoader::For(_world);
    for (int index = 0; index < static_cast<int>(FRAME_PICTURES.size()); ++index)
    {
        // The index is captured by value, because the callback runs after this loop has ended.
        loader.RegisterPicture(FRAME_PICTURES[static_cast<std::size_t>(index)], FRAME_WIDTH, FRAME_HEIGHT,
                               [index] { return Frame(index); });
    }
    loader.RegisterPicture(SWATCH_PICTURE, SWATCH_PIXELS, SWATCH_PIXELS, [] { return Swatch(); });
    loader.RegisterPicture(FINGER_PICTURE, FINGER_PIXELS, FINGER_PIXELS, [] { return Finger(); });
}

engine::SceneObject& ColorScreen::Build(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    // Comes first, since the sprites below are loaded by these paths.
    RegisterPictures(_scene.GetWorld());
    engine::SceneObject& screen = _scene.CreateObject("MakeColorScreen", &_canvas);
    UiLayout::Stretch(RectOf(screen));
    // Hidden from the start, so it never shows for the frame before its behaviour hides it.
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    group.SetAlpha(0.0f);
    // An invisible group could still take presses, so input is switched off along with the alpha.
    group.SetBlocksInput(false);
    // Added before the buttons, whose callbacks look it up as they are made.
    game::MakeColorUI& ui = screen.AddComponent<game::MakeColorUI>();

    engine::SceneObject& titleArea = _scene.CreateObject("Title Area", &screen);
    UiLayout::Place(RectOf(titleArea), Rect{60.0f, 1420.0f, 960.0f, 110.0f});
    UiLayout::MakeLabel(_scene, titleArea, "Title", "Mix the ordered colour", 60, ShopScreens::INK);

    // The frame stands beside the bowl, the swatch in its window.
    const float frameLeft = 700.0f;
    const float frameBottom = 900.0f;
    engine::Image& frame = MakePicture(
        _scene, screen, "Frame",
        Rect{frameLeft, frameBottom, static_cast<float>(FRAME_WIDTH), static_cast<float>(FRAME_HEIGHT)},
        FRAME_PICTURES[0]);
    // Converts the centre from rows counted from the top to a bottom edge counted from below: 440
    // - 170 - 125 = 145. The swatch then spans 145 to 395, and its middle at 270 is 170 rows from
    // the top.
    const float swatchBottom = static_cast<float>(FRAME_HEIGHT) - SWATCH_CENTRE_Y - SWATCH_SIZE * 0.5f;
    // A child of the frame, so its rectangle is relative to the frame and it moves along with it.
    engine::Image& swatch = MakePicture(
        _scene, frame.GetSceneObject(), "OrderColor",
        Rect{(static_cast<float>(FRAME_WIDTH) - SWATCH_SIZE) * 0.5f, swatchBottom, SWATCH_SIZE, SWATCH_SIZE},
        SWATCH_PICTURE);

    engine::SceneObject& done =
        MakeButton(_scene, screen, "DoneButton", Rect{340.0f, 430.0f, 400.0f, 150.0f}, ShopScreens::MINT,
                   "Done", Call(screen, &game::MakeColorUI::PushDone))
            .GetSceneObject();

    // Three 300 pixel buttons with 40 pixel gaps and 50 pixel margins fill the 1080 pixel width.
    // The row order red, blue, yellow matters, because the setters at the end pick the controls
    // and fingers by index.
    const ColorButton buttons[] = {
        {"RedButton", "RedFinger", "Red", engine::Color(0.97f, 0.45f, 0.5f, 1.0f), 50.0f,
         &game::MakeColorUI::PushRed},
        {"BlueButton", "BlueFinger", "Blue", engine::Color(0.5f, 0.7f, 1.0f, 1.0f), 390.0f,
         &game::MakeColorUI::PushBlue},
        {"YellowButton", "YellowFinger", "Yellow", engine::Color(1.0f, 0.86f, 0.3f, 1.0f), 730.0f,
         &game::MakeColorUI::PushYellow},
    };
    std::vector<engine::Ref<engine::Button>> controls;
    std::vector<engine::Ref<engine::Image>> fingers;
    for (const ColorButton& button : buttons)
    {
        controls.emplace_back(MakeButton(_scene, screen, button.name,
                                         Rect{button.left, 150.0f, 300.0f, 200.0f}, button.color,
                                         button.label, Call(screen, button.handler)));
    }
    // After the buttons, so the fingers draw over them; they let the pointer through.
    for (const ColorButton& button : buttons)
    {
        // Starts 200 pixels into the button and 80 below its top edge, so the finger overlaps the
        // upper right corner and sticks out above and to the right.
        fingers.emplace_back(MakePicture(_scene, screen, button.finger,
                                         Rect{button.left + 200.0f, 270.0f, 130.0f, 130.0f}, FINGER_PICTURE));
    }

    ui.SetOrderColorImage(engine::Ref<engine::Image>(swatch));
    ui.SetFrame(engine::Ref<engine::Image>(frame));
    std::vector<SpritePtr> frames;
    for (const char* path : FRAME_PICTURES)
    {
        // Keeps the order of FRAME_PICTURES: single colour, bottom shells, top shells.
        frames.push_back(Picture(_scene, path));
    }
    ui.SetFrameSpriteList(std::move(frames));
    ui.SetNextButtonObj(engine::Ref<engine::SceneObject>(done));
    // The indexes follow the table above; reordering its rows would connect a colour to the wrong
    // button and finger.
    ui.SetColorButtons(controls[0], controls[1], controls[2]);
    ui.SetFingers(fingers[0], fingers[1], fingers[2]);
    return screen;
}

}  // namespace content
