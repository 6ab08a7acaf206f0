// AutoplayBot: the look-and-act loop over the screens every order passes.
#include "autoplay_bot.h"

#include <array>
#include <utility>

#include "content/shop_screens.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cooking/order_ui.h"
#include "game/flow/stage_manager.h"
#include "game/input/input_driver.h"
#include "game/input/screen_locator.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/repayment_ui.h"
#include "game/screens/bonus_ui.h"
#include "game/screens/result_ui.h"
#include "sdk/ads/local_ad_overlay.h"

namespace app
{
namespace
{

// Both lookups below read this one table, so a name and its skill cannot drift apart. A new skill
// needs a row here and a larger array size; without one it cannot be parsed and its name comes out
// as "?".
constexpr std::array<std::pair<BOT_SKILL, std::string_view>, 4> SKILL_NAMES = {{
    {BOT_SKILL::PERFECT, "perfect"},
    {BOT_SKILL::GOOD, "good"},
    {BOT_SKILL::POOR, "poor"},
    {BOT_SKILL::RANDOM, "random"},
}};

// The lit images under an object: the stars a result row or the rank shows.
int CountLit(const engine::SceneObject& _row, std::string_view _starName)
{
    int lit = 0;
    for (engine::SceneObject* child : _row.Children())
    {
        if (child->Name() == _starName && child->ActiveInHierarchy())
        {
            const engine::Image* image = child->GetComponent<engine::Image>();
            lit += image != nullptr && image->Enabled() ? 1 : 0;
        }
        // The search goes on below each child, whatever its name, so stars may sit at any depth.
        // Stars under a hidden object add nothing, because ActiveInHierarchy is false for them
        // too.
        lit += CountLit(*child, _starName);
    }
    return lit;
}

}  // namespace

// The match is exact and case-sensitive: "good" gives GOOD, while "Good" or an empty text gives
// nullopt.
std::optional<BOT_SKILL> ParseBotSkill(std::string_view _text)
{
    for (const auto& [skill, name] : SKILL_NAMES)
    {
        if (name == _text)
        {
            return skill;
        }
    }
    return std::nullopt;
}

std::string_view BotSkillName(BOT_SKILL _skill)
{
    for (const auto& [skill, name] : SKILL_NAMES)
    {
        if (skill == _skill)
        {
            return name;
        }
    }
    return "?";
}

// The world and the pointer are held by reference and must outlive the bot. The dice start from
// _seed, so the bot's own rolls can be repeated.
AutoplayBot::AutoplayBot(engine::World& _world, game::InputDriver& _pointer, BOT_SKILL _skill,
                         std::uint64_t _seed)
    : m_World(_world), m_Pointer(_pointer), m_Skill(_skill), m_Dice(_seed)
{
}

game::ScreenPoint AutoplayBot::FindUI(std::string_view _name) const
{
    return game::ScreenLocator::FindUI(m_World, _name);
}

game::ScreenPoint AutoplayBot::FindObject(std::string_view _name) const
{
    return game::ScreenLocator::FindObject(m_World, _name);
}

// A second player for the same state replaces the first. It must not be empty: Act calls whatever
// is registered, and calling an empty std::function throws.
void AutoplayBot::SetStationPlayer(game::STAGE_STATE _state, StationPlayer _player)
{
    m_Stations[_state] = std::move(_player);
}

AutoplayBot::StationPlayer AutoplayBot::StationPlayerFor(game::STAGE_STATE _state) const
{
    const auto found = m_Stations.find(_state);
    return found != m_Stations.end() ? found->second : StationPlayer();
}

bool AutoplayBot::Click(std::string_view _name)
{
    const game::ScreenPoint point = FindUI(_name);
    return point.Found() && m_Pointer.Click(point.Position);
}

// Each turn of the loop asks the stop check, looks and acts once through Act, then tests for the
// end and for a standstill. All waiting happens through the pointer, which lets the game's frames
// pass.
bool AutoplayBot::Play(int _plays, const std::function<void(const std::string&)>& _printLine)
{
    // Negative means the goal is not set yet, so the loop cannot end successfully before the first
    // order is on the counter.
    int target = -1;
    std::string situation;
    int framesWithoutChange = 0;
    while (true)
    {
        if (m_Stopped && m_Stopped())
        {
            m_Error = "stopped after " + std::to_string(PlayCount()) + " plays";
            return false;
        }
        // Counted from the first order taken: the progress record is loaded by then.
        if (target < 0 && game::AcquiredDataManager::Instance != nullptr &&
            game::StageManager::Instance != nullptr &&
            game::StageManager::Instance->State == game::STAGE_STATE::TAKE_ORDER)
        {
            // Plays already on record are added: with 12 recorded and 3 asked for, the loop runs
            // to 15. This comes before Act, so the count is taken before the bot accepts that
            // order.
            target = PlayCount() + _plays;
        }
        const bool answered = Act(_printLine);
        // Reaching the count is not enough: the result or bonus window may still be up, and a look
        // that did something may have more to follow. Ending waits for a look with nothing to
        // answer.
        if (target >= 0 && PlayCount() >= target && !answered &&
            (game::ResultUI::Instance == nullptr || !game::ResultUI::Instance->IsShow()) &&
            (game::BonusUI::Instance == nullptr || !game::BonusUI::Instance->IsOpen()))
        {
            return true;
        }
        if (!answered)
        {
            // A look that did nothing passes no time by itself, so without this step the game
            // would stand still and the loop would spin.
            m_Pointer.Step();
        }
        const std::string now = Situation();
        // This counts looks rather than frames: a long hold is one look. The first look compares
        // against an empty string and so starts at 0; the loop gives up at the 6001st unchanged
        // look in a row.
        framesWithoutChange = now == situation ? framesWithoutChange + 1 : 0;
        situation = now;
        if (framesWithoutChange > STUCK_FRAMES)
        {
            m_Error = "the game made no progress for " + std::to_string(STUCK_FRAMES) + " looks at " + now;
            return false;
        }
    }
}

bool AutoplayBot::Act(const std::function<void(const std::string&)>& _printLine)
{
    // The order matters, as the first answer ends the look. The advertisement comes first because
    // it covers the rest, and TakeOrder precedes the stations so that the counter's story player
    // gets its turn when there is no order to accept.
    if (CloseAdvertisement() || AnswerBonusWindow() || LeaveResult(_printLine) || TakeOrder())
    {
        return true;
    }
    const game::StageManager* stage = game::StageManager::Instance;
    if (stage == nullptr)
    {
        return false;
    }
    if (TakeRewardOffer(*stage))
    {
        return true;
    }
    const auto station = m_Stations.find(stage->State);
    return station != m_Stations.end() && station->second(*this);
}

bool AutoplayBot::TakeRewardOffer(const game::StageManager& _stage)
{
    // Once per station visit a player decides whether to trade a video for a second chance: a random
    // player now and then, the others never (a perfect or good player has no need, a poor one never
    // thinks of it).
    const std::pair<int, game::STAGE_STATE> visit(PlayCount(), _stage.State);
    // Just the last decided visit is kept, so a redo at the same station in the same play gets no
    // new roll, while coming back after deciding at another station does.
    if (m_Skill != BOT_SKILL::RANDOM || visit == m_OfferDecided)
    {
        return false;
    }
    const bool undo = FindUI(content::ShopScreens::REWARD_UNDO_BUTTON).Found();
    const bool back = FindUI(content::ShopScreens::REWARD_BACK_BUTTON).Found();
    // The visit stays undecided while no offer is showing, so one that appears later in it still
    // gets its roll.
    if (!undo && !back)
    {
        return false;
    }
    // Marked before the roll, so a declined offer stays declined. Rolling 0.25 again on every look
    // would take nearly every offer in the end.
    m_OfferDecided = visit;
    if (m_Dice.Value() >= REWARD_OFFER_CHANCE)
    {
        return false;
    }
    // With both buttons up a second roll picks one: 0.3 goes back, 0.7 undoes. With one button up
    // no second roll is drawn.
    const bool takeBack = back && (!undo || m_Dice.Value() < 0.5f);
    m_WatchingRewardVideo =
        Click(takeBack ? content::ShopScreens::REWARD_BACK_BUTTON : content::ShopScreens::REWARD_UNDO_BUTTON);
    m_RewardVideoWaitFrames = 0;
    return m_WatchingRewardVideo;
}

// Also tracks a requested video through two flags: m_WatchingRewardVideo is set by the click that
// asks for it, m_RewardOverlaySeen once the overlay is up. Act calls this first on every look,
// which is what lets the other steps rely on the first flag.
bool AutoplayBot::CloseAdvertisement()
{
    const engine::SceneObject* overlay =
        game::ScreenLocator::FindByName(m_World, sdk::LocalAdOverlay::OBJECT_NAME);
    if (overlay == nullptr || !overlay->ActiveInHierarchy())
    {
        // The video asked for opens a frame or so after the click; it is over once it has come and gone.
        if (m_RewardOverlaySeen)
        {
            m_WatchingRewardVideo = false;
            m_RewardOverlaySeen = false;
        }
        else if (m_WatchingRewardVideo && ++m_RewardVideoWaitFrames > REWARD_VIDEO_OPEN_FRAMES)
        {
            // The overlay did not show up: at the 121st look without it the request is dropped, so
            // AnswerBonusWindow can stop waiting and take the cash.
            m_WatchingRewardVideo = false;
        }
        return false;
    }
    m_RewardOverlaySeen = m_WatchingRewardVideo;
    m_RewardVideoWaitFrames = 0;
    // The overlay lies over everything: nothing else can be pressed while it is up. A rewarded video
    // the bot asked for plays to its end; an interstitial is closed as soon as it can be.
    const game::ScreenPoint close = FindUI(std::string(sdk::LocalAdOverlay::OBJECT_NAME) + "/CloseButton");
    if (!m_WatchingRewardVideo && close.Found() && m_Pointer.Click(close.Position))
    {
        return true;
    }
    m_Pointer.Step();
    // Returns true even when it merely waited, so Act presses nothing beneath the overlay and Play
    // does not step a second time.
    return true;
}

bool AutoplayBot::AnswerBonusWindow()
{
    if (game::BonusUI::Instance == nullptr || !game::BonusUI::Instance->IsOpen())
    {
        return false;
    }
    // Only a perfect player watches the video, once; everybody else takes the cash, as does a perfect
    // player whose video brought nothing.
    const int play = PlayCount();
    if (m_Skill == BOT_SKILL::PERFECT && m_BonusVideoPlay != play)
    {
        // Set before the click, so each play gets one try. If the button cannot be pressed, the
        // code falls through and closes the window in the same look.
        m_BonusVideoPlay = play;
        if (Click(content::ShopScreens::BONUS_REWARD_BUTTON))
        {
            // Watched to its end: the overlay is not closed early.
            m_WatchingRewardVideo = true;
            m_RewardVideoWaitFrames = 0;
            return true;
        }
    }
    if (m_WatchingRewardVideo)
    {
        // Still waiting for the video to open.
        m_Pointer.Step();
        // The wait ends when CloseAdvertisement clears the flag, after the video has gone or
        // failed to open; a window still open is then closed for the cash.
        return true;
    }
    return Click(content::ShopScreens::BONUS_CLOSE_BUTTON);
}

bool AutoplayBot::LeaveResult(const std::function<void(const std::string&)>& _printLine)
{
    if (game::ResultUI::Instance == nullptr || !game::ResultUI::Instance->IsShow())
    {
        return false;
    }
    // Read before the click, which lets the game run on and may change the screen. It is printed
    // after a successful click, so a retried press does not print the play twice.
    const std::string line = ResultLine();
    if (!Click(content::ShopScreens::RESULT_NEXT_BUTTON))
    {
        return false;
    }
    if (_printLine)
    {
        _printLine(line);
    }
    return true;
}

bool AutoplayBot::TakeOrder()
{
    const game::StageManager* stage = game::StageManager::Instance;
    if (game::OrderUI::Instance == nullptr || !game::OrderUI::Instance->IsShown() || stage == nullptr ||
        stage->State != game::STAGE_STATE::TAKE_ORDER || stage->OrderData() == nullptr)
    {
        return false;
    }
    // Kept for ResultLine, which prints it once the order is finished.
    m_OrderName = stage->OrderName();
    return Click(content::ShopScreens::ORDER_OK_BUTTON);
}

// Parts that cannot be found do not stop the line: missing star rows, rank and sales print as 0,
// and a missing pay text as "?".
std::string AutoplayBot::ResultLine() const
{
    std::string line = "play " + std::to_string(PlayCount()) + " \"" + m_OrderName + "\" stars";
    for (const char* row : content::ShopScreens::RESULT_ROWS)
    {
        const engine::SceneObject* object = game::ScreenLocator::FindByName(m_World, row);
        line +=
            " " + std::to_string(object != nullptr ? CountLit(*object, content::ShopScreens::ROW_STAR) : 0);
    }
    const engine::SceneObject* panel =
        game::ScreenLocator::FindByName(m_World, content::ShopScreens::RESULT_SCREEN);
    line +=
        " rank " + std::to_string(panel != nullptr ? CountLit(*panel, content::ShopScreens::RANK_STAR) : 0);
    const engine::SceneObject* money =
        game::ScreenLocator::FindByName(m_World, content::ShopScreens::RESULT_MONEY);
    const engine::Text* text = money != nullptr ? money->GetComponent<engine::Text>() : nullptr;
    line += " pay " + (text != nullptr ? text->GetText() : std::string("?"));
    const game::AcquiredDataManager* progress = game::AcquiredDataManager::Instance;
    line += " sales " + std::to_string(progress != nullptr ? progress->SaleAmount() : 0);
    return line;
}

// Gives 0 while there is no progress record, which is why Play waits for the record before it sets
// its goal.
int AutoplayBot::PlayCount() const
{
    return game::AcquiredDataManager::Instance != nullptr ? game::AcquiredDataManager::Instance->PlayCount()
                                                          : 0;
}

// Play compares these texts from look to look, so whatever should count as progress must appear
// here. Without a stage, open windows or a record the text is "- plays 0".
std::string AutoplayBot::Situation() const
{
    const game::StageManager* stage = game::StageManager::Instance;
    std::string situation = stage != nullptr ? std::to_string(static_cast<int>(stage->State)) : "-";
    situation += game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() ? " order" : "";
    situation += game::ResultUI::Instance != nullptr && game::ResultUI::Instance->IsShow() ? " result" : "";
    situation += game::BonusUI::Instance != nullptr && game::BonusUI::Instance->IsOpen() ? " bonus" : "";
    if (game::RepaymentUI::Instance != nullptr && game::RepaymentUI::Instance->IsShown())
    {
        // The chat index is included so that each new line of a long story resets the standstill
        // count.
        situation += " story " + std::to_string(game::RepaymentUI::Instance->ChatIndex());
    }
    situation += " plays " + std::to_string(PlayCount());
    if (stage != nullptr)
    {
        situation += " camera " + std::to_string(static_cast<int>(stage->CameraTurnState));
    }
    return situation;
}

}  // namespace app
