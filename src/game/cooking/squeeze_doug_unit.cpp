// SqueezeDougUnit: the tray and bag effects, the presses and the hand-over to the oven.
#include "game/cooking/squeeze_doug_unit.h"

#include "game/cooking/station_motion.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"
#include "game/cooking/dough.h"
#include "game/cooking/piping.h"
#include "game/cooking/squeeze_dough_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/process_extension.h"
#include "game/foundation/vector3_extension.h"
#include "game/screens/evaluation_face_ui.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{

const MacaronData* Order()
{
    return StageManager::Instance != nullptr ? StageManager::Instance->OrderData().get() : nullptr;
}

float OrderedSize(int _index)
{
    const MacaronData* order = Order();
    if (order == nullptr || order->DoughSizeList == nullptr ||
        _index >= static_cast<int>(order->DoughSizeList->size()))
    {
        return 0.0f;
    }
    return (*order->DoughSizeList)[static_cast<std::size_t>(_index)];
}

bool IsStationOn()
{
    return StageManager::Instance != nullptr && StageManager::Instance->State == STAGE_STATE::SQUEEZE_DOUGH;
}

}  // namespace

Dough* SqueezeDougUnit::DoughAt(int _index) const
{
    if (_index < 0 || _index >= DoughCount())
    {
        return nullptr;
    }
    return m_DoughList[static_cast<std::size_t>(_index)].Get();
}

engine::Vector3 SqueezeDougUnit::DoughPosition(int _index) const
{
    const Dough* dough = DoughAt(_index);
    return dough != nullptr ? dough->GetTransform().Position() : engine::Vector3::Zero();
}

void SqueezeDougUnit::EnablePiping(bool _right)
{
    if (Piping* piping = m_Piping.Get())
    {
        piping->EnablePiping(_right);
    }
}

// ---- preparation -----------------------------------------------------------------------------

void SqueezeDougUnit::ResetStation(bool _show)
{
    if (engine::Transform* bag = m_CreamBag.Get())
    {
        bag->GetSceneObject().SetActive(_show);
        bag->SetLocalPosition(m_CreamBagStartPosition);
    }
    if (engine::Transform* tray = m_Tray.Get())
    {
        tray->GetSceneObject().SetActive(_show);
        tray->SetLocalPosition(m_TrayStartPosition);
    }
    for (int i = 0; i < DoughCount(); ++i)
    {
        if (Dough* dough = DoughAt(i))
        {
            dough->SetRingSize(OrderedSize(i));
            dough->SetDoughSize(0.0f);
        }
    }
    m_EndStartTime = 0.0f;
    m_CurrentIndex = 0;
    m_SqueezeStartTime = 0.0;
}

void SqueezeDougUnit::Init()
{
    ResetStation(false);
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::Init();
}

void SqueezeDougUnit::BeforeStartInit()
{
    ResetStation(true);
    // The back offer may have been earned mid-disc (the bag travelling, or a second finger holding the
    // press): the first disc must still wait for a press of its own.
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::BeforeStartInit();
}

// ---- start -----------------------------------------------------------------------------------

void SqueezeDougUnit::StartEffect()
{
    if (!StationMotion::BringIn(m_StartEffectStep, m_Tray.Get(), m_CreamBag.Get(), DoughPosition(0),
                                EFFECT_MOVE_PER_STEP))
    {
        return;
    }
    if (SqueezeDoughUI::Instance != nullptr)
    {
        SqueezeDoughUI::Instance->Show();
    }
    EnablePiping(true);
    ChangePlay();
}

void SqueezeDougUnit::ChangePlay()
{
    // Only a fresh start counts as the step beginning; the return from the colour change does not.
    if (UnitState == UNIT_STATE::START_EFFECT)
    {
        const MacaronData* order = Order();
        AnalyticsPluginManager::Instance(GetWorld())
            .TrackEventCookingStep(order != nullptr ? order->Name : std::string(),
                                   std::string(CookingStepName(COOKING_STEP::PIPING_MACARON_BATTER)));
    }
    BaseUnit::ChangePlay();
}

// ---- piping ----------------------------------------------------------------------------------

