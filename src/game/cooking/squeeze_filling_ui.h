// SqueezeFillingUI: the cream station's screen, which holds the press area, with the reward offers:
// undo pipes the cream again onto bare shells, back returns to fruit choosing.
#pragma once

#include <string>

#include "engine/core/single_instance.h"
#include "game/cooking/piping_screen.h"

namespace game
{

class SqueezeFillingUI : public engine::SingleInstance<SqueezeFillingUI, PipingScreen>
{
public:
    void Show();
    // The undo offer was earned.
    void StartRemakeFilling(const std::string& _tag);
    // The back offer was earned.
    void ReturnUnit(const std::string& _tag);
};

}  // namespace game
