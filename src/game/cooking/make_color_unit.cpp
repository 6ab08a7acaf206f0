// MakeColorUnit: portions, the dough blend, the bowl's trips and the hand-over to the dough station.
#include "game/cooking/make_color_unit.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/color_utility.h"
#include "engine/render/material.h"
#include "game/cooking/make_color_ui.h"
#include "game/flow/stage_manager.h"
#include "game/screens/evaluation_face_ui.h"
#include "game/services/ads_tag.h"
#include "game/services/analytics_plugin_manager.h"

namespace game
{

// Mixes the dough colour by counting portions of red, yellow and blue and looking the result up in
// a colour table. A Select call counts a portion and sets an animator trigger; MixStart,
// registered as a named operation, starts the blend that Update carries on, and MixEnd settles it
// and reopens the screen. A finished record goes into m_ResultColorList under the current colour
// index, and ChangeEndEffect hands the list to the stage. The reward and event phases send the
// bowl away and back in numbered steps, then return to play.
void MakeColorUnit::Awake()
{
    SingleInstance::Awake();
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
    RegisterOperation(std::string(MIX_START_OPERATION), [this] { MixStart(); });
    RegisterOperation(std::string(MIX_END_OPERATION), [this] { MixEnd(); });
}

// Callers must test the result before using _color. Both failures are logged, and a count outside
// the table is caught before it can index past the end.
bool MakeColorUnit::TryGetColor(const ColorParam& _counts, engine::Color& _color) const
{
    auto inTable = [](std::int32_t _count) { return _count >= 0 && _count <= PARAM_MAX; };
    if (!inTable(_counts.Red) || !inTable(_counts.Yellow) || !inTable(_counts.Blue))
    {
        // The station never counts past PARAM_MAX; a record from elsewhere might.
        engine::Log::Error("Dough colour has no table entry: Red " + std::to_string(_counts.Red) +
                           " Yellow " + std::to_string(_counts.Yellow) + " Blue " +
                           std::to_string(_counts.Blue));
        return false;
    }
    // The axes run Red, Yellow, Blue, unlike the screen's order of buttons: one red and two blue
    // reads [1][0][2].
    const char* text =
        m_ColorTable[static_cast<std::size_t>(_counts.Red)][static_cast<std::size_t>(_counts.Yellow)]
                    [static_cast<std::size_t>(_counts.Blue)];
    // A null entry is a mix without a colour; it must be tested before the parse and is logged as
    // empty text.
    if (text == nullptr || !engine::ColorUtility::TryParseHtmlString(text, _color))
    {
        engine::Log::Error(std::string("Failed Parse Color : ") + (text != nullptr ? text : ""));
        return false;
    }
    return true;
}

// ---- portions and the blend ------------------------------------------------------------------

void MakeColorUnit::Select(std::int32_t& _count, std::string_view _trigger)
{
    if (_count < PARAM_MAX)
    {
        ++_count;
    }
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(_trigger);
    }
}

void MakeColorUnit::SelectRed()
{
    Select(m_MakingColor->Red, SELECT_RED_TRIGGER);
}

void MakeColorUnit::SelectBlue()
{
    Select(m_MakingColor->Blue, SELECT_BLUE_TRIGGER);
}

void MakeColorUnit::SelectYellow()
{
    Select(m_MakingColor->Yellow, SELECT_YELLOW_TRIGGER);
}

void MakeColorUnit::MixStart()
{
    // Select has already counted the new portion, so this is the colour the dough is heading for,
    // not the one it has.
    TryGetColor(*m_MakingColor, m_NextColor);
    m_IsColorLerp = true;
}

void MakeColorUnit::MixEnd()
{
    // The present colour is the fallback: if the lookup fails, the surface keeps what the blend
    // has reached.
    engine::Color color = SurfaceColor();
    if (TryGetColor(*m_MakingColor, color))
    {
        SetSurfaceColor(color);
    }
    // Outside the lookup's test, so the player gets the input back even when the mix has no table
    // entry.
    if (MakeColorUI::Instance != nullptr)
    {
        MakeColorUI::Instance->SetNowColor(SurfaceColor(), true);
    }
    m_IsColorLerp = false;
}

