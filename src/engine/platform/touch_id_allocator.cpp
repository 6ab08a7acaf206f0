// Lowest-free-slot allocation over a fixed table: a handful of fingers makes a linear scan the fastest.
#include "engine/platform/touch_id_allocator.h"

#include <algorithm>

namespace engine
{

TouchIdAllocator::TouchIdAllocator(int _firstId, int _capacity)
    : m_FirstId(_firstId), m_Slots(static_cast<std::size_t>(std::max(_capacity, 1)))
{
}

std::optional<int> TouchIdAllocator::Acquire(std::int64_t _finger)
{
    if (const std::optional<int> held = Find(_finger))
    {
        return held;
    }
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (!m_Slots[i].used)
        {
            m_Slots[i] = Slot{true, _finger};
            return m_FirstId + static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> TouchIdAllocator::Find(std::int64_t _finger) const
{
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (m_Slots[i].used && m_Slots[i].finger == _finger)
        {
            return m_FirstId + static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> TouchIdAllocator::Release(std::int64_t _finger)
{
    const std::optional<int> id = Find(_finger);
    if (id)
    {
        m_Slots[static_cast<std::size_t>(*id - m_FirstId)].used = false;
    }
    return id;
}

void TouchIdAllocator::ReleaseAll()
{
    for (Slot& slot : m_Slots)
    {
        slot.used = false;
    }
}

bool TouchIdAllocator::IsIdInUse(int _id) const
{
    const int slot = _id - m_FirstId;
    return slot >= 0 && slot < Capacity() && m_Slots[static_cast<std::size_t>(slot)].used;
}

int TouchIdAllocator::InUse() const
{
    return static_cast<int>(
        std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& _slot) { return _slot.used; }));
}

}  // namespace engine
