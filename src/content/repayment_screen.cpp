// The repayment story's screen, laid out at the 1080 x 1920 reference (origin bottom-left), and the
// clips of its chat window.
#include "content/repayment_screen.h"

#include <functional>
#include <string>

#include "content/shop_screens.h"
#include "content/ui_layout.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/repayment_ui.h"
#include "game/services/pointer_down_vibration.h"

namespace content
{
namespace
{

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Rect;
using engine::Vector3;
using ClipPtr = std::shared_ptr<const AnimationClip>;

constexpr Vector3 ONE{1.0f, 1.0f, 1.0f};
// Both parameter names come from RepaymentUI, so the behaviour and this controller can't drift
// apart in spelling.
constexpr const char* IS_SHOW = game::RepaymentUI::BOOL_PARAM_IS_SHOW;
constexpr const char* HIDE = game::RepaymentUI::TRIGGER_PARAM_HIDE;

// The chat window's place on the screen, and the two bubbles inside it.
constexpr Rect CHAT_AREA{0.0f, 220.0f, 1080.0f, 760.0f};
// Bubbles are measured from the window's lower left corner, not the screen's. This one spans y =
// 420 to 720 and the player's 60 to 360, leaving 60 between them, and both stay within the back
// panel.
constexpr Rect PARTNER_BUBBLE{40.0f, 420.0f, 760.0f, 300.0f};
constexpr Rect ME_BUBBLE{280.0f, 60.0f, 760.0f, 300.0f};
// In screen coordinates, because the hint is the screen's child and not the window's. It ends at y
// = 200, below the window's bottom at 220, and the window's fades and scaling leave it alone.
constexpr Rect NEXT_HINT{780.0f, 70.0f, 260.0f, 130.0f};

// The resting pose, with no length. All four clips key the same three properties, so none inherits
// a leftover from the one before; here the scale goes back to one after the closing clip's 0.85.
ClipPtr HiddenClip()
{
    auto clip = std::make_shared<AnimationClip>("ChatHidden", 0.0f, false);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::ACTIVE).Key(0.0f, false);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::PANEL_ALPHA).Key(0.0f, 0.0f);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::LOCAL_SCALE).Key(0.0f, ONE);
    return clip;
}

// Fades in while growing past full size, then settles. The last key uses OPEN_LENGTH, which must
// stay above 0.2 s to keep the keys in order.
ClipPtr OpenClip()
{
    const float length = RepaymentScreen::OPEN_LENGTH;
    auto clip = std::make_shared<AnimationClip>("ChatOpen", length, false);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::ACTIVE).Key(0.0f, true);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::PANEL_ALPHA)
        .Key(0.0f, 0.0f)
        .Key(0.2f, 1.0f);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, ONE * 0.6f)
        .Key(0.2f, ONE * 1.06f)
        .Key(length, ONE);
    return clip;
}

// Transparency reaches zero at the same moment the window is switched off, so it doesn't blink out
// while still visible.
ClipPtr CloseClip()
{
    const float length = RepaymentScreen::CLOSE_LENGTH;
    auto clip = std::make_shared<AnimationClip>("ChatClose", length, false);
    // Switched off at the end, so a closed window shows nothing.
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::ACTIVE).Key(0.0f, true).Key(length, false);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::PANEL_ALPHA)
        .Key(0.0f, 1.0f)
        .Key(length, 0.0f);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, ONE)
        .Key(length, ONE * 0.85f);
    return clip;
}

// The window dips out and springs back in, so the next chat reads as a new one.
ClipPtr SwapClip()
{
    // The window stays active throughout and is fully transparent from 0.14 to 0.16 s. The scale
    // turns round at 0.14 s, so the jump from shrinking to growing isn't seen. SWAP_LENGTH must
    // stay above 0.3 s, the time of the last fixed key.
    const float length = RepaymentScreen::SWAP_LENGTH;
    auto clip = std::make_shared<AnimationClip>("ChatSwap", length, false);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::ACTIVE).Key(0.0f, true);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::PANEL_ALPHA)
        .Key(0.0f, 1.0f)
        .Key(0.14f, 0.0f)
        .Key(0.16f, 0.0f)
        .Key(length, 1.0f);
    clip->AddTrack(RepaymentScreen::CHAT_WINDOW, AnimatedProperty::LOCAL_SCALE)
        .Key(0.0f, ONE)
        .Key(0.14f, ONE * 0.9f)
        .Key(0.3f, ONE * 1.04f)
        .Key(length, ONE);
    return clip;
}

