// Dropdown: options, the clamped value and its caption.
#include "engine/ui/dropdown.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"

namespace engine
{

// Holds the option strings and an index into them, and copies the option at that index into the
// caption. Both setters go through Assign, which clamps, stores, refreshes the caption and then
// notifies if asked. A click on the dropdown toggles the list, while a click on a list item
// reaches Choose through the listener that SetList attached.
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
    // With three options, -1 becomes 0 and 7 becomes 2. No options is a case of its own, because
    // the upper bound would then be -1.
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
    // Compared after clamping: with three options and value 2, asking for 9 gives 2 again, so
    // nothing is refreshed or raised.
    if (value == m_Value)
    {
        return;
    }
    m_Value = value;
    // The caption is written before the event, so listeners already see the new text.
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

void Dropdown::SetList(SceneObject* _list, std::vector<Ref<Button>> _items)
{
    m_List = _list;
    m_Items = std::move(_items);
    // The buttons' listeners hold a Ref and test it on each click, so an item whose dropdown is
    // gone does nothing.
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < m_Items.size(); ++i)
    {
        if (Button* item = m_Items[i].Get())
        {
            const int index = static_cast<int>(i);
            item->OnClick().AddAuthoredListener(
                [self, index]
                {
                    if (self)
                    {
                        self->Choose(index);
                    }
                });
        }
    }
    HideList();
}

Button* Dropdown::Item(int _index) const
{
    if (_index < 0 || _index >= static_cast<int>(m_Items.size()))
    {
        return nullptr;
    }
    return m_Items[static_cast<std::size_t>(_index)].Get();
}

bool Dropdown::IsListShown() const
{
    const SceneObject* list = m_List.Get();
    return list != nullptr && list->ActiveSelf();
}

void Dropdown::ShowList()
{
    if (SceneObject* list = m_List.Get())
    {
        list->SetActive(true);
    }
}

void Dropdown::HideList()
{
    if (SceneObject* list = m_List.Get())
    {
        list->SetActive(false);
    }
}

void Dropdown::Choose(int _index)
{
    // The list closes even when the dropdown cannot take the choice, and it does so before value
    // listeners run, so a listener that opens it again is not undone.
    HideList();
    if (IsActiveAndEnabled() && IsInteractable())
    {
        SetValue(_index);
    }
}

void Dropdown::OnPointerClick(PointerEventData& /*_event*/)
{
    if (!IsInteractable())
    {
        return;
    }
    if (IsListShown())
    {
        HideList();
    }
    else
    {
        ShowList();
    }
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    if (!IsTearingDown())
    {
        HideList();
    }
}

}  // namespace engine
