// LocalAdOverlay: the full-screen "video" of the stand-in ad network: a canvas above every other canvas
// with a dark backdrop that is the ad body (pressing it is an ad click), a big "Ad" label, the countdown
// "Ad 5" ... "Ad 1" and a close button that appears once closing is allowed.
//
// Built on the first show in the persistent scene, so scene loads leave it alone, and hidden between
// shows. Because it covers the whole screen on top of everything, the game's UI hears no pointers
// while an advertisement is up.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/ref.h"

namespace engine
{
class Button;
class Canvas;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace sdk
{

class LocalAdOverlay
{
public:
    static constexpr int SORT_ORDER = std::numeric_limits<int>::max();
    static constexpr const char* OBJECT_NAME = "LocalAdOverlay";

    // The handlers run when the ad body or the close button is clicked.
    LocalAdOverlay(std::function<void()> _onBodyClick, std::function<void()> _onCloseClick);
    // Unhooks and removes the overlay when it still exists, so its buttons never call a dead owner.
    ~LocalAdOverlay();
    LocalAdOverlay(const LocalAdOverlay&) = delete;
    LocalAdOverlay& operator=(const LocalAdOverlay&) = delete;

    // Shows the overlay with the close button hidden, building it first when it does not exist (the first
    // show, or after the world tore it down).
    void Open(engine::World& _world);
    void Close();
    bool IsOpen() const;

    // Shows "Ad <seconds>".
    void SetCountdown(int _seconds);
    void SetCloseButtonVisible(bool _visible);

    // Null until the first show.
    engine::Canvas* GetCanvas() const { return m_Canvas.Get(); }
    engine::Button* BodyButton() const { return m_Body.Get(); }
    engine::Button* CloseButton() const { return m_Close.Get(); }
    engine::Text* TitleText() const { return m_Title.Get(); }
    engine::Text* CountdownText() const { return m_Countdown.Get(); }

private:
    void Build(engine::World& _world);

    std::function<void()> m_OnBodyClick;
    std::function<void()> m_OnCloseClick;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Button> m_Body;
    engine::Ref<engine::Button> m_Close;
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Countdown;
    int m_CountdownSeconds = -1;
};

}  // namespace sdk
