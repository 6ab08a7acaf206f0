// AutoplayBot: plays orders the way a person does, through an input driver only: it clicks, holds
// and drags at points of the screen and never calls a game operation. The driver is its hand: the
// game's own input path (headless and by default), or the real pointer of the window's desktop. It reads what
// a player can see or work out: which screen is up, the order (its menu and recipe), where things are on
// screen.
//
// Each look at the game is one step: close an advertisement, close (or, with `perfect`, watch) the
// bonus window, read and leave the result screen, take the order, or play the station the stage is
// at (the story chats at the counter count as the counter's station). Stations are played by station
// players registered for their stage state; a station without one is waited on, and a game that
// makes no progress for STUCK_FRAMES is reported as stuck.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/random.h"
#include "game/flow/stage_state.h"
#include "game/input/screen_locator.h"

namespace engine
{
class World;
}  // namespace engine

namespace game
{
class InputDriver;
class StageManager;
}  // namespace game

namespace app
{

enum class BOT_SKILL
{
    PERFECT,
    GOOD,
    POOR,
    RANDOM,
};

std::optional<BOT_SKILL> ParseBotSkill(std::string_view _text);
std::string_view BotSkillName(BOT_SKILL _skill);

class AutoplayBot
{
public:
    // About a minute and a half of game time without a new screen or stage.
    static constexpr int STUCK_FRAMES = 6000;
    // How often a random player takes a reward offer it sees at a station.
    static constexpr float REWARD_OFFER_CHANCE = 0.25f;
    // How long the bot waits for a video it asked for to open; a press that opened none (no video was
    // ready) is given up after this, as a person would, instead of waiting on it for good.
    static constexpr int REWARD_VIDEO_OPEN_FRAMES = 120;

    // Plays the station of one stage state: one gesture (or a wait) per call; true when it acted.
    using StationPlayer = std::function<bool(AutoplayBot& _bot)>;

    // _pointer presses, moves and releases at screen points and lets frames pass; it must act on _world.
    AutoplayBot(engine::World& _world, game::InputDriver& _pointer, BOT_SKILL _skill, std::uint64_t _seed);

    void SetStationPlayer(game::STAGE_STATE _state, StationPlayer _player);
    // The player of a station, or an empty one.
    StationPlayer StationPlayerFor(game::STAGE_STATE _state) const;
    // Asked between looks; when it says stop, Play ends early and fails (a closed window, a signal).
    void SetStopCheck(std::function<bool()> _stopped) { m_Stopped = std::move(_stopped); }

    // Plays until _plays more plays are counted and nothing is left on screen to answer; each result
    // is printed through _printLine. False when the game got stuck (see Error()).
    bool Play(int _plays, const std::function<void(const std::string&)>& _printLine);
    const std::string& Error() const { return m_Error; }

    engine::World& World() const { return m_World; }
    game::InputDriver& Pointer() const { return m_Pointer; }
    // Where things are on the screen (see ScreenLocator).
    game::ScreenPoint FindUI(std::string_view _name) const;
    game::ScreenPoint FindObject(std::string_view _name) const;
    BOT_SKILL Skill() const { return m_Skill; }
    engine::Random& Dice() { return m_Dice; }

    // Clicks the named UI element when it can be pressed; false (and no time passes) when not.
    bool Click(std::string_view _name);

private:
    // One look and at most one gesture; true when something was done.
    bool Act(const std::function<void(const std::string&)>& _printLine);
    bool CloseAdvertisement();
    bool AnswerBonusWindow();
    bool LeaveResult(const std::function<void(const std::string&)>& _printLine);
    bool TakeOrder();
    bool TakeRewardOffer(const game::StageManager& _stage);
    // What the result screen shows, as one line.
    std::string ResultLine() const;
    int PlayCount() const;
    // A picture of where the game is, to notice progress.
    std::string Situation() const;

    engine::World& m_World;
    game::InputDriver& m_Pointer;
    BOT_SKILL m_Skill;
    engine::Random m_Dice;
    std::map<game::STAGE_STATE, StationPlayer> m_Stations;
    std::function<bool()> m_Stopped;
    // Set from a click on a reward offer until the video's overlay is gone.
    bool m_WatchingRewardVideo = false;
    bool m_RewardOverlaySeen = false;
    int m_RewardVideoWaitFrames = 0;
    // The play whose bonus video the bot has tried.
    int m_BonusVideoPlay = -1;
    // The last station visit (play, stage) whose reward offer was decided on.
    std::pair<int, game::STAGE_STATE> m_OfferDecided{-1, game::STAGE_STATE::INIT};
    std::string m_OrderName;
    std::string m_Error;
};

}  // namespace app