void MakeColorUnit::Update()
{
    BaseUnit::Update();
    // In every unit state: a pour that ends after the step moved on still finishes its colour.
    if (m_IsColorLerp)
    {
        // Blends from the present colour, so each update covers a share of what is left and the
        // steps get smaller. MixEnd writes the exact colour at the end.
        SetSurfaceColor(engine::Color::Lerp(SurfaceColor(), m_NextColor, COLOR_LERP_RATE));
    }
}

void MakeColorUnit::SetSurfaceColor(const engine::Color& _color)
{
    if (m_DoughSarfeceMaterial != nullptr)
    {
        m_DoughSarfeceMaterial->SetColor(_color);
    }
}

engine::Color MakeColorUnit::SurfaceColor() const
{
    // White stands in for a missing material, so the counting and the phases work without one.
    return m_DoughSarfeceMaterial != nullptr ? m_DoughSarfeceMaterial->GetColor() : engine::Color::White();
}

// Moves the bowl by one step per call and returns true on arrival, so a phase calls it until then.
// A missing bowl counts as arrived; otherwise the phases would wait for it without end.
bool MakeColorUnit::MoveBowl(const engine::Vector3& _target)
{
    engine::Transform* bowl = m_Bowl.Get();
    if (bowl == nullptr)
    {
        return true;
    }
    bowl->SetLocalPosition(engine::Vector3::MoveTowards(bowl->LocalPosition(), _target, BOWL_MOVE_PER_STEP));
    return engine::Vector3::Distance(bowl->LocalPosition(), _target) < BOWL_ARRIVED_DISTANCE;
}

// ---- phases ----------------------------------------------------------------------------------

void MakeColorUnit::Init()
{
    if (engine::Transform* bowl = m_Bowl.Get())
    {
        // ChangeEnd switches the bowl off, so a new round has to bring it back.
        bowl->GetSceneObject().SetActive(true);
        bowl->SetLocalPosition(BOWL_DEFAULT_POS);
    }
    SetSurfaceColor(engine::Color::White());
    BaseUnit::Init();
}

void MakeColorUnit::ChangeStart()
{
    BaseUnit::ChangeStart();
    // Record and index must be set before Show, which reads both for the buttons, swatch and
    // frame. A new record, not a reset one, leaves results already handed to the stage untouched.
    m_MakingColor = std::make_shared<ColorParam>();
    m_ColorIndex = DOUGH_COLOR_INDEX::FOTTER;
    if (MakeColorUI::Instance != nullptr)
    {
        MakeColorUI::Instance->Show();
    }
    // No opening effect of its own.
    ChangePlay();
}

void MakeColorUnit::ChangePlay()
{
    // Read before the base clears it: the step is reported when it starts, not again after a reward,
    // and not for the upper colour.
    if (!m_IsRewardEnable && m_ColorIndex == DOUGH_COLOR_INDEX::FOTTER)
    {
        const StageManager* stage = StageManager::Instance;
        const std::string menuName =
            stage != nullptr && stage->OrderData() != nullptr ? stage->OrderName() : std::string();
        AnalyticsPluginManager::Instance(GetWorld())
            .TrackEventCookingStep(menuName, std::string(CookingStepName(CookingStep())));
    }
    BaseUnit::ChangePlay();
}

void MakeColorUnit::ChangeEndEffect()
{
    // A one-colour order fills slot 0 here. In a two-colour order ChangeEventEffect has filled
    // slot 0 and this fills slot 1.
    m_ResultColorList[static_cast<std::size_t>(m_ColorIndex)] = m_MakingColor;
    if (StageManager* stage = StageManager::Instance)
    {
        const bool isDifferentColor = stage->OrderData() != nullptr && stage->IsOrderDifferentColor();
        stage->SetMakingColor(isDifferentColor,
                              m_ResultColorList[static_cast<std::size_t>(DOUGH_COLOR_INDEX::FOTTER)],
                              m_ResultColorList[static_cast<std::size_t>(DOUGH_COLOR_INDEX::UPPER)]);
        // Must follow SetMakingColor, so that the face shows the result for the colours just made.
        if (EvaluationFaceUI::Instance != nullptr && stage->OrderData() != nullptr)
        {
            EvaluationFaceUI::Instance->Show(stage->GetColorResult());
        }
    }
    BaseUnit::ChangeEndEffect();
    // Endeffect measures its pause from here, so the bowl stands still for END_WAIT before it
    // leaves.
    m_EndStartTime = Time().time;
}

