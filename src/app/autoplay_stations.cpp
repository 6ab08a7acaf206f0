// The bot's station players. Stations join as the shop builds them; until a station has a player
// the bot waits at it and reports the game as stuck.
#include "autoplay_stations.h"

#include "autoplay_bot.h"

namespace app
{

void AutoplayStations::Register(AutoplayBot& /*_bot*/) {}

}  // namespace app
