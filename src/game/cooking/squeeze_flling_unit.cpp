// SqueezeFllingUnit: the tray and bag effects, the presses, the throws of the top shells and the
// hand-over to the box.
#include "game/cooking/squeeze_flling_unit.h"

#include "game/cooking/station_motion.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"
#include "game/cooking/macaron.h"
#include "game/cooking/piping.h"
#include "game/cooking/squeeze_filling_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/process_extension.h"
#include "game/foundation/vector3_extension.h"
#include "game/screens/evaluation_face_ui.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{

StageManager* Stage()
{
    return StageManager::Instance;
}

const MacaronData* Order()
{
    return Stage() != nullptr ? Stage()->OrderData().get() : nullptr;
}

// Entry _index of a size list, or 0 when the list has none.
float SizeAt(const std::shared_ptr<std::vector<float>>& _list, int _index)
{
    if (_list == nullptr || _index < 0 || _index >= static_cast<int>(_list->size()))
    {
        return 0.0f;
    }
    return (*_list)[static_cast<std::size_t>(_index)];
}

float OrderedCream(int _index)
{
    const MacaronData* order = Order();
    return order != nullptr ? SizeAt(order->FillingSizeList, _index) : 0.0f;
}

float MadeDough(int _index)
{
    return Stage() != nullptr ? SizeAt(Stage()->MakingData()->DoughSizeList, _index) : 0.0f;
}

bool IsStationOn()
{
    return Stage() != nullptr && Stage()->State == STAGE_STATE::SQUEEZE_FILLING;
}

}  // namespace

Macaron* SqueezeFllingUnit::MacaronAt(int _index) const
{
    if (_index < 0 || _index >= MacaronCount())
    {
        return nullptr;
    }
    return m_MacaronList[static_cast<std::size_t>(_index)].Get();
}

engine::Vector3 SqueezeFllingUnit::PointAbove(int _index) const
{
    const Macaron* macaron = MacaronAt(_index);
    const engine::Vector3 position =
        macaron != nullptr ? macaron->GetTransform().Position() : engine::Vector3::Zero();
    return Vector3Extension::SetY(position, BAG_HEIGHT);
}

void SqueezeFllingUnit::EnablePiping(bool _right)
{
    if (Piping* piping = m_Piping.Get())
    {
        piping->EnablePiping(_right);
    }
}

// ---- preparation -----------------------------------------------------------------------------

void SqueezeFllingUnit::ResetStation(bool _show)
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
    m_EndStartTime = 0.0f;
    m_CurrentIndex = 0;
    m_StartTime = 0.0;
}

void SqueezeFllingUnit::Init()
{
    ResetStation(false);
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::Init();
}

void SqueezeFllingUnit::BeforeStartInit()
{
    ResetStation(true);
    for (int i = 0; i < MacaronCount(); ++i)
    {
        if (Macaron* macaron = MacaronAt(i))
        {
            macaron->Init(OrderedCream(i), MadeDough(i + TOP_DOUGH_OFFSET), MadeDough(i));
        }
    }
    // The back offer may have been earned mid-macaron (the bag travelling, or another finger holding
    // the press): the first macaron must still wait for a press of its own.
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::BeforeStartInit();
}

// ---- start -----------------------------------------------------------------------------------

void SqueezeFllingUnit::StartEffect()
{
    if (!StationMotion::BringIn(m_StartEffectStep, m_Tray.Get(), m_CreamBag.Get(), PointAbove(0),
                                EFFECT_MOVE_PER_STEP))
    {
        return;
    }
    if (SqueezeFillingUI::Instance != nullptr)
    {
        SqueezeFillingUI::Instance->Show();
    }
    EnablePiping(true);
    ChangePlay();
}

void SqueezeFllingUnit::ChangePlay()
{
    BaseUnit::ChangePlay();
    // This step has no pause in the middle: every return to play is a start of the step.
    const MacaronData* order = Order();
    AnalyticsPluginManager::Instance(GetWorld())
        .TrackEventCookingStep(order != nullptr ? order->Name : std::string(),
                               std::string(CookingStepName(COOKING_STEP::PIPING_CREAM)));
}

