// The bot's station players. Stations join as the shop builds them; until a station has a player
// the bot waits at it and reports the game as stuck.
#include "autoplay_stations.h"

#include <cmath>

#include "autoplay_bot.h"
#include "content/dough_station.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/cooking/dough.h"
#include "game/cooking/squeeze_doug_unit.h"
#include "game/input/screen_locator.h"
#include "game/input/world_input_driver.h"

namespace app
{
namespace
{

// How long the bot means to hold for a ring of _ordered: a disc grows one size a second, and anything
// up to a fifth too big is still perfect.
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
    const bool asked = _bot.Driver().FindUI(content::DoughStation::FINGER_RIGHT).Found() ||
                       _bot.Driver().FindUI(content::DoughStation::FINGER_LEFT).Found();
    const game::SqueezeDougUnit* unit = game::SqueezeDougUnit::Instance;
    const game::ScreenPoint area = _bot.Driver().FindUI(content::DoughStation::PRESS_AREA);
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
            return _bot.Driver().Hold(area.Position, frames);
        }
    }
    return false;
}

}  // namespace

void AutoplayStations::Register(AutoplayBot& _bot)
{
    _bot.SetStationPlayer(game::STAGE_STATE::SQUEEZE_DOUGH, PlayDoughStation);
}

}  // namespace app
