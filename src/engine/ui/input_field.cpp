// InputField: editing, length limits and the shown text.
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/ui/event_system.h"

namespace engine
{

std::string_view InputField::CutToLength(std::string_view _text, int _characters)
{
    if (_characters <= 0)
    {
        return _text;
    }
    int count = 0;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        // Every byte that does not continue a sequence starts a character.
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) != 0x80 && count++ == _characters)
        {
            return _text.substr(0, i);
        }
    }
    return _text;
}

void InputField::SetText(std::string _text)
{
    Assign(std::move(_text), true);
}

void InputField::SetTextWithoutNotify(std::string _text)
{
    Assign(std::move(_text), false);
}

void InputField::Assign(std::string _text, bool _notify)
{
    _text.resize(CutToLength(_text, m_MaxLength).size());
    if (_text == m_Text)
    {
        return;
    }
    m_Text = std::move(_text);
    RefreshShown();
    if (_notify)
    {
        m_OnValueChanged.Invoke(m_Text);
    }
}

void InputField::SetPlaceholder(std::string _placeholder)
{
    m_Placeholder = std::move(_placeholder);
    RefreshShown();
}

void InputField::SetMaxLength(int _characters)
{
    m_MaxLength = _characters > 0 ? _characters : 0;
    SetText(m_Text);
}

void InputField::SetTextComponent(Text* _text)
{
    m_TextComponent = _text;
    RefreshShown();
}

void InputField::SetPlaceholderComponent(Text* _text)
{
    m_PlaceholderComponent = _text;
    RefreshShown();
}

bool InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
    {
        return false;
    }
    m_Editing = true;
    // The keyboard's text now comes here, and a field edited before ends its edit.
    EventSystem::For(GetWorld()).SetEditingField(this);
    return true;
}

bool InputField::AppendText(std::string_view _typed)
{
    if (!m_Editing || !IsInteractable())
    {
        return false;
    }
    SetText(m_Text + std::string(_typed));
    return true;
}

bool InputField::DeleteBackward()
{
    if (!m_Editing || !IsInteractable())
    {
        return false;
    }
    if (m_Text.empty())
    {
        return true;
    }
    std::size_t cut = m_Text.size() - 1;
    // Back over the continuation bytes to the start of the last character.
    while (cut > 0 && (static_cast<unsigned char>(m_Text[cut]) & 0xC0) == 0x80)
    {
        --cut;
    }
    SetText(m_Text.substr(0, cut));
    return true;
}

bool InputField::SubmitText()
{
    if (!m_Editing)
    {
        return false;
    }
    m_Editing = false;
    EventSystem::For(GetWorld()).ClearEditingField(this);
    m_OnEndEdit.Invoke(m_Text);
    return true;
}

void InputField::OnPointerClick(PointerEventData& /*_event*/)
{
    ActivateInputField();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // An edit cannot go on in a field that no longer hears anything; end it as the player would.
    if (m_Editing && !IsTearingDown())
    {
        SubmitText();
    }
    m_Editing = false;
}

void InputField::RefreshShown()
{
    if (Text* text = m_TextComponent.Get())
    {
        text->SetText(m_Text);
    }
    if (Text* placeholder = m_PlaceholderComponent.Get())
    {
        placeholder->SetText(m_Placeholder);
        placeholder->SetEnabled(m_Text.empty());
    }
}

}  // namespace engine
