// SqueezeFllingUnit: the station of cream piping. A tray of three macarons slides in, each bottom shell
// with its top shell beside it and a guide ring of the ordered cream size; the bag goes over the first
// macaron, and while the player holds the press area the cream grows by one size a second, up to 2.0.
// The release ends that macaron and the bag travels on. After the last one the bag withdraws, the top
// shells are thrown onto the cream one after the other, and the tray slides on to the box.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/squeeze_state.h"
#include "game/cooking/station_motion.h"

namespace game
{

class Macaron;
class Piping;

class SqueezeFllingUnit : public engine::SingleInstance<SqueezeFllingUnit, BaseUnit>
{
public:
    // The longest press: the cream never grows past this size.
    static constexpr float MAX_SQUEEZE_TIME = 2.0f;
    // The bag's origin works at this world height over a macaron, and rises this much per second held.
    static constexpr float BAG_HEIGHT = -4.4f;
    static constexpr float BAG_RISE_PER_SECOND = 0.25f;
    // Per physics step for the effects; the bag's trip between macarons is per frame.
    static constexpr float EFFECT_MOVE_PER_STEP = 0.5f;
    static constexpr float NEXT_MOVE_PER_FRAME = 0.25f;
    static constexpr float ARRIVED_DISTANCE = StationMotion::ARRIVED_DISTANCE;
    static constexpr float REWARD_WAIT = 0.5f;
    static constexpr float END_WAIT = 0.25f;
    // The end effect throws the top shells of exactly this many macarons.
    static constexpr int THROWN_MACARONS = 3;
    // The top shell of macaron i is the upper dough disc i + this offset.
    static constexpr int TOP_DOUGH_OFFSET = 3;

    SQUEEZE_STATE SqueezeState = SQUEEZE_STATE::WAIT;

    // Authoring: the press area, the bag with its resting place and where it withdraws to (its parent
    // has no offset or rotation, so both are also places in the world), the tray with where it waits
    // before it slides in and where it slides out to, and the macarons in piping order.
    void SetPiping(engine::Ref<Piping> _piping) { m_Piping = std::move(_piping); }
    void SetCreamBag(engine::Ref<engine::Transform> _bag, const engine::Vector3& _startPosition,
                     const engine::Vector3& _endPosition)
    {
        m_CreamBag = std::move(_bag);
        m_CreamBagStartPosition = _startPosition;
        m_CreamBagEndPosition = _endPosition;
    }
    void SetTray(engine::Ref<engine::Transform> _tray, const engine::Vector3& _startPosition,
                 const engine::Vector3& _endTarget)
    {
        m_Tray = std::move(_tray);
        m_TrayStartPosition = _startPosition;
        m_TrayEndTarget = _endTarget;
    }
    void SetMacaronList(std::vector<engine::Ref<Macaron>> _macarons) { m_MacaronList = std::move(_macarons); }

    Piping* GetPiping() const { return m_Piping.Get(); }
    engine::Transform* CreamBag() const { return m_CreamBag.Get(); }
    const engine::Vector3& CreamBagStartPosition() const { return m_CreamBagStartPosition; }
    const engine::Vector3& CreamBagEndPosition() const { return m_CreamBagEndPosition; }
    engine::Transform* Tray() const { return m_Tray.Get(); }
    const engine::Vector3& TrayStartPosition() const { return m_TrayStartPosition; }
    const engine::Vector3& TrayEndTarget() const { return m_TrayEndTarget; }
    const std::vector<engine::Ref<Macaron>>& MacaronList() const { return m_MacaronList; }
    int CurrentIndex() const { return m_CurrentIndex; }
    int EndEffectStep() const { return m_EndEffectStep; }
    // Where the bag's origin stands over macaron _index.
    engine::Vector3 PointAbove(int _index) const;

    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_CREAM; }
    void Init() override;
    void BeforeStartInit() override;
    void StartEffect() override;
    void ChangePlay() override;
    void Play() override;
    void ChangeEndEffect() override;
    void Endeffect() override;
    void ChangeRewardEvent(const std::string& _tag) override;
    void RewardEvent() override;

    // Bound to the press area's down and up events.
    void StartPiping();
    void EndPiping();

private:
    // Bag and tray back at their start places; _show shows them.
    void ResetStation(bool _show);
    int MacaronCount() const { return static_cast<int>(m_MacaronList.size()); }
    Macaron* MacaronAt(int _index) const;
    void EnablePiping(bool _right);
    // One step of the end effect's throws: waits for macaron _index to land, then throws the next.
    void WaitForLanding(int _index);
    // Seconds since start at full precision, so a press measures the same at any hour of play.
    double Now() const { return Time().timeAsDouble; }

    engine::Ref<Piping> m_Piping;
    engine::Ref<engine::Transform> m_CreamBag;
    engine::Vector3 m_CreamBagStartPosition = engine::Vector3::Zero();
    engine::Vector3 m_CreamBagEndPosition = engine::Vector3::Zero();
    engine::Ref<engine::Transform> m_Tray;
    engine::Vector3 m_TrayStartPosition = engine::Vector3::Zero();
    engine::Vector3 m_TrayEndTarget = engine::Vector3::Zero();
    std::vector<engine::Ref<Macaron>> m_MacaronList;
    int m_CurrentIndex = 0;
    double m_StartTime = 0.0;
    float m_EndStartTime = 0.0f;
};

}  // namespace game
