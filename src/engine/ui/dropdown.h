// Dropdown: a choice among text options, shown in an optional caption text. The value is an index into
// the options, always clamped to them (0 when there are none). Opening a list of the options on screen
// is not built yet; the value is set from code (a later list view would call SetValue).
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine
{

class Dropdown : public Selectable
{
public:
    const std::vector<std::string>& Options() const { return m_Options; }
    void AddOptions(const std::vector<std::string>& _options);
    void AddOption(std::string _option);
    // Removes every option; the value goes back to 0 without raising OnValueChanged.
    void ClearOptions();

    int Value() const { return m_Value; }
    // Clamped into the options; raises OnValueChanged when the value changes.
    void SetValue(int _value);
    void SetValueWithoutNotify(int _value);
    // The option the value points at, or empty text when there are no options.
    const std::string& ShownText() const;

    Text* CaptionText() const { return m_Caption.Get(); }
    void SetCaptionText(Text* _caption);
    // Writes the current option into the caption text.
    void RefreshShownValue();

    Event<int>& OnValueChanged() { return m_OnValueChanged; }

private:
    int Clamp(int _value) const;
    void Assign(int _value, bool _notify);

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
    Event<int> m_OnValueChanged;
};

}  // namespace engine
