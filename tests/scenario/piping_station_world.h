// PipingStationWorld: a launched shop for the scenarios of one piping station (dough or cream), with
// what both stations' tests use: the "Dough" lines and the step's starts as the log shows them, presses
// on the station's press area, reward offers earned with a second finger, and the moments of a piece at
// which an offer can be earned (EarnAt) with the check that the step then starts anew (ExpectPipedAnew).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "game/cooking/squeeze_state.h"
#include "game/cooking/unit_state.h"
#include "game/flow/stage_state.h"
#include "game/input/screen_locator.h"
#include "game/screens/reward_ui.h"
#include "sdk/ads/local_ad_network.h"
#include "shop_world.h"

namespace scenario_test
{

// UnitT and ScreenT are the station's unit and screen classes, each with its single Instance.
template <class UnitT, class ScreenT>
struct PipingStationWorld : ShopWorld
{
    using Lines = std::vector<std::string>;
    using Pointer = game::InputDriver::Pointer;

    sdk::LocalAdNetwork& ads = sdk::LocalAdNetwork::For(world);

    // _stepName is the step's name in the analytics lines; the back offer returns to _backStage.
    PipingStationWorld(const char* _pressArea, const char* _stepName, game::STAGE_STATE _stage,
                       game::STAGE_STATE _backStage)
        : m_PressArea(_pressArea), m_StepName(_stepName), m_Stage(_stage), m_BackStage(_backStage)
    {
        ads.Settings().loadLatency = 0.2;
        Open();
    }
    virtual ~PipingStationWorld() = default;

    UnitT& Unit() const { return *UnitT::Instance; }
    engine::Transform& Bag() const { return *Unit().CreamBag(); }
    game::STAGE_STATE BackStage() const { return m_BackStage; }
    // The station as a fresh step finds it: every piece at its start, the bag over piece 0.
    virtual void ExpectFreshStation() = 0;

    Lines DebugStarting(const std::string& _prefix) const
    {
        Lines found;
        for (const std::string& line : capture->Lines(engine::LogLevel::DEBUG))
        {
            if (line.rfind(_prefix, 0) == 0)
            {
                found.push_back(line);
            }
        }
        return found;
    }
    // Both stations write their pieces' lines under the same leading text.
    Lines PipedLines() const { return DebugStarting("Dough "); }
    int PipingStarts() const
    {
        return static_cast<int>(DebugStarting("AnalyticsPluginManager.TrackEventCookingStep( MenuID:" +
                                              Stage().OrderName() + ", Step:" + m_StepName + " )")
                                    .size());
    }

    bool ScreenShown() const { return ScreenT::Instance != nullptr && ScreenT::Instance->IsShow(); }
    // The bag stands over the current piece and the press area takes a press.
    bool WaitingForPress() const
    {
        return Unit().UnitState == game::UNIT_STATE::PLAY &&
               Unit().SqueezeState == game::SQUEEZE_STATE::WAIT && ScreenShown() && Stage().State == m_Stage;
    }
    bool Active(const char* _name)
    {
        engine::SceneObject* object = game::ScreenLocator::FindByName(world, _name);
        return object != nullptr && object->ActiveInHierarchy();
    }

    engine::Vector2 PressArea() const
    {
        const game::ScreenPoint point = driver.FindUI(m_PressArea);
        EXPECT_TRUE(point.Found()) << point.Message;
        return point.Position;
    }
    // A press of _frames frames, then the wait until the bag stands over the next piece (or the step
    // ended).
    void Pipe(int _frames)
    {
        ASSERT_TRUE(driver.Hold(PressArea(), _frames));
        ASSERT_TRUE(
            RunUntil([&] { return WaitingForPress() || Unit().UnitState != game::UNIT_STATE::PLAY; }));
    }
    void Press(Pointer _pointer = game::InputDriver::Mouse())
    {
        ASSERT_TRUE(driver.Press(_pointer, PressArea()));
    }
    void Release(Pointer _pointer = game::InputDriver::Mouse()) { driver.Release(_pointer, PressArea()); }

