// PipingScreen: what the two piping stations' screens share. The screen holds the press area; it is
// shown with the station's two reward offers, hidden with them, and hidden before its first frame.
// Each station's screen says which offers it makes (see SqueezeDoughUI, SqueezeFillingUI).
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/panel_group.h"
#include "game/screens/reward_ui.h"

namespace game
{

class PipingUnit;

class PipingScreen : public engine::Behaviour
{
public:
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }

    void Hide();

    void Awake() override;
    void Start() override;

protected:
    void ShowWithOffers(RewardUI::RewardEvent _undo, RewardUI::RewardEvent _back);
    // The undo offer was earned: the screen goes and _unit (when there is one) takes the step away
    // to start it again.
    void Remake(PipingUnit* _unit, const std::string& _tag);

private:
    engine::Ref<engine::PanelGroup> m_PanelGroup;
};

}  // namespace game
