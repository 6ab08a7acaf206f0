// InputField: a single text value the player edits. Clicking the field (when usable) starts editing;
// typed text arrives through AppendText while editing (the event system sends the keyboard's text,
// enter and backspace to the field being edited), SubmitText ends the edit. Text is UTF-8; the
// maximum length counts characters (0 = unlimited) and longer text is cut.
//
// OnValueChanged hears every change of the value (SetTextWithoutNotify excepted); OnEndEdit hears the
// value when an edit ends. The optional text component shows the value; the optional placeholder
// component is enabled only while the value is empty, showing the placeholder text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine
{

class InputField : public Selectable, public IPointerClickHandler
{
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string _text);
    void SetTextWithoutNotify(std::string _text);
    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(std::string _placeholder);
    int MaxLength() const { return m_MaxLength; }
    // Also cuts the current value; 0 or less means unlimited.
    void SetMaxLength(int _characters);

    Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* _text);
    Text* PlaceholderComponent() const { return m_PlaceholderComponent.Get(); }
    void SetPlaceholderComponent(Text* _text);

    bool IsEditing() const { return m_Editing; }
    // Starts editing if the field is usable; false otherwise.
    bool ActivateInputField();
    // Typed characters: appended while editing, up to the maximum length. False when not editing.
    bool AppendText(std::string_view _typed);
    // Removes the last character (backspace). False when not editing.
    bool DeleteBackward();
    // Ends the edit (the player pressed enter), raising OnEndEdit. False when not editing.
    bool SubmitText();

    Event<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    Event<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    void OnPointerClick(PointerEventData& _event) override;

    // The longest prefix of _text with at most _characters UTF-8 characters (no cut when _characters <= 0).
    static std::string_view CutToLength(std::string_view _text, int _characters);

protected:
    void OnDisable() override;

private:
    void Assign(std::string _text, bool _notify);
    void RefreshShown();

    std::string m_Text;
    std::string m_Placeholder;
    int m_MaxLength = 0;
    bool m_Editing = false;
    Ref<Text> m_TextComponent;
    Ref<Text> m_PlaceholderComponent;
    Event<const std::string&> m_OnValueChanged;
    Event<const std::string&> m_OnEndEdit;
};

}  // namespace engine