void SqueezeDougUnit::StartPiping()
{
    if (SqueezeState != SQUEEZE_STATE::WAIT)
    {
        return;
    }
    m_SqueezeStartTime = Now();
    SqueezeState = SQUEEZE_STATE::SQUEEZING;
}

void SqueezeDougUnit::Play()
{
    if (!IsStationOn())
    {
        return;
    }
    switch (SqueezeState)
    {
        case SQUEEZE_STATE::SQUEEZING:
        {
            float held = static_cast<float>(Now() - m_SqueezeStartTime);
            if (held > MAX_SQUEEZE_TIME)
            {
                // The cap ends the press before the disc takes 2.0, so the log shows the last frame's size.
                EndPiping();
                held = MAX_SQUEEZE_TIME;
            }
            if (Dough* dough = DoughAt(m_CurrentIndex))
            {
                dough->SetDoughSize(held);
            }
            if (engine::Transform* bag = m_CreamBag.Get())
            {
                bag->SetPosition(
                    Vector3Extension::AddY(DoughPosition(m_CurrentIndex), held * BAG_RISE_PER_SECOND));
            }
            break;
        }
        case SQUEEZE_STATE::NEXT_MOVE:
            if (m_CurrentIndex + 1 < DoughCount())
            {
                // Per frame, not per time: the trip takes longer at a lower frame rate.
                engine::Transform* bag = m_CreamBag.Get();
                const engine::Vector3 target = DoughPosition(m_CurrentIndex + 1);
                engine::Vector3 position = bag != nullptr ? bag->Position() : target;
                const bool arrived = StationMotion::MoveTowards(position, target, NEXT_MOVE_PER_FRAME);
                if (bag != nullptr)
                {
                    bag->SetPosition(arrived ? target : position);
                }
                if (arrived)
                {
                    ArriveAtNextDough();
                }
            }
            else
            {
                if (SqueezeDoughUI::Instance != nullptr)
                {
                    SqueezeDoughUI::Instance->Hide();
                }
                ChangeEndEffect();
                SqueezeState = SQUEEZE_STATE::WAIT;
            }
            break;
        case SQUEEZE_STATE::WAIT:
            break;
    }
}

void SqueezeDougUnit::ArriveAtNextDough()
{
    SqueezeState = SQUEEZE_STATE::WAIT;
    m_CurrentIndex += 1;
    // The hint on the right for the lower shells, on the left for the upper ones.
    EnablePiping(m_CurrentIndex < DoughCount() / 2);
}

void SqueezeDougUnit::EndPiping()
{
    // A release acts only on a running press of the station in play: a finger lifted during the colour
    // change, or after the back offer took the stage away, must not end the disc a second time.
    if (SqueezeState != SQUEEZE_STATE::SQUEEZING || UnitState != UNIT_STATE::PLAY || !IsStationOn())
    {
        return;
    }
    const float ordered = OrderedSize(m_CurrentIndex);
    const Dough* dough = DoughAt(m_CurrentIndex);
    const float made = ProcessExtension::FloatRoundDown(dough != nullptr ? dough->DoughScale() : 0.0f, 3);
    const float diff = ProcessExtension::FloatRoundDown(std::fabs(ordered - made), 3);
    const int penalty = StageManager::GetSizeScore(ordered, made);
    engine::Log::Debug(
        "Dough " + std::to_string(m_CurrentIndex) + " OrderSize:" + engine::NumberText::Shortest(ordered) +
        " MakingSize:" + engine::NumberText::Fixed(made, 3) + " Diff:" + engine::NumberText::Fixed(diff, 3) +
        " Score:" +
        engine::NumberText::Shortest(static_cast<float>(StageManager::EVALUATION_BASE_POINT - penalty)));

    const MacaronData* order = Order();
    if (order != nullptr && order->IsDifferentColor && m_CurrentIndex + 1 == DoughCount() / 2)
    {
        // The last lower shell: the press stays SQUEEZING until the bag has gone round to the upper ones.
        ChangeEventEffect();
        return;
    }
    SqueezeState = SQUEEZE_STATE::NEXT_MOVE;
}

// ---- colour change ---------------------------------------------------------------------------

