// OrderUI: the order screen: the menu name of the customer's order, OK to start making it, and the
// privacy-policy button. It is shown and hidden by its panel group's alpha and input blocking alone.
// Its debug button shows, and opens the progress editor, only in developer runs.
#pragma once

#include <utility>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"

#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"

namespace game
{

class OrderUI : public engine::SingleInstance<OrderUI>
{
public:
    // Authoring.
    void SetOrderText(engine::Ref<engine::Text> _text) { m_OrderText = std::move(_text); }
    void SetDebugButton(engine::Ref<engine::Button> _button) { m_DebugButton = std::move(_button); }

    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    bool IsShown() const;

    // Button handlers, bound by the scene.
    void PushOK();
    void PuchPrivacyPolicy();
    void PushDebugButton();

private:
    void ShowDisplays();
    static bool IsDeveloperRun();

    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::Text> m_OrderText;
    engine::Ref<engine::Button> m_DebugButton;
};

}  // namespace game