// Every transition that follows "IsShow" also takes a "Hide" fired with it, so no trigger is left
// set to swap the window out by surprise later.
void FromClosed(engine::AnimatorController& _controller, const char* _state)
{
    // The rule that also needs "Hide" comes before the plain one, which would match as well and
    // leave the trigger set.
    _controller.AddTransition(_state, RepaymentScreen::OPEN_STATE).IfTrue(IS_SHOW).IfTrigger(HIDE);
    _controller.AddTransition(_state, RepaymentScreen::OPEN_STATE).IfTrue(IS_SHOW);
    // With "IsShow" false there is nothing to hide, so this only uses up the trigger and rests in
    // the hidden state.
    _controller.AddTransition(_state, RepaymentScreen::HIDDEN_STATE).IfFalse(IS_SHOW).IfTrigger(HIDE);
}

// The same "Hide" means two things here: with "IsShow" still true the window swaps, with it false
// the window closes. "IsShow" true without "Hide" matches no rule, so an open window simply stays.
// A further "Hide" during a swap leads to the swap state again.
void FromShown(engine::AnimatorController& _controller, const char* _state)
{
    _controller.AddTransition(_state, RepaymentScreen::SWAP_STATE).IfTrue(IS_SHOW).IfTrigger(HIDE);
    _controller.AddTransition(_state, RepaymentScreen::CLOSE_STATE).IfFalse(IS_SHOW).IfTrigger(HIDE);
    _controller.AddTransition(_state, RepaymentScreen::CLOSE_STATE).IfFalse(IS_SHOW);
}

// Adds a RectTransform only when the object has none, so it can be called repeatedly on one
// object, as is done for the chat window.
engine::RectTransform& RectOf(engine::SceneObject& _object)
{
    if (engine::RectTransform* rect = _object.GetComponent<engine::RectTransform>())
    {
        return *rect;
    }
    return _object.AddComponent<engine::RectTransform>();
}

// The sliced sprite keeps its rounded corners in shape at any panel size. Raycasts are off so that
// taps pass through to the full-screen button underneath.
engine::Image& MakeRounded(engine::Scene& _scene, engine::SceneObject& _parent, const std::string& _name,
                           const Rect& _area, const engine::Color& _color)
{
    engine::Image& image = UiLayout::MakePanel(_scene, _parent, _name, _area, _color);
    image.SetSprite(engine::ProceduralSprites::GetSprite(engine::ProceduralSprites::ROUNDED));
    image.SetSliced(true);
    image.SetSliceScale(1.5f);
    image.SetRaycastTarget(false);
    return image;
}

// A bubble: the chat picture fills it; with no picture the side stays empty.
engine::Image& MakeBubble(engine::Scene& _scene, engine::SceneObject& _window, const std::string& _name,
                          const Rect& _area)
{
    // White leaves the picture's own colours unchanged. The image starts disabled because an
    // enabled one without a picture would draw as a plain white rectangle.
    engine::Image& image = UiLayout::MakePanel(_scene, _window, _name, _area, engine::Color::White());
    image.SetRaycastTarget(false);
    image.SetEnabled(false);
    return image;
}

}  // namespace

// Hidden and Close share one set of rules, Open and Swap the other. A show request during the
// closing clip therefore reopens the window at once, and a close request during a swap doesn't
// wait for the swap to finish.
RepaymentScreen::ControllerPtr RepaymentScreen::MakeController()
{
    auto controller = std::make_shared<engine::AnimatorController>("RepaymentChat");
    controller->AddBool(IS_SHOW, false).AddTrigger(HIDE);
    controller->AddState(HIDDEN_STATE, HiddenClip())
        .AddState(OPEN_STATE, OpenClip())
        .AddState(CLOSE_STATE, CloseClip())
        .AddState(SWAP_STATE, SwapClip());
    FromClosed(*controller, HIDDEN_STATE);
    FromClosed(*controller, CLOSE_STATE);
    FromShown(*controller, OPEN_STATE);
    FromShown(*controller, SWAP_STATE);
    return controller;
}

