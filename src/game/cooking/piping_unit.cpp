// PipingUnit: the presses, the bag's trips, the start and redo effects and the hand-over of the sizes.
#include "game/cooking/piping_unit.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"
#include "game/cooking/piping.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/process_extension.h"
#include "game/foundation/vector3_extension.h"
#include "game/screens/evaluation_face_ui.h"

namespace game
{

bool PipingUnit::IsStationOn() const
{
    return StageManager::Instance != nullptr && StageManager::Instance->State == PipingStage();
}

void PipingUnit::EnablePiping(bool _right)
{
    if (Piping* piping = m_Piping.Get())
    {
        piping->EnablePiping(_right);
    }
}

// ---- preparation -----------------------------------------------------------------------------

void PipingUnit::ResetStation(bool _show)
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
    ResetPieces();
    m_EndStartTime = 0.0f;
    m_CurrentIndex = 0;
    PressStartTime() = 0.0;
}

void PipingUnit::Init()
{
    ResetStation(false);
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::Init();
}

void PipingUnit::BeforeStartInit()
{
    ResetStation(true);
    PreparePieces();
    // The back offer may have been earned mid-piece (the bag travelling, or a second finger holding the
    // press): the first piece must still wait for a press of its own.
    SqueezeState = SQUEEZE_STATE::WAIT;
    BaseUnit::BeforeStartInit();
}

// ---- start -----------------------------------------------------------------------------------

void PipingUnit::StartEffect()
{
    if (!StationMotion::BringIn(m_StartEffectStep, m_Tray.Get(), m_CreamBag.Get(), PointAbove(0),
                                EFFECT_MOVE_PER_STEP))
    {
        return;
    }
    ShowScreen();
    EnablePiping(true);
    ChangePlay();
}

// ---- piping ----------------------------------------------------------------------------------

void PipingUnit::StartPiping()
{
    if (SqueezeState != SQUEEZE_STATE::WAIT)
    {
        return;
    }
    PressStartTime() = Now();
    SqueezeState = SQUEEZE_STATE::SQUEEZING;
}

void PipingUnit::Play()
{
    if (!IsStationOn())
    {
        return;
    }
    switch (SqueezeState)
    {
        case SQUEEZE_STATE::SQUEEZING:
        {
            float held = static_cast<float>(Now() - PressStartTime());
            if (held > MAX_SQUEEZE_TIME)
            {
                // The cap ends the press before the piece takes 2.0, so the log shows the last frame's size.
                EndPiping();
                held = MAX_SQUEEZE_TIME;
            }
            SetPieceSize(m_CurrentIndex, held);
            if (engine::Transform* bag = m_CreamBag.Get())
            {
                bag->SetPosition(
                    Vector3Extension::AddY(PointAbove(m_CurrentIndex), held * BAG_RISE_PER_SECOND));
            }
            break;
        }
        case SQUEEZE_STATE::NEXT_MOVE:
            if (m_CurrentIndex + 1 < PieceCount())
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
                    ArriveAtNextPiece();
                }
            }
            else
            {
                HideScreen();
                ChangeEndEffect();
                SqueezeState = SQUEEZE_STATE::WAIT;
            }
            break;
        case SQUEEZE_STATE::WAIT:
            break;
    }
}

void PipingUnit::ArriveAtNextPiece()
{
    SqueezeState = SQUEEZE_STATE::WAIT;
    m_CurrentIndex += 1;
    EnablePiping(HintOnRight(m_CurrentIndex));
}

void PipingUnit::EndPiping()
{
    // A release acts only on a running press of the station in play: a finger lifted during an effect,
    // or after an offer took the stage away, must not end the piece (nor write its line) a second time.
    if (SqueezeState != SQUEEZE_STATE::SQUEEZING || UnitState != UNIT_STATE::PLAY || !IsStationOn())
    {
        return;
    }
    const float ordered = OrderedSize(m_CurrentIndex);
    const float made = ProcessExtension::FloatRoundDown(PieceSize(m_CurrentIndex), 3);
    const float diff = ProcessExtension::FloatRoundDown(std::fabs(ordered - made), 3);
    const int penalty = StageManager::GetSizeScore(ordered, made);
    // The same leading text for the dough and the cream: log readers pick both up together.
    engine::Log::Debug(
        "Dough " + std::to_string(m_CurrentIndex) + " OrderSize:" + engine::NumberText::Shortest(ordered) +
        " MakingSize:" + engine::NumberText::Fixed(made, 3) + " Diff:" + engine::NumberText::Fixed(diff, 3) +
        " Score:" +
        engine::NumberText::Shortest(static_cast<float>(StageManager::EVALUATION_BASE_POINT - penalty)));
    if (PauseAfterPiece())
    {
        return;
    }
    SqueezeState = SQUEEZE_STATE::NEXT_MOVE;
}

// ---- end -------------------------------------------------------------------------------------

void PipingUnit::ChangeEndEffect()
{
    auto sizes = std::make_shared<std::vector<float>>();
    sizes->reserve(static_cast<std::size_t>(PieceCount()));
    for (int i = 0; i < PieceCount(); ++i)
    {
        sizes->push_back(EndPiece(i));
    }
    if (StageManager* stage = StageManager::Instance)
    {
        HandOverSizes(*stage, sizes);
        if (EvaluationFaceUI::Instance != nullptr)
        {
            EvaluationFaceUI::Instance->Show(SizeResult(*stage));
        }
    }
    BaseUnit::ChangeEndEffect();
    m_EndStartTime = Time().time;
}

void PipingUnit::SlideTrayOut(void (StageManager::*_next)())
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
        return;
    }
    if (StageManager* stage = StageManager::Instance)
    {
        (stage->*_next)();
    }
    if (tray != nullptr)
    {
        tray->SetLocalPosition(m_TrayEndTarget);
        tray->GetSceneObject().SetActive(false);
    }
    ChangeEnd();
}

// ---- undo ------------------------------------------------------------------------------------

void PipingUnit::ChangeRewardEvent(const std::string& _tag)
{
    BaseUnit::ChangeRewardEvent(_tag);
    EnablePiping(false);
}

void PipingUnit::RewardEvent()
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
