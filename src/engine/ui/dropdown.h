// Dropdown: a choice among text options, shown in an optional caption text. The value is an index into
// the options, always clamped to them (0 when there are none).
//
// On screen the choice is made through an authored list: an object that stays inactive until the
// dropdown is clicked, holding one button per option in option order. Clicking an item chooses its
// option and closes the list; clicking the dropdown again closes it unchanged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/event.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine
{

class Dropdown : public Selectable, public IPointerClickHandler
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

    // The list object and its items (item i chooses option i); the list is closed at once.
    void SetList(SceneObject* _list, std::vector<Ref<Button>> _items);
    // The button that chooses option _index, or null.
    Button* Item(int _index) const;
    bool IsListShown() const;
    void ShowList();
    void HideList();

    // Opens or closes the list, when the dropdown is usable.
    void OnPointerClick(PointerEventData& _event) override;

protected:
    // A dropdown that stops hearing the pointer closes its list.
    void OnDisable() override;

private:
    void Choose(int _index);

    int Clamp(int _value) const;
    void Assign(int _value, bool _notify);

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Ref<Text> m_Caption;
    Event<int> m_OnValueChanged;
    Ref<SceneObject> m_List;
    std::vector<Ref<Button>> m_Items;
};

}  // namespace engine
