// Tick lists.
#include "engine/core/tick_list.h"

#include <algorithm>

#include "engine/core/behaviour.h"

namespace engine
{

// Keeps behaviours in the order they were added and stores each one's index in the behaviour
// itself. Remove only blanks the entry, so indices hold during a walk until Compact closes the
// gaps.
TickList::TickList(TickHook _hook) : m_Hook(_hook)
{
    m_Entries.reserve(256);
}

// The slot lives in the behaviour, so removal needs no search.
std::size_t TickList::SlotOf(const Behaviour& _behaviour) const
{
    return _behaviour.m_TickSlots[static_cast<std::size_t>(m_Hook)];
}

void TickList::SetSlot(Behaviour& _behaviour, std::size_t _slot) const
{
    _behaviour.m_TickSlots[static_cast<std::size_t>(m_Hook)] = _slot;
}

void TickList::Add(Behaviour& _behaviour)
{
    if (Contains(_behaviour))
    {
        return;
    }
    // The size before the push is the index the new entry gets.
    SetSlot(_behaviour, m_Entries.size());
    m_Entries.push_back(&_behaviour);
    ++m_Count;
}

void TickList::Remove(Behaviour& _behaviour)
{
    if (!Contains(_behaviour))
    {
        return;
    }
    m_Entries[SlotOf(_behaviour)] = nullptr;
    SetSlot(_behaviour, NO_SLOT);
    m_HasHoles = true;
    --m_Count;
}

bool TickList::Contains(const Behaviour& _behaviour) const
{
    const std::size_t slot = SlotOf(_behaviour);
    // NO_SLOT is the largest size_t, so it fails the bounds test before any entry is read.
    return slot < m_Entries.size() && m_Entries[slot] == &_behaviour;
}

void TickList::Compact()
{
    if (!m_HasHoles)
    {
        return;
    }
    m_Entries.erase(std::remove(m_Entries.begin(), m_Entries.end(), nullptr), m_Entries.end());
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        // Entries behind a hole have shifted: [A, hole, C] becomes [A, C], and C's slot goes from
        // 2 to 1.
        SetSlot(*m_Entries[i], i);
    }
    m_HasHoles = false;
}

}  // namespace engine
