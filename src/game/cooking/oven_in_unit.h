// OvenInUnit: the station of baking: the tray goes into the oven (driven by its animation).
// It needs no player: its start only sets the animation going, and the animation's last event
// (EndStartAnima) hands over to the fruit station. The unit state stays WAIT meanwhile.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace engine
{
class Animator;
}  // namespace engine

namespace game
{

class Dough;

class OvenInUnit : public engine::SingleInstance<OvenInUnit, BaseUnit>
{
public:
    static constexpr std::string_view SHOW_TRAY_TRIGGER = "ShowTray";
    static constexpr std::string_view IS_IN_TRAY_BOOL = "IsInTray";
    // The animation event at the end of the baking animation.
    static constexpr std::string_view END_START_ANIMA_OPERATION = "EndStartAnima";

    // No cooking step of its own: CookingStep stays NONE.

    // Authoring: the discs on the tray, in the order of the making record's dough sizes.
    void SetDoughList(std::vector<engine::Ref<Dough>> _doughList) { m_DoughList = std::move(_doughList); }
    const std::vector<engine::Ref<Dough>>& DoughList() const { return m_DoughList; }
    // Taken from the unit's own object when the unit is created.
    engine::Animator* UnitAnimator() const { return m_Animator.Get(); }
    void SetUnitAnimator(engine::Ref<engine::Animator> _animator) { m_Animator = std::move(_animator); }

    void Awake() override;
    void BeforeStartInit() override;
    void ChangeStart() override;
    void ChangeEndEffect() override;
    // Called by the baking animation when it ends. It hands over once per start of the unit: a clip
    // that fires its event again must not advance the order a second time.
    void EndStartAnima();

private:
    std::vector<engine::Ref<Dough>> m_DoughList;
    engine::Ref<engine::Animator> m_Animator;
    bool m_IsWaitingEndStartAnima = false;
};

}  // namespace game
