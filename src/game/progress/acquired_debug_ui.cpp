// AcquiredDebugUI: inert in play; the developer's progress editor with --dev.
#include "game/progress/acquired_debug_ui.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data_manager.h"

namespace game
{

namespace
{
// Beyond any value the record holds, small enough to stay clear of overflow while reading digits.
constexpr std::int64_t READ_LIMIT = std::int64_t{1} << 40;

// One entry's number; false, with the message set, when it is no whole number. A number out of
// [0, _max] is clamped and noted in _notes.
bool ReadEntry(const engine::InputField* _field, const char* _name, std::int64_t _max, int& _value,
               std::string& _message, std::string& _notes)
{
    // A field that is not set reads as empty text, which is no number, so the entry is refused
    // instead of being taken as 0.
    const std::string text = _field != nullptr ? _field->GetText() : std::string();
    const std::optional<std::int64_t> number = AcquiredDebugUI::ParseWholeNumber(text);
    if (!number)
    {
        _message = std::string(_name) + " \"" + text + "\" is not a whole number:\nnothing was saved";
        return false;
    }
    const std::int64_t clamped = std::clamp<std::int64_t>(*number, 0, _max);
    if (clamped != *number)
    {
        // Notes are appended, so the limits applied to both entries can be shown in one message.
        _notes += std::string("\n") + _name + " kept in 0.." + std::to_string(_max) + ": " +
                  std::to_string(clamped);
    }
    _value = static_cast<int>(clamped);
    return true;
}
}  // namespace

// Accepts blanks around the number and one leading sign, so " -12 " gives -12. An empty text, a
// lone sign, "1 2" and "3.5" give no value.
std::optional<std::int64_t> AcquiredDebugUI::ParseWholeNumber(std::string_view _text)
{
    const auto blank = [](char _c) { return _c == ' ' || _c == '\t'; };
    while (!_text.empty() && blank(_text.front()))
    {
        _text.remove_prefix(1);
    }
    while (!_text.empty() && blank(_text.back()))
    {
        _text.remove_suffix(1);
    }
    bool negative = false;
    if (!_text.empty() && (_text.front() == '-' || _text.front() == '+'))
    {
        negative = _text.front() == '-';
        _text.remove_prefix(1);
    }
    if (_text.empty())
    {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : _text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        // Capping at each digit keeps the product far inside 64 bits however long the text is. The
        // loop still goes on to the end, so a letter after many digits is rejected as well.
        value = std::min(value * 10 + (c - '0'), READ_LIMIT);
    }
    return negative ? -value : value;
}

void AcquiredDebugUI::Awake()
{
    // This override replaces the base version, so the base's own set-up has to be called
    // explicitly.
    SingleInstance::Awake();
    m_PanelGroup = GetSceneObject().GetComponent<engine::PanelGroup>();
}

void AcquiredDebugUI::Start()
{
    // The panel starts out hidden and lets input through until Show is called.
    Hide();
}

void AcquiredDebugUI::Show()
{
    if (!m_DeveloperMode)
    {
        return;
    }
    // The entries are filled anew at each opening, so edits left unsaved before the panel was
    // closed do not come back.
    ReadRecord();
    SetMessage("");
    SetResetConfirmShown(false);
    // Over every screen of the canvas, whatever was added after the panel.
    GetSceneObject().GetTransform().SetAsLastSibling();
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(1.0f);
        // Hiding leaves the object active and merely transparent, so input blocking has to be
        // switched together with the alpha. Otherwise an invisible panel would still catch clicks.
        m_PanelGroup->SetBlocksInput(true);
    }
}

void AcquiredDebugUI::Hide()
{
    SetResetConfirmShown(false);
    if (m_PanelGroup)
    {
        m_PanelGroup->SetAlpha(0.0f);
        m_PanelGroup->SetBlocksInput(false);
    }
}

void AcquiredDebugUI::PushClose()
{
    Hide();
}

