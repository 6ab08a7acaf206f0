// SqueezeFillingUI: the cream station's screen, which holds the press area, with the reward offers:
// undo pipes the cream again onto bare shells, back returns to fruit choosing.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/ui/panel_group.h"

namespace game
{

class SqueezeFillingUI : public engine::SingleInstance<SqueezeFillingUI>
{
public:
    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }

    void Show();
    void Hide();
    // The undo offer was earned.
    void StartRemakeFilling(const std::string& _tag);
    // The back offer was earned.
    void ReturnUnit(const std::string& _tag);

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::PanelGroup> m_PanelGroup;
};

}  // namespace game
