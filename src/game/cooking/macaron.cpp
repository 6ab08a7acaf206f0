// Macaron sizes, the result layout and the throw of the top shell.
#include "game/cooking/macaron.h"

#include "engine/core/scene_object.h"
#include "game/foundation/vector3_extension.h"

namespace game
{

namespace
{

using engine::Vector3;

// The landing height on top of a cream of this size.
float TopHeightOver(float _fillingSize)
{
    return _fillingSize / 10.0f + 0.5f;
}

}  // namespace

void Macaron::Init(float _ringSize, float _topSize, float _bottomSise)
{
    if (engine::Transform* ring = m_GuideRing.Get())
    {
        ring->GetSceneObject().SetActive(true);
        ring->SetLocalScale(Vector3(_ringSize, _ringSize, _ringSize));
    }
    if (engine::Transform* top = m_DoughTop.Get())
    {
        top->SetLocalPosition(TOP_WAIT_POSITION);
        top->SetLocalScale(Vector3(_topSize, 1.0f, _topSize));
    }
    if (engine::Transform* bottom = m_DoughBottom.Get())
    {
        bottom->SetLocalScale(Vector3(_bottomSise, 1.0f, _bottomSise));
    }
    if (engine::Transform* filling = m_Filling.Get())
    {
        filling->SetLocalScale(Vector3::Zero());
    }
    m_FillingScale = 0.0f;
    TopGetOnState = 0;
}

void Macaron::InitResult(float _topSize, float _fllingSize, float _bottomSise)
{
    if (engine::Transform* filling = m_Filling.Get())
    {
        filling->SetLocalScale(Vector3(_fllingSize, 0.05f, _fllingSize));
    }
    if (engine::Transform* top = m_DoughTop.Get())
    {
        top->SetLocalPosition(Vector3(0.0f, TopHeightOver(_fllingSize), 0.0f));
        top->SetLocalScale(Vector3(_topSize, 1.0f, _topSize));
    }
    if (engine::Transform* bottom = m_DoughBottom.Get())
    {
        bottom->SetLocalScale(Vector3(_bottomSise, 1.0f, _bottomSise));
    }
    TopGetOnState = 0;
}

void Macaron::SetFillingSclae(float _s)
{
    engine::Transform* filling = m_Filling.Get();
    if (filling == nullptr)
    {
        return;
    }
    m_FillingScale = _s;
    filling->SetLocalScale(Vector3(_s, _s, _s));
}

void Macaron::RingHide()
{
    if (engine::Transform* ring = m_GuideRing.Get())
    {
        ring->GetSceneObject().SetActive(false);
    }
    m_TopMoveTargetPos = Vector3(0.0f, TopHeightOver(m_FillingScale), 0.0f);
}

void Macaron::StartGetOn()
{
    TopGetOnState = 1;
    // Without a top shell the throw still runs its time, so whoever waits for the landing is not left
    // waiting: only the shell's moves are left out.
    const engine::Transform* top = m_DoughTop.Get();
    const Vector3 start = top != nullptr ? top->LocalPosition() : Vector3::Zero();
    const Vector3 end = m_TopMoveTargetPos;
    const Vector3 half = Vector3Extension::SetY(start + (end - start) * 0.5f, THROW_HEIGHT);
    StartRoutine(LerpThrow(start, half, end, THROW_DURATION));
}

engine::Routine Macaron::LerpThrow(Vector3 _start, Vector3 _half, Vector3 _end, float _duration)
{
    const float startTime = Time().timeSinceLevelLoad;
    const float seconds = _duration / FRAMES_PER_SECOND;
    float rate = 0.0f;
    // The position is written with a rate that may already be past 1, so the last write lands exactly on
    // the end point; the landing is reported on the frame after it.
    while (rate < 1.0f)
    {
        rate = (Time().timeSinceLevelLoad - startTime) / seconds;
        if (engine::Transform* top = m_DoughTop.Get())
        {
            top->SetLocalPosition(CalcLerpPoint(_start, _half, _end, rate));
        }
        co_await engine::NextFrame();
    }
    TopGetOnState = 2;
}

Vector3 Macaron::CalcLerpPoint(Vector3 _p0, Vector3 _p1, Vector3 _p2, float _t)
{
    return Vector3::Lerp(Vector3::Lerp(_p0, _p1, _t), Vector3::Lerp(_p1, _p2, _t), _t);
}

}  // namespace game
