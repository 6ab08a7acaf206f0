// SqueezeDougUnit: the station of dough piping. A tray of discs slides in, the piping bag goes over
// the first disc, and while the player holds the press area the disc grows by one size a second, up
// to 2.0; the release ends the disc and the bag travels on. A two-colour order pauses after the lower
// shells while the bag goes back to rest. At the end the sizes go to the making record and the tray
// slides on to the oven. The undo offer starts the step again from an empty tray.
#pragma once

#include <cstdint>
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

class Dough;
class Piping;

class SqueezeDougUnit : public engine::SingleInstance<SqueezeDougUnit, BaseUnit>
{
public:
    // The longest press: a disc never grows past this size.
    static constexpr float MAX_SQUEEZE_TIME = 2.0f;
    // How far the bag rises per second held.
    static constexpr float BAG_RISE_PER_SECOND = 0.25f;
    // Per physics step for the effects; the bag's trip between discs is per frame.
    static constexpr float EFFECT_MOVE_PER_STEP = 0.5f;
    static constexpr float NEXT_MOVE_PER_FRAME = 0.25f;
    static constexpr float ARRIVED_DISTANCE = StationMotion::ARRIVED_DISTANCE;
    static constexpr float EFFECT_WAIT = 0.5f;

    SQUEEZE_STATE SqueezeState = SQUEEZE_STATE::WAIT;

    // Authoring: the press area, the bag with its resting place (its parent has no offset or
    // rotation, so the place is also where it rests in the world), the tray with where it waits
    // before it slides in and where it slides out to, and the discs in piping order.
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
    void SetDoughList(std::vector<engine::Ref<Dough>> _doughList) { m_DoughList = std::move(_doughList); }

    Piping* GetPiping() const { return m_Piping.Get(); }
    engine::Transform* CreamBag() const { return m_CreamBag.Get(); }
    const engine::Vector3& CreamBagStartPosition() const { return m_CreamBagStartPosition; }
    engine::Transform* Tray() const { return m_Tray.Get(); }
    const engine::Vector3& TrayStartPosition() const { return m_TrayStartPosition; }
    const engine::Vector3& TrayEndTarget() const { return m_TrayEndTarget; }
    const std::vector<engine::Ref<Dough>>& DoughList() const { return m_DoughList; }
    int CurrentIndex() const { return m_CurrentIndex; }

    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_MACARON_BATTER; }
    void Init() override;
    void BeforeStartInit() override;
    void StartEffect() override;
    void ChangePlay() override;
    void Play() override;
    void ChangeEndEffect() override;
    void Endeffect() override;
    void ChangeEnd() override;
    void ChangeRewardEvent(const std::string& _tag) override;
    void RewardEvent() override;
    void ChangeEventEffect() override;
    void EventEffect() override;

    // Bound to the press area's down and up events.
    void StartPiping();
    void EndPiping();

private:
    // The station back to an empty tray with the rings at the ordered sizes; _show shows bag and tray.
    void ResetStation(bool _show);
    int DoughCount() const { return static_cast<int>(m_DoughList.size()); }
    Dough* DoughAt(int _index) const;
    engine::Vector3 DoughPosition(int _index) const;
    // The bag's trip to the next disc has ended: that disc is the current one and waits for a press.
    void ArriveAtNextDough();
    void EnablePiping(bool _right);
    // Seconds since start at full precision, so a press measures the same at any hour of play.
    double Now() const { return Time().timeAsDouble; }

    engine::Ref<Piping> m_Piping;
    engine::Ref<engine::Transform> m_CreamBag;
    engine::Vector3 m_CreamBagStartPosition = engine::Vector3::Zero();
    engine::Ref<engine::Transform> m_Tray;
    engine::Vector3 m_TrayStartPosition = engine::Vector3::Zero();
    engine::Vector3 m_TrayEndTarget = engine::Vector3::Zero();
    std::vector<engine::Ref<Dough>> m_DoughList;
    int m_CurrentIndex = 0;
    double m_SqueezeStartTime = 0.0;
    float m_EndStartTime = 0.0f;
};

}  // namespace game