// ---- piping ----------------------------------------------------------------------------------

void SqueezeFllingUnit::StartPiping()
{
    if (SqueezeState != SQUEEZE_STATE::WAIT)
    {
        return;
    }
    m_StartTime = Now();
    SqueezeState = SQUEEZE_STATE::SQUEEZING;
}

void SqueezeFllingUnit::Play()
{
    if (!IsStationOn())
    {
        return;
    }
    switch (SqueezeState)
    {
        case SQUEEZE_STATE::SQUEEZING:
        {
            float held = static_cast<float>(Now() - m_StartTime);
            if (held > MAX_SQUEEZE_TIME)
            {
                // The cap ends the press before the cream takes 2.0, so the log shows the last frame's size.
                EndPiping();
                held = MAX_SQUEEZE_TIME;
            }
            if (Macaron* macaron = MacaronAt(m_CurrentIndex))
            {
                macaron->SetFillingSclae(held);
            }
            if (engine::Transform* bag = m_CreamBag.Get())
            {
                bag->SetPosition(Vector3Extension::SetY(PointAbove(m_CurrentIndex),
                                                        held * BAG_RISE_PER_SECOND + BAG_HEIGHT));
            }
            break;
        }
        case SQUEEZE_STATE::NEXT_MOVE:
            if (m_CurrentIndex + 1 < MacaronCount())
            {
                // Per frame, not per time: the trip takes longer at a lower frame rate.
                engine::Transform* bag = m_CreamBag.Get();
                const engine::Vector3 target = PointAbove(m_CurrentIndex + 1);
                engine::Vector3 position = bag != nullptr ? bag->Position() : target;
                const bool arrived = StationMotion::MoveTowards(position, target, NEXT_MOVE_PER_FRAME);
                if (bag != nullptr)
                {
                    bag->SetPosition(arrived ? target : position);
                }
                if (arrived)
                {
                    m_CurrentIndex += 1;
                    // Every macaron is asked for on the right.
                    EnablePiping(true);
                    SqueezeState = SQUEEZE_STATE::WAIT;
                }
            }
            else
            {
                if (SqueezeFillingUI::Instance != nullptr)
                {
                    SqueezeFillingUI::Instance->Hide();
                }
                ChangeEndEffect();
                SqueezeState = SQUEEZE_STATE::WAIT;
            }
            break;
        case SQUEEZE_STATE::WAIT:
            break;
    }
}

void SqueezeFllingUnit::EndPiping()
{
    // A release acts only on a running press of the station in play: a finger lifted after an offer
    // took the step away must not end the macaron (nor write its line) a second time.
    if (SqueezeState != SQUEEZE_STATE::SQUEEZING || UnitState != UNIT_STATE::PLAY || !IsStationOn())
    {
        return;
    }
    const float ordered = OrderedCream(m_CurrentIndex);
    const Macaron* macaron = MacaronAt(m_CurrentIndex);
    const float made =
        ProcessExtension::FloatRoundDown(macaron != nullptr ? macaron->FillingScale() : 0.0f, 3);
    const float diff = ProcessExtension::FloatRoundDown(std::fabs(ordered - made), 3);
    const int penalty = StageManager::GetSizeScore(ordered, made);
    // The same leading text as the dough's lines: log readers pick both up together.
    engine::Log::Debug(
        "Dough " + std::to_string(m_CurrentIndex) + " OrderSize:" + engine::NumberText::Shortest(ordered) +
        " MakingSize:" + engine::NumberText::Fixed(made, 3) + " Diff:" + engine::NumberText::Fixed(diff, 3) +
        " Score:" +
        engine::NumberText::Shortest(static_cast<float>(StageManager::EVALUATION_BASE_POINT - penalty)));
    SqueezeState = SQUEEZE_STATE::NEXT_MOVE;
}

// ---- end -------------------------------------------------------------------------------------

