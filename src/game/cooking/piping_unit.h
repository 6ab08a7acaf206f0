// PipingUnit: what the two piping stations (dough shells, cream) play alike. A tray slides in and the
// bag goes over the first piece; while the player holds the press area the piece grows by one size a
// second, up to 2.0, and the bag rises with it; the release (or the cap) writes the piece's "Dough"
// line and the bag travels on to the next piece. After the last piece the sizes go to the making
// record and the evaluation face shows their stars. The undo offer takes tray and bag away and starts
// the step again.
//
// A station says what its pieces are (how many, where the bag stands over one, how big it is and was
// ordered), which screen and stage are its own, and how its step ends; the rest is here.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/squeeze_state.h"
#include "game/cooking/station_motion.h"
#include "game/flow/stage_state.h"

namespace game
{

class Piping;
class StageManager;

class PipingUnit : public BaseUnit
{
public:
    // The longest press: a piece never grows past this size.
    static constexpr float MAX_SQUEEZE_TIME = 2.0f;
    // How far the bag rises per second held.
    static constexpr float BAG_RISE_PER_SECOND = 0.25f;
    // Per physics step for the effects; the bag's trip between pieces is per frame.
    static constexpr float EFFECT_MOVE_PER_STEP = 0.5f;
    static constexpr float NEXT_MOVE_PER_FRAME = 0.25f;
    static constexpr float ARRIVED_DISTANCE = StationMotion::ARRIVED_DISTANCE;
    // The undo's pauses before the tray goes away and before the step starts again.
    static constexpr float REWARD_WAIT = 0.5f;

    SQUEEZE_STATE SqueezeState = SQUEEZE_STATE::WAIT;

    // Authoring: the press area, the bag with its resting place (its parent has no offset or rotation,
    // so the place is also where it rests in the world), and the tray with where it waits before it
    // slides in and where it slides out to.
    void SetPiping(engine::Ref<Piping> _piping) { m_Piping = std::move(_piping); }
    void SetCreamBag(engine::Ref<engine::Transform> _bag, const engine::Vector3& _startPosition)
    {
        m_CreamBag = std::move(_bag);
        m_CreamBagStartPosition = _startPosition;
    }
    void SetTray(engine::Ref<engine::Transform> _tray, const engine::Vector3& _startPosition,
                 const engine::Vector3& _endTarget)
    {
        m_Tray = std::move(_tray);
        m_TrayStartPosition = _startPosition;
        m_TrayEndTarget = _endTarget;
    }

    Piping* GetPiping() const { return m_Piping.Get(); }
    engine::Transform* CreamBag() const { return m_CreamBag.Get(); }
    const engine::Vector3& CreamBagStartPosition() const { return m_CreamBagStartPosition; }
    engine::Transform* Tray() const { return m_Tray.Get(); }
    const engine::Vector3& TrayStartPosition() const { return m_TrayStartPosition; }
    const engine::Vector3& TrayEndTarget() const { return m_TrayEndTarget; }
    int CurrentIndex() const { return m_CurrentIndex; }
    // Where the bag's origin stands over piece _index.
    virtual engine::Vector3 PointAbove(int _index) const = 0;

    void Init() override;
    void BeforeStartInit() override;
    void StartEffect() override;
    void Play() override;
    void ChangeEndEffect() override;
    void ChangeRewardEvent(const std::string& _tag) override;
    void RewardEvent() override;

    // Bound to the press area's down and up events.
    void StartPiping();
    void EndPiping();

protected:
    // The station's pieces, in piping order.
    virtual int PieceCount() const = 0;
    virtual float PieceSize(int _index) const = 0;
    virtual void SetPieceSize(int _index, float _size) = 0;
    virtual float OrderedSize(int _index) const = 0;
    // The stage state in which this station plays.
    virtual STAGE_STATE PipingStage() const = 0;
    // Whether the hint asks for piece _index on the right (else on the left).
    virtual bool HintOnRight(int _index) const = 0;
    virtual void ShowScreen() = 0;
    virtual void HideScreen() = 0;
    // Where each station keeps the time since start at which the current press began.
    virtual double& PressStartTime() = 0;

    // The pieces back to their start, between bag and tray and the counters (Init and BeforeStartInit).
    virtual void ResetPieces() {}
    // The pieces made ready for a start, after the station is reset (BeforeStartInit).
    virtual void PreparePieces() {}
    // Called after a piece's line; true when the station takes over instead of the bag moving on (the
    // press then stays SQUEEZING).
    virtual bool PauseAfterPiece() { return false; }
    // At the step's end, piece by piece: its size for the making record.
    virtual float EndPiece(int _index) { return PieceSize(_index); }
    // The sizes handed to the making record, and the stars they earn.
    virtual void HandOverSizes(StageManager& _stage, std::shared_ptr<std::vector<float>> _sizes) = 0;
    virtual int SizeResult(const StageManager& _stage) const = 0;

    // The bag has reached the next piece: that piece is the current one and waits for a press.
    void ArriveAtNextPiece();
    // One physics step of the tray sliding out to its end target; once there: _next of the stage, the
    // tray put exactly there and hidden, ChangeEnd().
    void SlideTrayOut(void (StageManager::*_next)());
    void EnablePiping(bool _right);
    bool IsStationOn() const;
    // Seconds since start at full precision, so a press measures the same at any hour of play.
    double Now() const { return Time().timeAsDouble; }

    engine::Ref<Piping> m_Piping;
    engine::Ref<engine::Transform> m_CreamBag;
    engine::Vector3 m_CreamBagStartPosition = engine::Vector3::Zero();
    engine::Ref<engine::Transform> m_Tray;
    engine::Vector3 m_TrayStartPosition = engine::Vector3::Zero();
    engine::Vector3 m_TrayEndTarget = engine::Vector3::Zero();
    int m_CurrentIndex = 0;
    float m_EndStartTime = 0.0f;

private:
    // Bag and tray back at their start places (_show shows them), the pieces reset, the counters zero.
    void ResetStation(bool _show);
};

}  // namespace game