void MakeColorUnit::Endeffect()
{
    if (Time().time - m_EndStartTime < END_WAIT)
    {
        return;
    }
    // One move per call until the bowl has arrived; then the next station is started before this
    // one closes.
    if (MoveBowl(m_EndTarget))
    {
        if (StageManager::Instance != nullptr)
        {
            StageManager::Instance->NextSqueezeDough();
        }
        ChangeEnd();
    }
}

void MakeColorUnit::ChangeEnd()
{
    if (engine::Transform* bowl = m_Bowl.Get())
    {
        bowl->GetSceneObject().SetActive(false);
    }
    BaseUnit::ChangeEnd();
}

void MakeColorUnit::ChangeRewardEvent(const std::string& _tag)
{
    BaseUnit::ChangeRewardEvent(_tag);
    // Going back restarts the lower colour, whose slot is overwritten when it is finished again.
    // Another tag keeps the index, so an undo during the upper colour leaves the lower one as
    // made.
    if (_tag == AdsTag::REWARD_BACK_UNIT)
    {
        m_ColorIndex = DOUGH_COLOR_INDEX::FOTTER;
    }
}

// One step per call: wait, send the bowl out, wait and whiten the dough, bring the bowl back. The
// step number carries the progress from call to call, and a wait is timed from m_RewardEventTime.
void MakeColorUnit::RewardEvent()
{
    switch (m_RewardEventStep)
    {
        case 0:
            if (Time().time - m_RewardEventTime > EFFECT_WAIT)
            {
                m_RewardEventStep = 1;
            }
            break;
        case 1:
            if (MoveBowl(m_EndTarget))
            {
                m_RewardEventStep = 2;
                // The clock restarts on arrival; otherwise the travel time would count towards the
                // next pause.
                m_RewardEventTime = Time().time;
            }
            break;
        case 2:
            if (Time().time - m_RewardEventTime > EFFECT_WAIT)
            {
                // Fresh dough while the bowl is away.
                SetSurfaceColor(engine::Color::White());
                m_RewardEventStep = 3;
            }
            break;
        case 3:
            if (MoveBowl(BOWL_DEFAULT_POS))
            {
                // The record on screen is zeroed, not replaced.
                m_MakingColor->Reset();
                // Shown after the reset, because Show switches the buttons by the counts.
                if (MakeColorUI::Instance != nullptr)
                {
                    MakeColorUI::Instance->Show();
                }
                ChangePlay();
            }
            break;
        default:
            break;
    }
}

void MakeColorUnit::ChangeEventEffect()
{
    BaseUnit::ChangeEventEffect();
    // Stored before the index changes: the lower colour belongs in slot 0, and one line later the
    // index points at slot 1.
    m_ResultColorList[static_cast<std::size_t>(m_ColorIndex)] = m_MakingColor;
    m_ColorIndex = DOUGH_COLOR_INDEX::UPPER;
}

// The same trip as RewardEvent, but between two colours: it keeps the finished record and starts
// another one instead of zeroing it.
void MakeColorUnit::EventEffect()
{
    switch (m_EventEffectStep)
    {
        case 0:
            if (Time().time - m_EventEffectTime > EFFECT_WAIT)
            {
                m_EventEffectStep = 1;
            }
            break;
        case 1:
            if (MoveBowl(m_EndTarget))
            {
                m_EventEffectStep = 2;
                m_EventEffectTime = Time().time;
            }
            break;
        case 2:
            if (Time().time - m_EventEffectTime > EFFECT_WAIT)
            {
                SetSurfaceColor(engine::Color::White());
                // A new record: the lower colour's stays in the list as it was made.
                m_MakingColor = std::make_shared<ColorParam>();
                m_EventEffectStep = 3;
            }
            break;
        case 3:
            if (MoveBowl(BOWL_DEFAULT_POS))
            {
                // The index is already UPPER, so Show picks the upper swatch and frame 2, and
                // ChangePlay does not report the step again.
                if (MakeColorUI::Instance != nullptr)
                {
                    MakeColorUI::Instance->Show();
                }
                ChangePlay();
            }
            break;
        default:
            break;
    }
}

}  // namespace game
