// The bot's station players. Stations join as the shop builds them; until a station has a player
// the bot waits at it and reports the game as stuck.
#include "autoplay_stations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "content/color_screen.h"
#include "content/dough_station.h"
#include "content/filling_station.h"
#include "content/fruit_station.h"
#include "content/shop_screens.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/panel_group.h"
#include "game/cooking/choose_fruit_unit.h"
#include "game/cooking/dough.h"
#include "game/cooking/macaron.h"
#include "game/cooking/make_color_ui.h"
#include "game/cooking/make_color_unit.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/cooking/squeeze_flling_unit.h"
#include "game/flow/stage_manager.h"
#include "game/input/input_driver.h"
#include "game/input/screen_locator.h"
#include "game/progress/acquired_data_manager.h"

namespace app
{
namespace
{

// How long the bot means to hold for a ring of _ordered: a disc (or cream) grows one size a second, and
// anything up to a fifth too big is still perfect.
float DoughHoldSeconds(AutoplayBot& _bot, float _ordered)
{
    switch (_bot.Skill())
    {
        case BOT_SKILL::PERFECT:
            return _ordered * 1.08f;
        case BOT_SKILL::GOOD:
            return _ordered * _bot.Dice().Range(0.95f, 1.25f);
        case BOT_SKILL::POOR:
            return _ordered * _bot.Dice().Range(0.6f, 1.6f);
        case BOT_SKILL::RANDOM:
            break;
    }
    return _bot.Dice().Range(0.0f, 2.2f);
}

// Dough piping: when a finger hint asks for a press, hold the press area until the disc under the bag
// has grown to the size its ring shows.
bool PlayDoughStation(AutoplayBot& _bot)
{
    const bool asked = _bot.FindUI(content::DoughStation::FINGER_RIGHT).Found() ||
                       _bot.FindUI(content::DoughStation::FINGER_LEFT).Found();
    const game::SqueezeDougUnit* unit = game::SqueezeDougUnit::Instance;
    const game::ScreenPoint area = _bot.FindUI(content::DoughStation::PRESS_AREA);
    if (!asked || unit == nullptr || unit->CreamBag() == nullptr || !area.Found())
    {
        return false;
    }
    // The ring the bag stands over.
    const engine::Vector3 bag = unit->CreamBag()->Position();
    for (const engine::Ref<game::Dough>& dough : unit->DoughList())
    {
        if (dough && dough->GuideRing() != nullptr &&
            engine::Vector3::Distance(dough->GetTransform().Position(), bag) < 0.01f)
        {
            const float ordered = dough->GuideRing()->GetTransform().LocalScale().x;
            // The size is the last frame's before the release, one frame short of the hold.
            const int frames = 1 + static_cast<int>(std::lround(DoughHoldSeconds(_bot, ordered) * 60.0f));
            return _bot.Pointer().Hold(area.Position, frames);
        }
    }
    return false;
}

// Cream piping: when the finger hint asks for a press, hold the press area until the cream on the
// macaron under the bag has grown to the size its ring shows. The cream grows like the dough.
bool PlayFillingStation(AutoplayBot& _bot)
{
    const game::SqueezeFllingUnit* unit = game::SqueezeFllingUnit::Instance;
    const game::ScreenPoint area = _bot.FindUI(content::FillingStation::PRESS_AREA);
    if (!_bot.FindUI(content::FillingStation::FINGER_RIGHT).Found() || unit == nullptr ||
        unit->CreamBag() == nullptr || !area.Found())
    {
        return false;
    }
    // The ring the bag stands over: the bag works at its own height, so only the floor plan counts.
    const engine::Vector3 bag = unit->CreamBag()->Position();
    for (const engine::Ref<game::Macaron>& macaron : unit->MacaronList())
    {
        if (!macaron || macaron->GuideRing() == nullptr)
        {
            continue;
        }
        const engine::Vector3 place = macaron->GetTransform().Position();
        if (std::hypot(place.x - bag.x, place.z - bag.z) < 0.01f)
        {
            const float ordered = macaron->GuideRing()->LocalScale().x;
            const int frames = 1 + static_cast<int>(std::lround(DoughHoldSeconds(_bot, ordered) * 60.0f));
            return _bot.Pointer().Hold(area.Position, frames);
        }
    }
    return false;
}

// Colour mixing: the portions the bot means to pour for one colour of one order, decided once.
struct ColourPlan
{
    int play = -1;
    game::DOUGH_COLOR_INDEX colour = game::DOUGH_COLOR_INDEX::FOTTER;
    game::ColorParam portions;
};

int Portion(AutoplayBot& _bot, int _ordered)
{
    switch (_bot.Skill())
    {
        case BOT_SKILL::PERFECT:
            return _ordered;
        case BOT_SKILL::GOOD:
            // Now and then one portion too many, as a hurried player pours.
            return std::min(_ordered + (_bot.Dice().Value() < 0.1f ? 1 : 0), game::MakeColorUnit::PARAM_MAX);
        case BOT_SKILL::POOR:
            return std::clamp(_ordered + _bot.Dice().RangeInt(-1, 2), 0, game::MakeColorUnit::PARAM_MAX);
        case BOT_SKILL::RANDOM:
            break;
    }
    return _bot.Dice().RangeInt(0, game::MakeColorUnit::PARAM_MAX + 1);
}

// Pours one portion at a time (waiting for each to be stirred in) until the colour has what the
// bot planned, then presses done. The order's colours are what the order screen and the swatch show.
bool PlayColourStation(AutoplayBot& _bot, ColourPlan& _plan)
{
    const game::MakeColorUnit* unit = game::MakeColorUnit::Instance;
    const game::MakeColorUI* ui = game::MakeColorUI::Instance;
    const game::StageManager* stage = game::StageManager::Instance;
    if (unit == nullptr || ui == nullptr || stage == nullptr || stage->OrderData() == nullptr ||
        !ui->IsShow() || unit->UnitState != game::UNIT_STATE::PLAY || unit->IsColorLerp() ||
        !_bot.FindUI(content::ColorScreen::DONE_BUTTON).Found())
    {
        return false;
    }
    const int play = game::AcquiredDataManager::Instance->PlayCount();
    if (_plan.play != play || _plan.colour != unit->ColorIndex())
    {
        const game::MacaronData& order = *stage->OrderData();
        const game::ColorParam& ordered =
            unit->ColorIndex() == game::DOUGH_COLOR_INDEX::UPPER ? *order.UpperColorParam : *order.ColorParam;
        _plan.play = play;
        _plan.colour = unit->ColorIndex();
        _plan.portions.Red = Portion(_bot, ordered.Red);
        _plan.portions.Blue = Portion(_bot, ordered.Blue);
        _plan.portions.Yellow = Portion(_bot, ordered.Yellow);
    }
    const game::ColorParam& poured = *unit->MakingColor();
    if (poured.Red < _plan.portions.Red)
    {
        return _bot.Click(content::ColorScreen::RED_BUTTON);
    }
    if (poured.Blue < _plan.portions.Blue)
    {
        return _bot.Click(content::ColorScreen::BLUE_BUTTON);
    }
    if (poured.Yellow < _plan.portions.Yellow)
    {
        return _bot.Click(content::ColorScreen::YELLOW_BUTTON);
    }
    // A new colour step starts with a fresh plan, so a redone step is planned again.
    _plan.play = -1;
    return _bot.Click(content::ColorScreen::DONE_BUTTON);
}

// Fruit choosing: the fruit the bot means to drag into the pot for one order, decided once.
struct FruitPlan
{
    int play = -1;
    std::vector<game::FRUIT_TYPE> drags;
    std::size_t next = 0;
};

std::vector<game::FRUIT_TYPE> PlanFruit(AutoplayBot& _bot, const std::vector<game::FillingMaterial>& _ordered)
{
    std::vector<game::FRUIT_TYPE> drags;
    for (const game::FillingMaterial& entry : _ordered)
    {
        int count = entry.Count;
        if (_bot.Skill() == BOT_SKILL::GOOD && _bot.Dice().Value() < 0.1f)
        {
            count += 1;
        }
        else if (_bot.Skill() == BOT_SKILL::POOR)
        {
            count = std::max(0, count + _bot.Dice().RangeInt(-1, 2));
        }
        drags.insert(drags.end(), static_cast<std::size_t>(count), entry.Type);
    }
    if (_bot.Skill() == BOT_SKILL::RANDOM)
    {
        // Anything from the box, any number of times: the timer may well end the step.
        drags.clear();
        const int pieces = _bot.Dice().RangeInt(0, 7);
        for (int piece = 0; piece < pieces; ++piece)
        {
            drags.push_back(static_cast<game::FRUIT_TYPE>(
                _bot.Dice().RangeInt(0, static_cast<int>(game::FRUIT_TYPE::TYPE_MAX_COUNT))));
        }
    }
    return drags;
}

// Drags one fruit at a time from the box to the pot while the step plays; once the plan is done it
// waits for the step to end (the last release of an order met, or the timer).
bool PlayFruitStation(AutoplayBot& _bot, FruitPlan& _plan)
{
    const game::ChooseFruitUnit* unit = game::ChooseFruitUnit::Instance;
    const game::StageManager* stage = game::StageManager::Instance;
    if (unit == nullptr || stage == nullptr || stage->OrderData() == nullptr ||
        unit->UnitState != game::UNIT_STATE::PLAY || unit->CatchFruit() != nullptr)
    {
        return false;
    }
    const int play = game::AcquiredDataManager::Instance->PlayCount();
    if (_plan.play != play)
    {
        _plan.play = play;
        _plan.drags = PlanFruit(_bot, *stage->OrderData()->FillingMaterialList);
        _plan.next = 0;
    }
    if (_plan.next >= _plan.drags.size())
    {
        return false;
    }
    const game::ScreenPoint from =
        _bot.FindObject(std::string(content::FruitStation::BOX) + "/" +
                        content::FruitStation::FruitName(static_cast<int>(_plan.drags[_plan.next])));
    const game::ScreenPoint to =
        _bot.FindObject(std::string(content::FruitStation::POT) + "/" + content::FruitStation::POT_TRIGGER);
    if (!from.Found() || !to.Found())
    {
        return false;
    }
    ++_plan.next;
    return _bot.Pointer().Drag(from.Position, to.Position, 12);
}

// A story at the counter: a chat is read for a moment, then the screen is tapped to go on. While the
// partner's animation plays the next hint is off and the bot waits, as a player would.
struct ChatReading
{
    static constexpr int READ_LOOKS = 20;
    int looks = 0;
};

bool PlayStoryChat(AutoplayBot& _bot, ChatReading& _reading)
{
    const engine::SceneObject* screen =
        game::ScreenLocator::FindByName(_bot.World(), content::ShopScreens::REPAYMENT_SCREEN);
    const engine::PanelGroup* panel =
        screen != nullptr ? screen->GetComponent<engine::PanelGroup>() : nullptr;
    if (panel == nullptr || panel->Alpha() <= 0.0f ||
        !_bot.FindUI(content::ShopScreens::REPAYMENT_NEXT_HINT).Found())
    {
        _reading.looks = 0;
        return false;
    }
    if (++_reading.looks < ChatReading::READ_LOOKS)
    {
        return false;
    }
    _reading.looks = 0;
    return _bot.Click(content::ShopScreens::REPAYMENT_NEXT_BUTTON);
}

}  // namespace

void AutoplayStations::Register(AutoplayBot& _bot)
{
    auto reading = std::make_shared<ChatReading>();
    _bot.SetStationPlayer(game::STAGE_STATE::TAKE_ORDER,
                          [reading](AutoplayBot& _player) { return PlayStoryChat(_player, *reading); });
    auto fruitPlan = std::make_shared<FruitPlan>();
    _bot.SetStationPlayer(game::STAGE_STATE::CHOOSE_FRUIT, [fruitPlan](AutoplayBot& _player)
                          { return PlayFruitStation(_player, *fruitPlan); });
    auto colourPlan = std::make_shared<ColourPlan>();
    _bot.SetStationPlayer(game::STAGE_STATE::MAKE_COLOR, [colourPlan](AutoplayBot& _player)
                          { return PlayColourStation(_player, *colourPlan); });
    _bot.SetStationPlayer(game::STAGE_STATE::SQUEEZE_DOUGH, PlayDoughStation);
    _bot.SetStationPlayer(game::STAGE_STATE::SQUEEZE_FILLING, PlayFillingStation);
}

}  // namespace app
