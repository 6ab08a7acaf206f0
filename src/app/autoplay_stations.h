// AutoplayStations: how the bot plays each cooking station, through the input driver only: which
// buttons it clicks, how long it holds a press area, where it drags fruit, as its skill decides.
#pragma once

namespace app
{

class AutoplayBot;

class AutoplayStations
{
public:
    // Gives the bot a player for every station the shop has.
    static void Register(AutoplayBot& _bot);
};

}  // namespace app
