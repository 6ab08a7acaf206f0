// Dropdown: options, the clamped value and its caption.
#include "engine/ui/dropdown.h"

#include <utility>

#include "engine/math/mathf.h"

namespace engine
{

void Dropdown::AddOptions(const std::vector<std::string>& _options)
{
    m_Options.insert(m_Options.end(), _options.begin(), _options.end());
    RefreshShownValue();
}

void Dropdown::AddOption(std::string _option)
{
    m_Options.push_back(std::move(_option));
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

int Dropdown::Clamp(int _value) const
{
    return m_Options.empty() ? 0 : Mathf::Clamp(_value, 0, static_cast<int>(m_Options.size()) - 1);
}

void Dropdown::SetValue(int _value)
{
    Assign(_value, true);
}

void Dropdown::SetValueWithoutNotify(int _value)
{
    Assign(_value, false);
}

void Dropdown::Assign(int _value, bool _notify)
{
    const int value = Clamp(_value);
    if (value == m_Value)
    {
        return;
    }
    m_Value = value;
    RefreshShownValue();
    if (_notify)
    {
        m_OnValueChanged.Invoke(m_Value);
    }
}

const std::string& Dropdown::ShownText() const
{
    static const std::string empty;
    return m_Options.empty() ? empty : m_Options[static_cast<std::size_t>(m_Value)];
}

void Dropdown::SetCaptionText(Text* _caption)
{
    m_Caption = _caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    if (Text* caption = m_Caption.Get())
    {
        caption->SetText(ShownText());
    }
}

}  // namespace engine
