// SqueezeDougUnit: the discs, the colour change of two-colour orders and the hand-over to the oven.
#include "game/cooking/squeeze_doug_unit.h"

#include "engine/core/scene_object.h"
#include "game/cooking/dough.h"
#include "game/cooking/squeeze_dough_ui.h"
#include "game/flow/stage_manager.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{

// Supplies the dough side of the piping loop: PipingUnit asks for positions, sizes and ordered
// sizes by index, and the answers come from the discs and the current order. One index serves both
// the disc list and the order's size list. A two-colour order leaves Play halfway through
// PauseAfterPiece, runs EventEffect step by step and comes back through ArriveAtNextPiece and
// ChangePlay. After the last disc, Endeffect waits and slides the tray towards the oven stage.
const MacaronData* Order()
{
    return StageManager::Instance != nullptr ? StageManager::Instance->OrderData().get() : nullptr;
}

}  // namespace

Dough* SqueezeDougUnit::DoughAt(int _index) const
{
    // The base asks for piece 0 without checking that there is one, so an empty list has to end in
    // null here rather than in a read outside the vector.
    if (_index < 0 || _index >= PieceCount())
    {
        return nullptr;
    }
    return m_DoughList[static_cast<std::size_t>(_index)].Get();
}

engine::Vector3 SqueezeDougUnit::PointAbove(int _index) const
{
    const Dough* dough = DoughAt(_index);
    // A missing disc yields the world origin, so the bag's movement still has a target.
    return dough != nullptr ? dough->GetTransform().Position() : engine::Vector3::Zero();
}

float SqueezeDougUnit::PieceSize(int _index) const
{
    const Dough* dough = DoughAt(_index);
    return dough != nullptr ? dough->DoughScale() : 0.0f;
}

void SqueezeDougUnit::SetPieceSize(int _index, float _size)
{
    if (Dough* dough = DoughAt(_index))
    {
        dough->SetDoughSize(_size);
    }
}

float SqueezeDougUnit::OrderedSize(int _index) const
{
    const MacaronData* order = Order();
    // The order may list fewer sizes than the tray has discs: with 4 sizes and 6 discs, discs 4
    // and 5 count as ordered at 0.
    if (order == nullptr || order->DoughSizeList == nullptr ||
        _index >= static_cast<int>(order->DoughSizeList->size()))
    {
        return 0.0f;
    }
    return (*order->DoughSizeList)[static_cast<std::size_t>(_index)];
}

void SqueezeDougUnit::ShowScreen()
{
    if (SqueezeDoughUI::Instance != nullptr)
    {
        SqueezeDoughUI::Instance->Show();
    }
}

void SqueezeDougUnit::HideScreen()
{
    if (SqueezeDoughUI::Instance != nullptr)
    {
        SqueezeDoughUI::Instance->Hide();
    }
}

void SqueezeDougUnit::ResetPieces()
{
    for (int i = 0; i < PieceCount(); ++i)
    {
        if (Dough* dough = DoughAt(i))
        {
            // BeforeStartInit comes through here again after Init, so the rings follow the order
            // that is current when the step starts.
            dough->SetRingSize(OrderedSize(i));
            dough->SetDoughSize(0.0f);
        }
    }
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

bool SqueezeDougUnit::PauseAfterPiece()
{
    const MacaronData* order = Order();
    // The half is an integer division. With 6 discs it is 3, so the pause comes when index 2 is
    // done and discs 3 to 5 are left.
    if (order == nullptr || !order->IsDifferentColor || m_CurrentIndex + 1 != PieceCount() / 2)
    {
        return false;
    }
    ChangeEventEffect();
    // The state stays SQUEEZING, which makes StartPiping refuse presses until ArriveAtNextPiece
    // sets it to WAIT.
    return true;
}

// ---- colour change ---------------------------------------------------------------------------

void SqueezeDougUnit::ChangeEventEffect()
{
    BaseUnit::ChangeEventEffect();
    HideScreen();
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
            // This leg runs in local space, in which the resting place is stored; the next one
            // uses world space, because PointAbove returns world positions.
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
            // The index still names the last lower shell. With 6 discs it is 2, so the bag heads
            // for disc 3, and ArriveAtNextPiece then makes 3 current.
            const engine::Vector3 target = PointAbove(m_CurrentIndex + 1);
            engine::Vector3 position = bag != nullptr ? bag->Position() : target;
            // Without a bag the position starts at the target, so it arrives at once.
            if (!StationMotion::MoveTowards(position, target, EFFECT_MOVE_PER_STEP) && bag != nullptr)
            {
                bag->SetPosition(position);
                break;
            }
            if (bag != nullptr)
            {
                bag->SetPosition(target);
            }
            // The new index and the WAIT state are set before play resumes, so the first press
            // after the pause belongs to the new disc.
            ArriveAtNextPiece();
            ShowScreen();
            ChangePlay();
            break;
        }
    }
}

// ---- end -------------------------------------------------------------------------------------

void SqueezeDougUnit::HandOverSizes(StageManager& _stage, std::shared_ptr<std::vector<float>> _sizes)
{
    _stage.SetMakingSqueezeDoughSize(std::move(_sizes));
}

int SqueezeDougUnit::SizeResult(const StageManager& _stage) const
{
    return _stage.GetDoughSizeResult();
}

void SqueezeDougUnit::Endeffect()
{
    // ChangeEndEffect set this time when the last disc was done; the tray stands still for
    // EFFECT_WAIT seconds from then.
    if (Time().time - m_EndStartTime < EFFECT_WAIT)
    {
        return;
    }
    SlideTrayOut(&StageManager::NextOvenIn);
}

void SqueezeDougUnit::ChangeEnd()
{
    // SlideTrayOut has already hidden the tray when it calls this; hiding it here as well covers
    // an end reached another way.
    if (engine::Transform* tray = m_Tray.Get())
    {
        tray->GetSceneObject().SetActive(false);
    }
    BaseUnit::ChangeEnd();
}

}  // namespace game
