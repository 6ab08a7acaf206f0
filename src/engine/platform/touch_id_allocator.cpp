// Lowest-free-slot allocation over a fixed table: a handful of pointers makes a linear scan the fastest.
#include "engine/platform/touch_id_allocator.h"

#include <algorithm>

namespace engine
{

// Uses a slot's index as the id, so ids start at 0 and a released one goes to a later owner.
// Acquire and Release both look the owner up through Find. A capacity below 1 is raised to 1
// before the cast, which would turn a negative into a huge size.
TouchIdAllocator::TouchIdAllocator(int _capacity) : m_Slots(static_cast<std::size_t>(std::max(_capacity, 1)))
{
}

std::optional<int> TouchIdAllocator::Acquire(Owner _owner)
{
    // A repeated call keeps the same id; a second slot would outlive Release, which clears one.
    if (const std::optional<int> held = Find(_owner))
    {
        return held;
    }
    // With slots 0 and 2 taken, the next owner gets 1.
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (!m_Slots[i])
        {
            m_Slots[i] = _owner;
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> TouchIdAllocator::Find(Owner _owner) const
{
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        // An empty slot never equals an owner, so free slots need no separate test.
        if (m_Slots[i] == _owner)
        {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::optional<int> TouchIdAllocator::Release(Owner _owner)
{
    const std::optional<int> id = Find(_owner);
    if (id)
    {
        m_Slots[static_cast<std::size_t>(*id)].reset();
    }
    return id;
}

void TouchIdAllocator::ReleaseAll()
{
    std::fill(m_Slots.begin(), m_Slots.end(), std::nullopt);
}

bool TouchIdAllocator::IsIdInUse(int _id) const
{
    // The range tests must come first, as they stop a bad id from indexing the table.
    return _id >= 0 && _id < Capacity() && m_Slots[static_cast<std::size_t>(_id)].has_value();
}

int TouchIdAllocator::InUse() const
{
    return static_cast<int>(std::count_if(
        m_Slots.begin(), m_Slots.end(), [](const std::optional<Owner>& _slot) { return _slot.has_value(); }));
}

}  // namespace engine