void SqueezeDougUnit::ChangeEventEffect()
{
    BaseUnit::ChangeEventEffect();
    if (SqueezeDoughUI::Instance != nullptr)
    {
        SqueezeDoughUI::Instance->Hide();
    }
}

void SqueezeDougUnit::EventEffect()
{
    engine::Transform* bag = m_CreamBag.Get();
    switch (m_EventEffectStep)
    {
        case 0:
            if (Time().time - m_EventEffectTime > EFFECT_WAIT)
            {
                m_EventEffectStep = 1;
            }
            break;
        case 1:
        {
            engine::Vector3 position = bag != nullptr ? bag->LocalPosition() : m_CreamBagStartPosition;
            const bool arrived =
                StationMotion::MoveTowards(position, m_CreamBagStartPosition, EFFECT_MOVE_PER_STEP);
            if (bag != nullptr)
            {
                bag->SetLocalPosition(position);
            }
            if (arrived)
            {
                m_EventEffectStep = 2;
            }
            break;
        }
        default:
        {
            const engine::Vector3 target = DoughPosition(m_CurrentIndex + 1);
            engine::Vector3 position = bag != nullptr ? bag->Position() : target;
            if (!StationMotion::MoveTowards(position, target, EFFECT_MOVE_PER_STEP))
            {
                bag->SetPosition(position);
                break;
            }
            if (bag != nullptr)
            {
                bag->SetPosition(target);
            }
            ArriveAtNextDough();
            if (SqueezeDoughUI::Instance != nullptr)
            {
                SqueezeDoughUI::Instance->Show();
            }
            ChangePlay();
            break;
        }
    }
}

// ---- end -------------------------------------------------------------------------------------

void SqueezeDougUnit::ChangeEndEffect()
{
    auto sizes = std::make_shared<std::vector<float>>();
    sizes->reserve(m_DoughList.size());
    for (int i = 0; i < DoughCount(); ++i)
    {
        const Dough* dough = DoughAt(i);
        sizes->push_back(dough != nullptr ? dough->DoughScale() : 0.0f);
    }
    if (StageManager* stage = StageManager::Instance)
    {
        stage->SetMakingSqueezeDoughSize(sizes);
        if (EvaluationFaceUI::Instance != nullptr)
        {
            EvaluationFaceUI::Instance->Show(stage->GetDoughSizeResult());
        }
    }
    BaseUnit::ChangeEndEffect();
    m_EndStartTime = Time().time;
}

void SqueezeDougUnit::Endeffect()
{
    if (Time().time - m_EndStartTime < EFFECT_WAIT)
    {
        return;
    }
    engine::Transform* tray = m_Tray.Get();
    engine::Vector3 position = tray != nullptr ? tray->LocalPosition() : m_TrayEndTarget;
    const bool arrived = StationMotion::MoveTowards(position, m_TrayEndTarget, EFFECT_MOVE_PER_STEP);
    if (tray != nullptr)
    {
        tray->SetLocalPosition(position);
    }
    if (!arrived)
    {
        return;
    }
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextOvenIn();
    }
    if (tray != nullptr)
    {
        tray->SetLocalPosition(m_TrayEndTarget);
        tray->GetSceneObject().SetActive(false);
    }
    ChangeEnd();
}

void SqueezeDougUnit::ChangeEnd()
{
    if (engine::Transform* tray = m_Tray.Get())
    {
        tray->GetSceneObject().SetActive(false);
    }
    BaseUnit::ChangeEnd();
}

// ---- undo ------------------------------------------------------------------------------------

void SqueezeDougUnit::ChangeRewardEvent(const std::string& _tag)
{
    BaseUnit::ChangeRewardEvent(_tag);
    EnablePiping(false);
}

void SqueezeDougUnit::RewardEvent()
{
    if (StationMotion::TakeAwayForRedo(m_RewardEventStep, m_RewardEventTime, Time().time, EFFECT_WAIT,
                                       m_Tray.Get(), m_TrayEndTarget, m_CreamBag.Get(),
                                       m_CreamBagStartPosition, EFFECT_MOVE_PER_STEP))
    {
        Init();
        BeforeStartInit();
        ChangeStart();
    }
}

}  // namespace game
