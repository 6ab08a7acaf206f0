// AcquiredDebugUI: the progress editor for developers: the play count, the sales and the two
// repayment steps, with save, reload-the-shop and reset-progress buttons. In play the panel is inert:
// hidden from before its first frame, and showing, saving and reloading do nothing. Only a developer
// run (the program's --dev option, handed down by the scene content) gives it a working editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/single_instance.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/text.h"

namespace game
{

class AcquiredDebugUI : public engine::SingleInstance<AcquiredDebugUI>
{
public:
    // Set by the content before the panel's first frame.
    void SetDeveloperMode(bool _developerMode) { m_DeveloperMode = _developerMode; }
    bool IsDeveloperMode() const { return m_DeveloperMode; }

    // Authoring: the four entries, the line that tells what saving did, and the confirmation box of
    // the reset (inactive until asked for).
    void SetPlayCountIf(engine::Ref<engine::InputField> _field) { m_PlayCountIf = std::move(_field); }
    void SetSaleAmountIf(engine::Ref<engine::InputField> _field) { m_SaleAmountIf = std::move(_field); }
    void SetRepayment100EventDd(engine::Ref<engine::Dropdown> _dropdown)
    {
        m_Repayment100EventDd = std::move(_dropdown);
    }
    void SetRepayment1000EventDd(engine::Ref<engine::Dropdown> _dropdown)
    {
        m_Repayment1000EventDd = std::move(_dropdown);
    }
    void SetMessageText(engine::Ref<engine::Text> _text) { m_MessageText = std::move(_text); }
    void SetResetConfirm(engine::Ref<engine::SceneObject> _confirm) { m_ResetConfirm = std::move(_confirm); }

    engine::PanelGroup* GetPanelGroup() const { return m_PanelGroup.Get(); }
    bool IsShow() const { return m_PanelGroup && m_PanelGroup->BlocksInput(); }
    const std::string& Message() const { return m_Message; }

    void Awake() override;
    void Start() override;

    // Developer runs: reads the record into the entries and shows the panel on top of every screen.
    void Show();
    void Hide();
    void PushClose();
    // Developer runs: writes the entries into the record (clamped to its ranges, or refused with a
    // message) and saves it.
    void PushSave();
    // Developer runs: loads the shop scene again.
    void PushReloadScane();
    // Developer runs: the reset asks first; confirming starts the progress over, keeping the stored
    // record under the store's copy key.
    void PushResetProgress();
    void PushResetConfirm();
    void PushResetCancel();

    // A whole decimal number, blanks around allowed; far too large values read as a large value of
    // their sign. Empty when the text is no whole number.
    static std::optional<std::int64_t> ParseWholeNumber(std::string_view _text);

private:
    // The record's values into the entries.
    void ReadRecord();
    void SetMessage(std::string _message);
    void SetResetConfirmShown(bool _shown);

    engine::Ref<engine::PanelGroup> m_PanelGroup;
    engine::Ref<engine::InputField> m_PlayCountIf;
    engine::Ref<engine::InputField> m_SaleAmountIf;
    engine::Ref<engine::Dropdown> m_Repayment100EventDd;
    engine::Ref<engine::Dropdown> m_Repayment1000EventDd;
    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<engine::SceneObject> m_ResetConfirm;
    std::string m_Message;
    bool m_DeveloperMode = false;
};

}  // namespace game
