// SqueezeFllingUnit: the macarons, the throws of the top shells and the hand-over to the box.
#include "game/cooking/squeeze_flling_unit.h"

#include "engine/core/scene_object.h"
#include "game/cooking/macaron.h"
#include "game/cooking/squeeze_filling_ui.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/vector3_extension.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

namespace
{

// Supplies the cream side of the piping loop: PipingUnit asks for positions and sizes by index,
// and the macarons hold the size piped so far. Before a start each macaron is set up from the
// ordered filling and the two dough sizes in the making record. At the end Endeffect runs a
// numbered sequence, in which the bag leaves, the top shells are thrown one by one, and the tray
// slides out. WaitForLanding shares the step counter with it and moves it through the throws.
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
    // The upper bound matters for MadeDough, which is asked for i + TOP_DOUGH_OFFSET and can run
    // past a short or unfilled list.
    if (_list == nullptr || _index < 0 || _index >= static_cast<int>(_list->size()))
    {
        return 0.0f;
    }
    return (*_list)[static_cast<std::size_t>(_index)];
}

float MadeDough(int _index)
{
    return Stage() != nullptr ? SizeAt(Stage()->MakingData()->DoughSizeList, _index) : 0.0f;
}

}  // namespace

Macaron* SqueezeFllingUnit::MacaronAt(int _index) const
{
    // Null for an index outside the list lets the end sequence work out macaron numbers from its
    // step without checking how many there are.
    if (_index < 0 || _index >= PieceCount())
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
    // Only the height is replaced; x and z follow the macaron. Play adds the rise on top, so after
    // a full press of 2.0 seconds the bag is 2.0 * 0.25 = 0.5 above BAG_HEIGHT.
    return Vector3Extension::SetY(position, BAG_HEIGHT);
}

float SqueezeFllingUnit::PieceSize(int _index) const
{
    const Macaron* macaron = MacaronAt(_index);
    return macaron != nullptr ? macaron->FillingScale() : 0.0f;
}

void SqueezeFllingUnit::SetPieceSize(int _index, float _size)
{
    if (Macaron* macaron = MacaronAt(_index))
    {
        macaron->SetFillingSclae(_size);
    }
}

float SqueezeFllingUnit::OrderedSize(int _index) const
{
    const MacaronData* order = Order();
    return order != nullptr ? SizeAt(order->FillingSizeList, _index) : 0.0f;
}

void SqueezeFllingUnit::ShowScreen()
{
    if (SqueezeFillingUI::Instance != nullptr)
    {
        SqueezeFillingUI::Instance->Show();
    }
}

void SqueezeFllingUnit::HideScreen()
{
    if (SqueezeFillingUI::Instance != nullptr)
    {
        SqueezeFillingUI::Instance->Hide();
    }
}

void SqueezeFllingUnit::PreparePieces()
{
    for (int i = 0; i < PieceCount(); ++i)
    {
        if (Macaron* macaron = MacaronAt(i))
        {
            // Dough i and dough i + TOP_DOUGH_OFFSET form one macaron, the second being its top
            // shell. The undo also passes through here, so the macarons are set up afresh for each
            // start.
            macaron->Init(OrderedSize(i), MadeDough(i + TOP_DOUGH_OFFSET), MadeDough(i));
        }
    }
}

void SqueezeFllingUnit::ChangePlay()
{
    BaseUnit::ChangePlay();
    // This step has no pause in the middle: every return to play is a start of the step.
    const MacaronData* order = Order();
    // Without an order the step is still tracked, with an empty name.
    AnalyticsPluginManager::Instance(GetWorld())
        .TrackEventCookingStep(order != nullptr ? order->Name : std::string(),
                               std::string(CookingStepName(COOKING_STEP::PIPING_CREAM)));
}

// ---- end -------------------------------------------------------------------------------------

float SqueezeFllingUnit::EndPiece(int _index)
{
    Macaron* macaron = MacaronAt(_index);
    if (macaron == nullptr)
    {
        return 0.0f;
    }
    // ChangeEndEffect calls this once for each piece, so the rings stay up while piping goes on
    // and go together at the end.
    macaron->RingHide();
    return macaron->FillingScale();
}

void SqueezeFllingUnit::HandOverSizes(StageManager& _stage, std::shared_ptr<std::vector<float>> _sizes)
{
    _stage.SetMakingSetMakingSqueezeFillingSize(std::move(_sizes));
}

int SqueezeFllingUnit::SizeResult(const StageManager& _stage) const
{
    return _stage.GetCreamAmountResult();
}

void SqueezeFllingUnit::WaitForLanding(int _index)
{
    // State 2 is the one that lets the sequence go on; until then each call returns here and the
    // step stays the same.
    const Macaron* macaron = MacaronAt(_index);
    // A macaron missing from the list holds nobody up.
    if (macaron != nullptr && macaron->TopGetOnState != 2)
    {
        return;
    }
    // Step s watches macaron s - 2. When macaron 0 is down, the step goes from 2 to 3 and macaron
    // 3 - 2 = 1 is started.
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
        // The start time of the first wait is used again, so the pause before the tray leaves
        // counts from the last landing.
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
            // The end position is a local one, unlike the world positions from PointAbove, so this
            // trip reads and sets the local position.
            engine::Vector3 position = bag != nullptr ? bag->LocalPosition() : m_CreamBagEndPosition;
            // Without a bag the position starts at the target, so it arrives at once.
            if (!StationMotion::MoveTowards(position, m_CreamBagEndPosition, EFFECT_MOVE_PER_STEP) &&
                bag != nullptr)
            {
                bag->SetLocalPosition(position);
                break;
            }
            if (bag != nullptr)
            {
                bag->SetLocalPosition(m_CreamBagEndPosition);
            }
            // Macaron 0 has to be started here, because WaitForLanding only starts the ones after
            // it.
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
            // The step no longer changes, so each call moves the tray on until SlideTrayOut finds
            // it arrived, calls the stage and ends the unit.
            SlideTrayOut(&StageManager::NextMacaronInBox);
            break;
    }
}

}  // namespace game
