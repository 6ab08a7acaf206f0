// SafeArea: stretches the UI panel it sits on over the screen's safe area (the part no notch, rounded
// corner or system bar covers), so everything inside stays visible and touchable. It anchors once,
// before the panel's first frame, and does not follow later changes of orientation or safe area.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace game
{

class SafeArea : public engine::Behaviour
{
public:
    // The panel's anchors, as fractions of the screen.
    struct Anchors
    {
        engine::Vector2 Min{0.0f, 0.0f};
        engine::Vector2 Max{1.0f, 1.0f};
    };

    // Authoring. The status-bar fields and the four switches do not take part in the anchoring; the
    // switches only feed GetAdjustRect.
    bool IsViewStatusBar() const { return m_IsViewStatusBar; }
    void SetIsViewStatusBar(bool _view) { m_IsViewStatusBar = _view; }
    int StatusBarHeight() const { return m_StatusBarHeight; }
    void SetStatusBarHeight(int _height) { m_StatusBarHeight = _height; }
    void SetIsAdjustTop(bool _adjust) { m_IsAdjustTop = _adjust; }
    void SetIsAdjustBottom(bool _adjust) { m_IsAdjustBottom = _adjust; }
    void SetIsAdjustLeft(bool _adjust) { m_IsAdjustLeft = _adjust; }
    void SetIsAdjustRight(bool _adjust) { m_IsAdjustRight = _adjust; }

    // Anchors the panel to the screen's safe area (pivot at the centre, offsets as authored).
    void SettingSafeArea();
    // The safe area _saveArea of a _width x _height screen with every side whose switch is off pushed
    // out to the screen's edge.
    engine::Rect GetAdjustRect(const engine::Rect& _saveArea, int _width, int _height) const;

    // The anchors that cover _safeArea on a _width x _height screen. A screen without area (a minimised
    // window can report one) keeps the whole-screen anchors rather than dividing by zero.
    static Anchors GetSafeAnchors(const engine::Rect& _safeArea, int _width, int _height);

    void Start() override;

private:
    bool m_IsViewStatusBar = false;
    int m_StatusBarHeight = 40;
    bool m_IsAdjustTop = true;
    bool m_IsAdjustBottom = true;
    bool m_IsAdjustLeft = true;
    bool m_IsAdjustRight = true;
};

}  // namespace game
