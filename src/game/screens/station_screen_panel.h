// StationScreenPanel: a cooking station's screen shown and hidden with its panel group, the reward
// offers coming and going with it.
#pragma once

#include "game/screens/reward_ui.h"

namespace engine
{
class PanelGroup;
}  // namespace engine

namespace game
{

class StationScreenPanel
{
public:
    // Shows the panel (when there is one) and offers the station's undo and back actions.
    static void Show(engine::PanelGroup* _panel, RewardUI::RewardEvent _undo, RewardUI::RewardEvent _back);
    // Hides the panel and the reward offers.
    static void Hide(engine::PanelGroup* _panel);
};

}  // namespace game
