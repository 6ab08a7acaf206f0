// SqueezeDougUnit: the station of dough piping. A tray of discs slides in, the piping bag goes over
// the first disc, and while the player holds the press area the disc grows by one size a second, up
// to 2.0; the release ends the disc and the bag travels on. A two-colour order pauses after the lower
// shells while the bag goes back to rest. At the end the sizes go to the making record and the tray
// slides on to the oven. The undo offer starts the step again from an empty tray.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/math/vector3.h"
#include "game/cooking/piping_unit.h"

namespace game
{

class Dough;

class SqueezeDougUnit : public engine::SingleInstance<SqueezeDougUnit, PipingUnit>
{
public:
    static constexpr float EFFECT_WAIT = 0.5f;

    // Authoring: the discs in piping order, the lower shells first.
    void SetDoughList(std::vector<engine::Ref<Dough>> _doughList) { m_DoughList = std::move(_doughList); }
    const std::vector<engine::Ref<Dough>>& DoughList() const { return m_DoughList; }
    // The bag stands on the disc itself.
    engine::Vector3 PointAbove(int _index) const override;

    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_MACARON_BATTER; }
    void ChangePlay() override;
    void Endeffect() override;
    void ChangeEnd() override;
    void ChangeEventEffect() override;
    void EventEffect() override;

protected:
    int PieceCount() const override { return static_cast<int>(m_DoughList.size()); }
    float PieceSize(int _index) const override;
    void SetPieceSize(int _index, float _size) override;
    float OrderedSize(int _index) const override;
    STAGE_STATE PipingStage() const override { return STAGE_STATE::SQUEEZE_DOUGH; }
    // The hint on the right for the lower shells, on the left for the upper ones.
    bool HintOnRight(int _index) const override { return _index < PieceCount() / 2; }
    void ShowScreen() override;
    void HideScreen() override;
    double& PressStartTime() override { return m_SqueezeStartTime; }
    // Every disc empty in a ring of its ordered size.
    void ResetPieces() override;
    // The last lower shell of a two-colour order: the bag goes round to the upper ones first.
    bool PauseAfterPiece() override;
    void HandOverSizes(StageManager& _stage, std::shared_ptr<std::vector<float>> _sizes) override;
    int SizeResult(const StageManager& _stage) const override;

private:
    Dough* DoughAt(int _index) const;

    std::vector<engine::Ref<Dough>> m_DoughList;
    double m_SqueezeStartTime = 0.0;
};

}  // namespace game
