// DebugPanel: the progress editor's panel on the main scene's canvas: the play count and sales
// entries, the two repayment steps, save, reload, close and a reset behind a confirmation. Built last,
// so it is drawn over every screen; in play it stays hidden and inert.
#pragma once

namespace engine
{
class Scene;
class SceneObject;
}  // namespace engine

namespace game
{
class AcquiredDebugUI;
}  // namespace game

namespace content
{

class DebugPanel
{
public:
    // Object names the tests find things by.
    static constexpr const char* PANEL = "AcquiredDebugPanel";
    static constexpr const char* PLAY_COUNT_FIELD = "AcquiredDebugPanel/PlayCountField";
    static constexpr const char* SALES_FIELD = "AcquiredDebugPanel/SalesField";
    static constexpr const char* REPAYMENT_100_DROPDOWN = "AcquiredDebugPanel/Repayment100Dropdown";
    static constexpr const char* REPAYMENT_1000_DROPDOWN = "AcquiredDebugPanel/Repayment1000Dropdown";
    static constexpr const char* SAVE_BUTTON = "AcquiredDebugPanel/SaveButton";
    static constexpr const char* RELOAD_BUTTON = "AcquiredDebugPanel/ReloadButton";
    static constexpr const char* CLOSE_BUTTON = "AcquiredDebugPanel/CloseButton";
    static constexpr const char* RESET_BUTTON = "AcquiredDebugPanel/ResetButton";
    static constexpr const char* RESET_CONFIRM_BUTTON = "AcquiredDebugPanel/ResetConfirm/ConfirmButton";
    static constexpr const char* RESET_CANCEL_BUTTON = "AcquiredDebugPanel/ResetConfirm/CancelButton";

    // _developerMode gives the panel its working editor (the program's --dev).
    static game::AcquiredDebugUI& Build(engine::Scene& _scene, engine::SceneObject& _canvas,
                                        bool _developerMode);
};

}  // namespace content
