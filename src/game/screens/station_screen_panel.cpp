/*
 * Switches a station's panel and the shared reward panel together, so that no undo or back action
 * stays on offer after its station has closed. Either panel may be missing without affecting the
 * other.
 */
#include "game/screens/station_screen_panel.h"

#include <utility>

#include "engine/ui/panel_group.h"

namespace game
{

void StationScreenPanel::Show(engine::PanelGroup* _panel, RewardUI::RewardEvent _undo,
                              RewardUI::RewardEvent _back)
{
    if (_panel != nullptr)
    {
        _panel->SetAlpha(1.0f);
        _panel->SetBlocksInput(true);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Show(std::move(_undo), std::move(_back));
    }
}

void StationScreenPanel::Hide(engine::PanelGroup* _panel)
{
    if (_panel != nullptr)
    {
        _panel->SetAlpha(0.0f);
        _panel->SetBlocksInput(false);
    }
    if (RewardUI::Instance != nullptr)
    {
        RewardUI::Instance->Hide();
    }
}

}  // namespace game
