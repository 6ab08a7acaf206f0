// SqueezeDoughUI: the dough station's screen, which holds the press area, with the reward offers:
// undo pipes the shells again from an empty tray, back returns to colour mixing.
#pragma once

#include <string>

#include "engine/core/single_instance.h"
#include "game/cooking/piping_screen.h"

namespace game
{

class SqueezeDoughUI : public engine::SingleInstance<SqueezeDoughUI, PipingScreen>
{
public:
    void Show();
    // The undo offer was earned.
    void StartRemakeDough(const std::string& _tag);
    // The back offer was earned.
    void ReturnUnit(const std::string& _tag);
};

}  // namespace game
