// LocalAdOverlay: building the overlay's UI and switching its parts.
#include "sdk/ads/local_ad_overlay.h"

#include <string>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk
{

namespace
{
// Builds a canvas with its children once and afterwards only switches parts of it on and off. Open
// calls Build when m_Canvas is empty, activates the root and hides the close button; Close
// deactivates the root, so the widgets and their listeners stay for the next Open. The references
// are tested before use by the other methods, because the scene objects can be gone before this
// object is. Presses travel from the two buttons to the handlers given to the constructor.
constexpr engine::Color BACKDROP_COLOR{0.04f, 0.04f, 0.06f, 0.94f};
constexpr engine::Color CLOSE_BUTTON_COLOR{0.92f, 0.92f, 0.92f, 1.0f};
constexpr engine::Color CLOSE_LABEL_COLOR{0.1f, 0.1f, 0.1f, 1.0f};
constexpr int TITLE_FONT_SIZE = 220;
constexpr int COUNTDOWN_FONT_SIZE = 64;
constexpr int CLOSE_FONT_SIZE = 72;
constexpr float MARGIN = 48.0f;
constexpr float CLOSE_BUTTON_SIZE = 140.0f;

// Dereferences the lookup unchecked, so the object must already have a RectTransform; Build calls
// this only after adding an Image or a Text.
engine::RectTransform& RectOf(engine::SceneObject& _object)
{
    return *_object.GetComponent<engine::RectTransform>();
}

// Anchored at one point of the parent (fractions), with the element's pivot at the same fractions.
void PlaceAt(engine::RectTransform& _rect, engine::Vector2 _anchor, engine::Vector2 _offset,
             engine::Vector2 _size)
{
    // Equal anchors leave the size to _size alone, where Stretch spreads them and passes zero.
    _rect.SetAnchorMin(_anchor);
    _rect.SetAnchorMax(_anchor);
    _rect.SetPivot(_anchor);
    _rect.SetAnchoredPosition(_offset);
    _rect.SetSizeDelta(_size);
}

void Stretch(engine::RectTransform& _rect)
{
    _rect.SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    _rect.SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    _rect.SetPivot(engine::Vector2(0.5f, 0.5f));
    _rect.SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    _rect.SetSizeDelta(engine::Vector2(0.0f, 0.0f));
}

// Returns the label so that Build can keep it in a reference or override the white, as it does for
// the "X".
engine::Text& MakeLabel(engine::SceneObject& _object, std::string _text, int _fontSize,
                        engine::TextAnchor _alignment)
{
    engine::Text& label = _object.AddComponent<engine::Text>();
    label.SetText(std::move(_text));
    label.SetFontSize(_fontSize);
    label.SetAlignment(_alignment);
    label.SetColor(engine::Color::White());
    // Labels must not take the press away from the ad body under them.
    label.SetRaycastTarget(false);
    return label;
}
}  // namespace

// Both handlers must hold a target, as the listeners call them unchecked and an empty
// std::function throws std::bad_function_call.
LocalAdOverlay::LocalAdOverlay(std::function<void()> _onBodyClick, std::function<void()> _onCloseClick)
    : m_OnBodyClick(std::move(_onBodyClick)), m_OnCloseClick(std::move(_onCloseClick))
{
}

LocalAdOverlay::~LocalAdOverlay()
{
    // The listeners capture this, so they are cleared before the root is destroyed.
    if (m_Body)
    {
        m_Body->OnClick().Clear();
    }
    if (m_Close)
    {
        m_Close->OnClick().Clear();
    }
    if (m_Canvas)
    {
        m_Canvas->GetSceneObject().Destroy();
    }
}

void LocalAdOverlay::Open(engine::World& _world)
{
    if (!m_Canvas)
    {
        Build(_world);
    }
    m_Canvas->GetSceneObject().SetActive(true);
    // An earlier show may have left the button active, so each show starts without it until
    // SetCloseButtonVisible(true).
    SetCloseButtonVisible(false);
}

void LocalAdOverlay::Close()
{
    if (m_Canvas)
    {
        m_Canvas->GetSceneObject().SetActive(false);
    }
}

bool LocalAdOverlay::IsOpen() const
{
    return m_Canvas && m_Canvas->GetSceneObject().ActiveInHierarchy();
}

void LocalAdOverlay::SetCountdown(int _seconds)
{
    // Repeating the number already shown costs nothing: calling this each frame with 5 sets the
    // text once, until 4 arrives.
    if (!m_Countdown || _seconds == m_CountdownSeconds)
    {
        return;
    }
    m_CountdownSeconds = _seconds;
    m_Countdown->SetText("Ad " + std::to_string(_seconds));
}

void LocalAdOverlay::SetCloseButtonVisible(bool _visible)
{
    // Compares the button's own flag rather than its state in the hierarchy, so the test also
    // holds while the root is inactive.
    if (m_Close && m_Close->GetSceneObject().ActiveSelf() != _visible)
    {
        m_Close->GetSceneObject().SetActive(_visible);
    }
}

void LocalAdOverlay::Build(engine::World& _world)
{
    engine::Scene& scene = _world.PersistentScene();

    engine::SceneObject& root = scene.CreateObject(OBJECT_NAME);
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(SORT_ORDER);
    root.AddComponent<engine::CanvasScaler>();
    m_Canvas = canvas;

    // The body first: later siblings draw on top of it and take their presses first.
    engine::SceneObject& body = scene.CreateObject("Body", &root);
    body.AddComponent<engine::Image>().SetColor(BACKDROP_COLOR);
    Stretch(RectOf(body));
    engine::Button& bodyButton = body.AddComponent<engine::Button>();
    bodyButton.OnClick().AddAuthoredListener([this] { m_OnBodyClick(); });
    m_Body = bodyButton;

    engine::SceneObject& title = scene.CreateObject("Title", &root);
    m_Title = MakeLabel(title, "Ad", TITLE_FONT_SIZE, engine::TextAnchor::MIDDLE_CENTER);
    PlaceAt(RectOf(title), engine::Vector2(0.5f, 0.5f), engine::Vector2(0.0f, 0.0f),
            engine::Vector2(800.0f, 400.0f));

    engine::SceneObject& countdown = scene.CreateObject("Countdown", &root);
    m_Countdown = MakeLabel(countdown, "", COUNTDOWN_FONT_SIZE, engine::TextAnchor::MIDDLE_LEFT);
    // Top left corner, 48 in and 48 down. The box is as tall as the close button, so the
    // vertically centred text lines up with it, both centres lying 48 + 70 = 118 below the top.
    PlaceAt(RectOf(countdown), engine::Vector2(0.0f, 1.0f), engine::Vector2(MARGIN, -MARGIN),
            engine::Vector2(480.0f, CLOSE_BUTTON_SIZE));
    // A rebuilt label is empty again, so the remembered number must go too; otherwise SetCountdown
    // would skip a number equal to the last one shown.
    m_CountdownSeconds = -1;

    engine::SceneObject& close = scene.CreateObject("CloseButton", &root);
    close.AddComponent<engine::Image>().SetColor(CLOSE_BUTTON_COLOR);
    PlaceAt(RectOf(close), engine::Vector2(1.0f, 1.0f), engine::Vector2(-MARGIN, -MARGIN),
            engine::Vector2(CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE));
    engine::Button& closeButton = close.AddComponent<engine::Button>();
    closeButton.OnClick().AddAuthoredListener([this] { m_OnCloseClick(); });
    m_Close = closeButton;

    // A child of the button, so SetCloseButtonVisible hides and shows it together with its
    // background.
    engine::SceneObject& closeLabel = scene.CreateObject("Label", &close);
    MakeLabel(closeLabel, "X", CLOSE_FONT_SIZE, engine::TextAnchor::MIDDLE_CENTER)
        .SetColor(CLOSE_LABEL_COLOR);
    Stretch(RectOf(closeLabel));
}

}  // namespace sdk
