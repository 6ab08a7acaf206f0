// MakeColorUnit: the station of colour mixing: red, blue and yellow portions stirred into the dough.
// Each portion plays a pour animation whose events call MixStart (the colour starts to blend) and
// MixEnd (the stirring is over). A two-colour order mixes the lower colour, then the bowl is carried
// off and comes back with fresh dough for the upper colour. The undo and back offers carry the bowl
// off and back too, and restart a colour from white.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/cooking/base_unit.h"
#include "game/cooking/dough_color_index.h"
#include "game/foundation/color_param.h"
#include "game/foundation/stage_object_define.h"

namespace engine
{
class Animator;
class Material;
class Transform;
}  // namespace engine

namespace game
{

class MakeColorUnit : public engine::SingleInstance<MakeColorUnit, BaseUnit>
{
public:
    static constexpr std::int32_t PARAM_MAX = 2;

    static constexpr std::string_view SELECT_RED_TRIGGER = "SelectRed";
    static constexpr std::string_view SELECT_BLUE_TRIGGER = "SelectBlue";
    static constexpr std::string_view SELECT_YELLOW_TRIGGER = "SelectYellow";
    // The pour animations' events.
    static constexpr std::string_view MIX_START_OPERATION = "MixStart";
    static constexpr std::string_view MIX_END_OPERATION = "MixEnd";

    // Each frame of a blend closes this share of what is left; the blend follows the frame rate.
    static constexpr float COLOR_LERP_RATE = 0.2f;
    // The bowl's trips, per physics step.
    static constexpr float BOWL_MOVE_PER_STEP = 0.5f;
    static constexpr float BOWL_ARRIVED_DISTANCE = 0.01f;
    static constexpr float EFFECT_WAIT = 0.5f;
    static constexpr float END_WAIT = 0.1f;

    using ColorList = std::array<std::shared_ptr<ColorParam>, 2>;

    COOKING_STEP CookingStep() const override { return COOKING_STEP::CHANGE_COLOR; }

    // Authoring: the bowl (its local position is the unit's to set), where it is carried off to, and
    // the material of the dough surface in it.
    void SetBowl(engine::Ref<engine::Transform> _bowl) { m_Bowl = std::move(_bowl); }
    engine::Transform* Bowl() const { return m_Bowl.Get(); }
    void SetEndTarget(const engine::Vector3& _target) { m_EndTarget = _target; }
    const engine::Vector3& EndTarget() const { return m_EndTarget; }
    void SetDoughSarfeceMaterial(std::shared_ptr<engine::Material> _material)
    {
        m_DoughSarfeceMaterial = std::move(_material);
    }
    const std::shared_ptr<engine::Material>& DoughSarfeceMaterial() const { return m_DoughSarfeceMaterial; }
    // Taken from the unit's own object when the unit is created.
    engine::Animator* UnitAnimator() const { return m_Animator.Get(); }
    void SetUnitAnimator(engine::Ref<engine::Animator> _animator) { m_Animator = std::move(_animator); }
    // The colour table the portions are looked up in; the shop's own unless a tool swaps it.
    void SetColorTable(const StageObjectDefine::DoughColorTable& _table) { m_ColorTable = _table; }

    const std::shared_ptr<ColorParam>& MakingColor() const { return m_MakingColor; }
    DOUGH_COLOR_INDEX ColorIndex() const { return m_ColorIndex; }
    const ColorList& ResultColorList() const { return m_ResultColorList; }
    const engine::Vector3& BowlDefaultPos() const { return BOWL_DEFAULT_POS; }
    bool IsColorLerp() const { return m_IsColorLerp; }
    bool IsEnableRed() const { return m_MakingColor->Red < PARAM_MAX; }
    bool IsEnbaleBlue() const { return m_MakingColor->Blue < PARAM_MAX; }
    bool IsEnableYellow() const { return m_MakingColor->Yellow < PARAM_MAX; }

    // The colour the counts stand for, from the table entry [red][yellow][blue]. An entry that does not
    // parse is reported as "Failed Parse Color : " plus the entry and leaves _color as it was.
    bool TryGetColor(const ColorParam& _counts, engine::Color& _color) const;

    // One portion more of a colour, up to PARAM_MAX; the pour plays in any case.
    void SelectRed();
    void SelectBlue();
    void SelectYellow();
    // Called by the pour animations only.
    void MixStart();
    void MixEnd();

    void Awake() override;
    void Update() override;

    void Init() override;
    void ChangeStart() override;
    void ChangePlay() override;
    void ChangeEndEffect() override;
    void Endeffect() override;
    void ChangeEnd() override;
    void ChangeRewardEvent(const std::string& _tag) override;
    void RewardEvent() override;
    void ChangeEventEffect() override;
    void EventEffect() override;

private:
    void Select(std::int32_t& _count, std::string_view _trigger);
    void SetSurfaceColor(const engine::Color& _color);
    engine::Color SurfaceColor() const;
    // Moves the bowl one physics step toward _target; true once it is there.
    bool MoveBowl(const engine::Vector3& _target);

    engine::Ref<engine::Transform> m_Bowl;
    engine::Vector3 m_EndTarget = engine::Vector3::Zero();
    float m_EndStartTime = 0.0f;
    engine::Ref<engine::Animator> m_Animator;
    std::shared_ptr<engine::Material> m_DoughSarfeceMaterial;
    bool m_IsColorLerp = false;
    engine::Color m_NextColor = engine::Color::White();
    std::shared_ptr<ColorParam> m_MakingColor = std::make_shared<ColorParam>();
    DOUGH_COLOR_INDEX m_ColorIndex = DOUGH_COLOR_INDEX::FOTTER;
    // Both slots hold a record from the start, so a one-colour order hands over a zero upper colour
    // rather than none.
    ColorList m_ResultColorList = {std::make_shared<ColorParam>(), std::make_shared<ColorParam>()};
    // In front of the player; an instance field, as the scene may place the bowl's holder anywhere.
    engine::Vector3 BOWL_DEFAULT_POS{0.0f, -4.98f, 0.0f};
    StageObjectDefine::DoughColorTable m_ColorTable = StageObjectDefine::DOUGH_COLOR_TABLE;
};

}  // namespace game
