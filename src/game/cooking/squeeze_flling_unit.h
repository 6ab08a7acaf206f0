// SqueezeFllingUnit: the station of cream piping. A tray of three macarons slides in, each bottom shell
// with its top shell beside it and a guide ring of the ordered cream size; the bag goes over the first
// macaron, and while the player holds the press area the cream grows by one size a second, up to 2.0.
// The release ends that macaron and the bag travels on. After the last one the bag withdraws, the top
// shells are thrown onto the cream one after the other, and the tray slides on to the box.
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

class Macaron;

class SqueezeFllingUnit : public engine::SingleInstance<SqueezeFllingUnit, PipingUnit>
{
public:
    // The bag's origin works at this world height over a macaron, and rises while piping.
    static constexpr float BAG_HEIGHT = -4.4f;
    static constexpr float END_WAIT = 0.25f;
    // The end effect throws the top shells of exactly this many macarons.
    static constexpr int THROWN_MACARONS = 3;
    // The top shell of macaron i is the upper dough disc i + this offset.
    static constexpr int TOP_DOUGH_OFFSET = 3;

    // Authoring: the bag with its resting place and where it withdraws to (its parent has no offset or
    // rotation, so both are also places in the world), and the macarons in piping order.
    void SetCreamBag(engine::Ref<engine::Transform> _bag, const engine::Vector3& _startPosition,
                     const engine::Vector3& _endPosition)
    {
        PipingUnit::SetCreamBag(std::move(_bag), _startPosition);
        m_CreamBagEndPosition = _endPosition;
    }
    void SetMacaronList(std::vector<engine::Ref<Macaron>> _macarons) { m_MacaronList = std::move(_macarons); }

    const engine::Vector3& CreamBagEndPosition() const { return m_CreamBagEndPosition; }
    const std::vector<engine::Ref<Macaron>>& MacaronList() const { return m_MacaronList; }
    int EndEffectStep() const { return m_EndEffectStep; }
    // Where the bag's origin stands over macaron _index: above it at the bag's working height.
    engine::Vector3 PointAbove(int _index) const override;

    COOKING_STEP CookingStep() const override { return COOKING_STEP::PIPING_CREAM; }
    void ChangePlay() override;
    void Endeffect() override;

protected:
    int PieceCount() const override { return static_cast<int>(m_MacaronList.size()); }
    float PieceSize(int _index) const override;
    void SetPieceSize(int _index, float _size) override;
    float OrderedSize(int _index) const override;
    STAGE_STATE PipingStage() const override { return STAGE_STATE::SQUEEZE_FILLING; }
    // Every macaron is asked for on the right.
    bool HintOnRight(int) const override { return true; }
    void ShowScreen() override;
    void HideScreen() override;
    double& PressStartTime() override { return m_StartTime; }
    // Every macaron without cream, its top shell beside it, its ring at the ordered size.
    void PreparePieces() override;
    // The guide ring goes, and the top shell will land on the cream.
    float EndPiece(int _index) override;
    void HandOverSizes(StageManager& _stage, std::shared_ptr<std::vector<float>> _sizes) override;
    int SizeResult(const StageManager& _stage) const override;

private:
    Macaron* MacaronAt(int _index) const;
    // One step of the end effect's throws: waits for macaron _index to land, then throws the next.
    void WaitForLanding(int _index);

    engine::Vector3 m_CreamBagEndPosition = engine::Vector3::Zero();
    std::vector<engine::Ref<Macaron>> m_MacaronList;
    double m_StartTime = 0.0;
};

}  // namespace game