// Checks all entries before changing anything, so a refused save leaves the record as it was. The
// setters change only the record in memory, and one Save then writes them together.
void AcquiredDebugUI::PushSave()
{
    AcquiredDataManager* manager = AcquiredDataManager::Instance;
    if (!m_DeveloperMode || !IsShow() || manager == nullptr)
    {
        return;
    }
    std::string message;
    std::string notes;
    int playCount = 0;
    int salesAmount = 0;
    // The second entry is not read when the first fails, so the message names the first bad entry.
    if (!ReadEntry(m_PlayCountIf.Get(), "Play count", std::numeric_limits<std::int32_t>::max(), playCount,
                   message, notes) ||
        !ReadEntry(m_SaleAmountIf.Get(), "Sales", AcquiredDataManager::SALE_AMOUNT_MAX, salesAmount, message,
                   notes))
    {
        SetMessage(message);
        return;
    }
    // Where a dropdown is not set, the step already in the record is used and so stays unchanged.
    const int step100 =
        m_Repayment100EventDd ? m_Repayment100EventDd->Value() : manager->Repayment100EventStep();
    const int step1000 =
        m_Repayment1000EventDd ? m_Repayment1000EventDd->Value() : manager->Repayment1000EventStep();
    // The record the game loads never has the second debt begun before the first has ended.
    if (step1000 != AcquiredDataManager::REPAYMENT_STEP_STAERT &&
        step100 != AcquiredDataManager::REPAYMENT_STEP_END)
    {
        SetMessage("The debt of 1000 starts only after\nthe debt of 100 has ended (3):\nnothing was saved");
        return;
    }
    // The play count first: the steps record it when they reach the repayment.
    manager->SetPlayCount(playCount);
    manager->SetSalesAmount(salesAmount);
    manager->SetRepayment100EventStep(step100);
    manager->SetRepayment1000EventStep(step1000);
    manager->Save();
    // Ownership of the decorations depends on the play count, which may have gone up or down.
    manager->UpdateUpgradeItem();
    engine::Log::Debug("AcquiredDebugUI: saved " + manager->GetAcquiredData().ToJson());
    // Shows what the record now holds, so an entry of 150000 in sales turns into 99999 on the
    // panel.
    ReadRecord();
    SetMessage("Saved" + notes);
}

void AcquiredDebugUI::PushReloadScane()
{
    if (!m_DeveloperMode || !IsShow())
    {
        return;
    }
    // Nothing is saved first, so entries typed since the last save are not part of the record.
    GetWorld().LoadScene(StringDefine::SCENE_NAME_MAIN);
}

void AcquiredDebugUI::PushResetProgress()
{
    if (m_DeveloperMode && IsShow())
    {
        // This only brings up the question; the record is touched in PushResetConfirm.
        SetResetConfirmShown(true);
    }
}

void AcquiredDebugUI::PushResetCancel()
{
    SetResetConfirmShown(false);
}

void AcquiredDebugUI::PushResetConfirm()
{
    AcquiredDataManager* manager = AcquiredDataManager::Instance;
    // Read before the question is hidden on the next line, which would make the answer false every
    // time. It ensures that a reset only follows a question that was on display.
    const bool asked = m_ResetConfirm && m_ResetConfirm->ActiveSelf();
    SetResetConfirmShown(false);
    if (!m_DeveloperMode || !IsShow() || !asked || manager == nullptr)
    {
        return;
    }
    std::string keptUnder;
    if (!manager->ResetProgress(keptUnder))
    {
        // ResetProgress changes nothing when it fails, so the entries on the panel need no
        // refresh.
        SetMessage("No room to keep the old record:\nnothing was reset");
        return;
    }
    // A fresh record has no plays, so decorations owned at the old count have to be checked again.
    manager->UpdateUpgradeItem();
    engine::Log::Debug("AcquiredDebugUI: progress reset" +
                       (keptUnder.empty() ? std::string() : "; the old record is kept under " + keptUnder));
    ReadRecord();
    SetMessage(keptUnder.empty() ? std::string("Progress reset")
                                 : "Progress reset; old record kept\nunder " + keptUnder);
}

void AcquiredDebugUI::ReadRecord()
{
    const AcquiredDataManager* manager = AcquiredDataManager::Instance;
    if (manager == nullptr)
    {
        return;
    }
    if (engine::InputField* field = m_PlayCountIf.Get())
    {
        // The panel is being filled from the record, not edited, so the change callbacks are left
        // out.
        field->SetTextWithoutNotify(std::to_string(manager->PlayCount()));
    }
    if (engine::InputField* field = m_SaleAmountIf.Get())
    {
        field->SetTextWithoutNotify(std::to_string(manager->SaleAmount()));
    }
    if (engine::Dropdown* dropdown = m_Repayment100EventDd.Get())
    {
        // The value of the dropdown is the step itself, which PushSave reads back without
        // converting it.
        dropdown->SetValueWithoutNotify(manager->Repayment100EventStep());
    }
    if (engine::Dropdown* dropdown = m_Repayment1000EventDd.Get())
    {
        dropdown->SetValueWithoutNotify(manager->Repayment1000EventStep());
    }
}

void AcquiredDebugUI::SetMessage(std::string _message)
{
    // The message is kept in the member even when there is no text element to show it.
    m_Message = std::move(_message);
    if (engine::Text* text = m_MessageText.Get())
    {
        text->SetText(m_Message);
    }
}

void AcquiredDebugUI::SetResetConfirmShown(bool _shown)
{
    if (m_ResetConfirm)
    {
        m_ResetConfirm->SetActive(_shown);
    }
}

}  // namespace game
