// Macaron: one assembled macaron (bottom shell, cream, top shell) with the guide ring that shows the
// ordered cream size. The cream station grows the cream and then throws the top shell onto it along
// a curve; the result display and the box show finished macarons at once. Every part may be missing
// on a given macaron: whatever touches a missing part leaves it out and does the rest.
#pragma once

#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game
{

class Macaron : public engine::Behaviour
{
public:
    // Where the top shell waits beside the bottom shell before it is thrown.
    static constexpr engine::Vector3 TOP_WAIT_POSITION{1.8f, -0.075f, 0.0f};
    // Height of the throw's control point, and its length in frames of a 60-per-second clock.
    static constexpr float THROW_HEIGHT = 2.0f;
    static constexpr float THROW_DURATION = 30.0f;
    static constexpr float FRAMES_PER_SECOND = 60.0f;

    // Authoring: the parts are children of the macaron's object.
    void SetParts(engine::Ref<engine::Transform> _guideRing, engine::Ref<engine::Transform> _filling,
                  engine::Ref<engine::Transform> _doughTop, engine::Ref<engine::Transform> _doughBottom)
    {
        m_GuideRing = std::move(_guideRing);
        m_Filling = std::move(_filling);
        m_DoughTop = std::move(_doughTop);
        m_DoughBottom = std::move(_doughBottom);
    }
    engine::Transform* GuideRing() const { return m_GuideRing.Get(); }
    engine::Transform* Filling() const { return m_Filling.Get(); }
    engine::Transform* DoughTop() const { return m_DoughTop.Get(); }
    engine::Transform* DoughBottom() const { return m_DoughBottom.Get(); }

    // Ready for cream piping: ring shown at the ordered size, shells at their piped sizes, no cream yet.
    void Init(float _ringSize, float _topSize, float _bottomSise);
    // A finished macaron at once: flat cream, the top shell resting on it.
    void InitResult(float _topSize, float _fllingSize, float _bottomSise);
    // Without a cream part this does nothing at all, not even remember the size.
    void SetFillingSclae(float _s);
    // Hides the ring and aims the throw at the top of the cream that was piped.
    void RingHide();
    // Throws the top shell; TopGetOnState reads 1 at once and 2 once it has landed.
    void StartGetOn();
    // The throw: the shell follows the curve on time since scene load, one step per frame.
    engine::Routine LerpThrow(engine::Vector3 _start, engine::Vector3 _half, engine::Vector3 _end,
                              float _duration);
    // The quadratic Bezier point at _t, every interpolation clamped, so _t >= 1 gives _p2 exactly.
    static engine::Vector3 CalcLerpPoint(engine::Vector3 _p0, engine::Vector3 _p1, engine::Vector3 _p2,
                                         float _t);

    float FillingScale() const { return m_FillingScale; }
    const engine::Vector3& TopMoveTargetPos() const { return m_TopMoveTargetPos; }

    // 0: the top shell rests beside the bottom one; 1: in flight; 2: landed.
    int TopGetOnState = 0;

private:
    engine::Ref<engine::Transform> m_GuideRing;
    engine::Ref<engine::Transform> m_Filling;
    engine::Ref<engine::Transform> m_DoughTop;
    engine::Ref<engine::Transform> m_DoughBottom;
    float m_FillingScale = 0.0f;
    engine::Vector3 m_TopMoveTargetPos = engine::Vector3::Zero();
};

}  // namespace game
