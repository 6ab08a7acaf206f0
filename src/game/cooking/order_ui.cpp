// OrderUI: shows the order's menu name; OK hands the play on to the colour station.
#include "game/cooking/order_ui.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/acquired_debug_ui.h"
#include "game/screens/play_counter_ui.h"
#include "game/screens/sales_amount_ui.h"

namespace game
{

void OrderUI::Awake()
{
    SingleInstance::Awake();
    // Show, Hide and IsShown all work through this panel group, so they have no effect on the
    // screen until Awake has fetched it.
    m_PanelGroup = engine::Ref<engine::PanelGroup>(GetSceneObject().GetComponent<engine::PanelGroup>());
}

void OrderUI::Start()
{
    // Only a developer run has the progress editor the button opens.
    if (engine::Button* button = m_DebugButton.Get())
    {
        button->GetSceneObject().SetActive(IsDeveloperRun());
    }
    // Start ends hidden, so the screen stays closed until Show is called.
    Hide();
}

void OrderUI::Show()
{
    if (engine::Text* text = m_OrderText.Get())
    {
        const StageManager* stage = StageManager::Instance;
        // Without a stage or an order the text is emptied, so the name of an earlier order does
        // not linger.
        text->SetText(stage != nullptr && stage->OrderData() != nullptr ? stage->OrderName() : std::string());
    }
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(1.0f);
        panel->SetBlocksInput(true);
    }
    ShowDisplays();
}

void OrderUI::ShowDisplays()
{
    if (SalesAmountUI::Instance != nullptr)
    {
        SalesAmountUI::Instance->Show();
    }
    if (PlayCounterUI::Instance != nullptr)
    {
        PlayCounterUI::Instance->Show(false);
    }
}

void OrderUI::Hide()
{
    if (engine::PanelGroup* panel = m_PanelGroup.Get())
    {
        panel->SetAlpha(0.0f);
        panel->SetBlocksInput(false);
    }
}

bool OrderUI::IsShown() const
{
    const engine::PanelGroup* panel = m_PanelGroup.Get();
    // Input blocking, not alpha, is the shown state. Without a panel group this is false, and
    // PushOK then does nothing.
    return panel != nullptr && panel->BlocksInput();
}

void OrderUI::PushOK()
{
    // A second click queued in the same frame would start the colour station twice.
    if (!IsShown())
    {
        return;
    }
    // Hiding comes first because it clears the flag IsShown reads: the first click passes the test
    // above, a second one finds false and returns.
    Hide();
    if (AcquiredDataManager::Instance != nullptr)
    {
        AcquiredDataManager::Instance->UpdateUpgradeItem();
    }
    ShowDisplays();
    if (StageManager::Instance != nullptr)
    {
        // The hand-over is the last step, so the order screen is already closed when the stage
        // moves on.
        StageManager::Instance->NextMakeColor();
    }
}

void OrderUI::PuchPrivacyPolicy()
{
    engine::UrlOpener::Current()->Open(StringDefine::PRIVACYPOLICY_URL());
}

void OrderUI::PushDebugButton()
{
    // Tested anew at each press, since Start set the button's visibility only once. A true result
    // also means AcquiredDebugUI::Instance is not null, which the call below relies on.
    if (IsDeveloperRun())
    {
        AcquiredDebugUI::Instance->Show();
    }
}

bool OrderUI::IsDeveloperRun()
{
    return AcquiredDebugUI::Instance != nullptr && AcquiredDebugUI::Instance->IsDeveloperMode();
}

}  // namespace game