void SqueezeFllingUnit::ChangeEndEffect()
{
    auto sizes = std::make_shared<std::vector<float>>();
    sizes->reserve(m_MacaronList.size());
    for (int i = 0; i < MacaronCount(); ++i)
    {
        Macaron* macaron = MacaronAt(i);
        if (macaron != nullptr)
        {
            macaron->RingHide();
        }
        sizes->push_back(macaron != nullptr ? macaron->FillingScale() : 0.0f);
    }
    if (StageManager* stage = Stage())
    {
        stage->SetMakingSetMakingSqueezeFillingSize(sizes);
        if (EvaluationFaceUI::Instance != nullptr)
        {
            EvaluationFaceUI::Instance->Show(stage->GetCreamAmountResult());
        }
    }
    BaseUnit::ChangeEndEffect();
    m_EndStartTime = Time().time;
}

void SqueezeFllingUnit::WaitForLanding(int _index)
{
    const Macaron* macaron = MacaronAt(_index);
    // A macaron missing from the list holds nobody up.
    if (macaron != nullptr && macaron->TopGetOnState != 2)
    {
        return;
    }
    m_EndEffectStep += 1;
    if (m_EndEffectStep < 2 + THROWN_MACARONS)
    {
        if (Macaron* next = MacaronAt(m_EndEffectStep - 2))
        {
            next->StartGetOn();
        }
    }
    else
    {
        m_EndStartTime = Time().time;
    }
}

void SqueezeFllingUnit::Endeffect()
{
    switch (m_EndEffectStep)
    {
        case 0:
            if (Time().time - m_EndStartTime >= END_WAIT)
            {
                m_EndEffectStep = 1;
            }
            break;
        case 1:
        {
            engine::Transform* bag = m_CreamBag.Get();
            engine::Vector3 position = bag != nullptr ? bag->LocalPosition() : m_CreamBagEndPosition;
            if (!StationMotion::MoveTowards(position, m_CreamBagEndPosition, EFFECT_MOVE_PER_STEP))
            {
                bag->SetLocalPosition(position);
                break;
            }
            if (bag != nullptr)
            {
                bag->SetLocalPosition(m_CreamBagEndPosition);
            }
            m_EndEffectStep = 2;
            if (Macaron* first = MacaronAt(0))
            {
                first->StartGetOn();
            }
            break;
        }
        case 2:
        case 3:
        case 4:
            // The throws go strictly one after the other, macaron 0 first.
            WaitForLanding(m_EndEffectStep - 2);
            break;
        case 5:
            if (Time().time - m_EndStartTime >= END_WAIT)
            {
                m_EndEffectStep = 6;
            }
            break;
        default:
        {
            engine::Transform* tray = m_Tray.Get();
            engine::Vector3 position = tray != nullptr ? tray->LocalPosition() : m_TrayEndTarget;
            const bool arrived = StationMotion::MoveTowards(position, m_TrayEndTarget, EFFECT_MOVE_PER_STEP);
            if (tray != nullptr)
            {
                tray->SetLocalPosition(position);
            }
            if (!arrived)
            {
                break;
            }
            if (StageManager* stage = Stage())
            {
                stage->NextMacaronInBox();
            }
            if (tray != nullptr)
            {
                tray->SetLocalPosition(m_TrayEndTarget);
                tray->GetSceneObject().SetActive(false);
            }
            ChangeEnd();
            break;
        }
    }
}

// ---- undo ------------------------------------------------------------------------------------

void SqueezeFllingUnit::ChangeRewardEvent(const std::string& _tag)
{
    BaseUnit::ChangeRewardEvent(_tag);
    EnablePiping(false);
}

void SqueezeFllingUnit::RewardEvent()
{
    if (StationMotion::TakeAwayForRedo(m_RewardEventStep, m_RewardEventTime, Time().time, REWARD_WAIT,
                                       m_Tray.Get(), m_TrayEndTarget, m_CreamBag.Get(),
                                       m_CreamBagStartPosition, EFFECT_MOVE_PER_STEP))
    {
        Init();
        BeforeStartInit();
        ChangeStart();
    }
}

}  // namespace game
