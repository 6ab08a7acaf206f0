// PipingScreen: the panel and the reward offers of a piping station's screen.
#include "game/cooking/piping_screen.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "game/cooking/piping_unit.h"
#include "game/screens/station_screen_panel.h"

namespace game
{

// Finds the panel group on its own scene object and passes it to StationScreenPanel to show or
// hide. Awake has to run first, as the later calls read the group it stores.
void PipingScreen::Awake()
{
    engine::Behaviour::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void PipingScreen::Start()
{
    Hide();
}

void PipingScreen::ShowWithOffers(RewardUI::RewardEvent _undo, RewardUI::RewardEvent _back)
{
    StationScreenPanel::Show(m_PanelGroup.Get(), std::move(_undo), std::move(_back));
}

void PipingScreen::Hide()
{
    StationScreenPanel::Hide(m_PanelGroup.Get());
}

void PipingScreen::Remake(PipingUnit* _unit, const std::string& _tag)
{
    Hide();
    // Without a unit the earned offer only closes the screen; no step is started again.
    if (_unit != nullptr)
    {
        _unit->ChangeRewardEvent(_tag);
    }
}

}  // namespace game