// Children are drawn in the order they are created, so the order of the steps below is also the
// layering: tap area, chat window, then hint.
game::RepaymentUI& RepaymentScreen::Build(engine::Scene& _scene, engine::SceneObject& _canvas)
{
    engine::SceneObject& screen = _scene.CreateObject(ShopScreens::REPAYMENT_SCREEN, &_canvas);
    UiLayout::Stretch(RectOf(screen));
    // Hidden from the start, so it never shows for the frame before its behaviour hides it.
    engine::PanelGroup& group = screen.AddComponent<engine::PanelGroup>();
    group.SetAlpha(0.0f);
    // Being transparent isn't enough: the tap area covers the whole screen and would take the taps
    // meant for whatever lies behind it.
    group.SetBlocksInput(false);
    screen.AddComponent<engine::Animator>().SetController(MakeController());
    game::RepaymentUI& ui = screen.AddComponent<game::RepaymentUI>();

    // First, so it lies under everything it covers: a tap anywhere on the screen moves the chat on.
    engine::Image& face =
        UiLayout::MakePanel(_scene, screen, "NextButton",
                            Rect{0.0f, 0.0f, ShopScreens::REFERENCE_WIDTH, ShopScreens::REFERENCE_HEIGHT},
                            engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Fully transparent, this panel exists only to catch taps. The back panel, the bubbles and the
    // hint all switch raycasts off, so a touch on them ends up here.
    engine::SceneObject& nextObject = face.GetSceneObject();
    engine::Button& next = nextObject.AddComponent<engine::Button>();
    nextObject.AddComponent<game::PointerDownVibration>();
    // The listener keeps a Ref rather than a plain reference, so a tap that comes after the
    // RepaymentUI is gone finds null and does nothing.
    engine::Ref<game::RepaymentUI> target(ui);
    next.OnClick().AddAuthoredListener(
        [target]
        {
            if (game::RepaymentUI* story = target.Get())
            {
                story->PushNext();
            }
        });

    // The clips look this object up by name from the screen, which carries the animator, so it
    // must remain a direct child named CHAT_WINDOW.
    engine::SceneObject& window = _scene.CreateObject(CHAT_WINDOW, &screen);
    UiLayout::Place(RectOf(window), CHAT_AREA);
    // Centred, so the clips' scale springs from the middle of the window.
    RectOf(window).SetPivot(engine::Vector2(0.5f, 0.5f));
    // Moving the pivot to the centre changes which point the position refers to, so the position
    // has to become the area's centre, (540, 600). Left as placed, the window would sit half its
    // size too far left and down.
    RectOf(window).SetAnchoredPosition(
        engine::Vector2(CHAT_AREA.x + CHAT_AREA.width * 0.5f, CHAT_AREA.y + CHAT_AREA.height * 0.5f));
    // The clips' alpha tracks act on this group. Starting at zero matches the hidden pose.
    window.AddComponent<engine::PanelGroup>().SetAlpha(0.0f);
    MakeRounded(_scene, window, "Back", Rect{20.0f, 20.0f, 1040.0f, 720.0f},
                engine::Color(ShopScreens::CREAM.r, ShopScreens::CREAM.g, ShopScreens::CREAM.b, 0.88f));
    // Made after the back panel so that the bubbles lie on top of it.
    engine::Image& partner = MakeBubble(_scene, window, "ChatPartner", PARTNER_BUBBLE);
    engine::Image& me = MakeBubble(_scene, window, "ChatMe", ME_BUBBLE);

    engine::Image& hint = MakeRounded(_scene, screen, "NextHint", NEXT_HINT, ShopScreens::MINT);
    UiLayout::MakeLabel(_scene, hint.GetSceneObject(), "NextHint Label", "\u25B6 Next", 52, ShopScreens::INK);

    // The player's image goes first and the partner's second, the reverse of the order they are
    // built in. Both have the same type, so swapping them would compile and put each picture on
    // the wrong side.
    ui.SetChatWindows(engine::Ref<engine::Image>(me), engine::Ref<engine::Image>(partner));
    // The behaviour gets the button and the hint as separate objects, so hiding the hint doesn't
    // touch the tap area.
    ui.SetNextControl(engine::Ref<engine::Button>(next),
                      engine::Ref<engine::SceneObject>(hint.GetSceneObject()));
    return ui;
}

}  // namespace content