    // A reward offer clicked with a second finger (the first may be holding the press area) and its video
    // watched to the end: the reward lands a frame or two later, like every ad callback.
    void EarnReward(const char* _button)
    {
        ASSERT_TRUE(RunUntil([&] { return Active(_button); }, 600)) << _button << " never offered";
        const game::ScreenPoint button = driver.ClickUI(_button, game::InputDriver::Finger(9));
        ASSERT_TRUE(button.Found()) << button.Message;
        ASSERT_TRUE(RunUntil([&] { return ads.IsAdOnScreen(); }, 5));
        ASSERT_TRUE(ads.CompleteVideo());
    }

private:
    const char* m_PressArea;
    std::string m_StepName;
    game::STAGE_STATE m_Stage;
    game::STAGE_STATE m_BackStage;
};

// The moments a player can earn an offer: the bag waiting, the bag travelling after a release, and a
// press held by another finger.
enum class MOMENT
{
    WAITING,
    TRAVELLING,
    PRESSING,
};

struct OfferCase
{
    const char* name;
    MOMENT moment;
    // For a press held through the back offer: whether the finger comes up only after the return.
    bool releaseAfterReturn;
};

// Pipes piece 0, then earns the offer at the given moment of piece 1; back at the moment the reward
// lands.
template <class UnitT, class ScreenT>
void EarnAt(PipingStationWorld<UnitT, ScreenT>& _w, MOMENT _moment, const char* _button)
{
    _w.Pipe(61);
    const game::InputDriver::Pointer finger = game::InputDriver::Finger(1);
    switch (_moment)
    {
        case MOMENT::WAITING:
            _w.EarnReward(_button);
            break;
        case MOMENT::TRAVELLING:
            _w.Press(finger);
            _w.driver.Step(20);
            _w.EarnReward(_button);
            _w.Release(finger);
            _w.driver.Step();
            ASSERT_EQ(_w.Unit().SqueezeState, game::SQUEEZE_STATE::NEXT_MOVE);
            break;
        case MOMENT::PRESSING:
            _w.Press(finger);
            _w.driver.Step(20);
            _w.EarnReward(_button);
            break;
    }
    // The reward lands while the moment lasts.
    const game::SQUEEZE_STATE during = _moment == MOMENT::WAITING    ? game::SQUEEZE_STATE::WAIT
                                       : _moment == MOMENT::PRESSING ? game::SQUEEZE_STATE::SQUEEZING
                                                                     : game::SQUEEZE_STATE::NEXT_MOVE;
    ASSERT_TRUE(_w.RunUntil(
        [&] {
            return _w.Unit().UnitState == game::UNIT_STATE::REWARD_EVENT ||
                   _w.Stage().State == _w.BackStage();
        },
        5));
    EXPECT_EQ(_w.Unit().SqueezeState, during);
    EXPECT_FALSE(_w.ScreenShown());
}

// The step has started anew: a fresh station, the start reported again, and piece 0 (ordered at 1.0)
// piped by the next press.
template <class UnitT, class ScreenT>
void ExpectPipedAnew(PipingStationWorld<UnitT, ScreenT>& _w, std::size_t _linesBefore)
{
    ASSERT_TRUE(_w.RunUntil([&] { return _w.WaitingForPress(); })) << "the piping never began again";
    _w.ExpectFreshStation();
    EXPECT_EQ(_w.PipedLines().size(), _linesBefore);
    EXPECT_EQ(_w.PipingStarts(), 2);
    _w.Pipe(61);
    ASSERT_EQ(_w.PipedLines().size(), _linesBefore + 1);
    EXPECT_EQ(_w.PipedLines().back(), "Dough 0 OrderSize:1 MakingSize:1.000 Diff:0.000 Score:300");
    EXPECT_EQ(_w.Unit().CurrentIndex(), 1);
}

// The moments at which the undo offer is tried.
inline constexpr OfferCase UNDO_MOMENTS[] = {
    {"bag waiting", MOMENT::WAITING, false},
    {"bag travelling", MOMENT::TRAVELLING, false},
    {"press held by another finger", MOMENT::PRESSING, false},
};

// Earns the undo offer at _moment of piece 1: the step starts anew.
template <class UnitT, class ScreenT>
void ExpectUndoneAt(PipingStationWorld<UnitT, ScreenT>& _w, MOMENT _moment)
{
    EarnAt(_w, _moment, content::ShopScreens::REWARD_UNDO_BUTTON);
    const std::size_t lines = _w.PipedLines().size();
    if (_moment == MOMENT::PRESSING)
    {
        // Lifted while the tray goes away: the press is over with the step.
        _w.Release(game::InputDriver::Finger(1));
        _w.driver.Step();
    }
    ExpectPipedAnew(_w, lines);
}

// Earns the back offer at the case's moment of piece 1: the stage is back at the station before, the
// unit left as it is until the play comes back, the offers gone, and no line written meanwhile (a finger
// held through it is lifted there unless the case keeps it down). Returns the lines written so far.
template <class UnitT, class ScreenT>
std::size_t LeaveByTheBackOffer(PipingStationWorld<UnitT, ScreenT>& _w, const OfferCase& _case)
{
    EarnAt(_w, _case.moment, content::ShopScreens::REWARD_BACK_BUTTON);
    const std::size_t lines = _w.PipedLines().size();
    EXPECT_EQ(_w.Stage().State, _w.BackStage());
    EXPECT_EQ(_w.Unit().UnitState, game::UNIT_STATE::PLAY);
    EXPECT_FALSE(game::RewardUI::Instance->IsShow());
    _w.driver.Step(30);
    if (_case.moment == MOMENT::PRESSING && !_case.releaseAfterReturn)
    {
        _w.Release(game::InputDriver::Finger(1));
        _w.driver.Step(30);
    }
    EXPECT_EQ(_w.PipedLines().size(), lines);
    return lines;
}

}  // namespace scenario_test
