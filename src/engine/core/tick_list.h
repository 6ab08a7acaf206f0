// TickList: the behaviours one tick of the frame walks, in creation order.
//
// Removal leaves a hole, so a walk by index stays valid while hooks destroy things; the world closes
// the holes when no walk is under way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine
{

class Behaviour;

// The lists a behaviour can be on. Everything starts on STARTING; the other three only hold
// behaviours whose class overrides that hook.
enum class TickHook : std::uint8_t
{
    STARTING,
    FIXED_UPDATE,
    UPDATE,
    LATE_UPDATE,
};

constexpr std::size_t TICK_HOOK_COUNT = 4;

constexpr std::uint8_t TickHookBit(TickHook _hook)
{
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(_hook));
}

class TickList
{
public:
    static constexpr std::size_t NO_SLOT = std::numeric_limits<std::size_t>::max();

    static constexpr std::array<std::size_t, TICK_HOOK_COUNT> NoSlots()
    {
        std::array<std::size_t, TICK_HOOK_COUNT> slots{};
        slots.fill(NO_SLOT);
        return slots;
    }

    explicit TickList(TickHook _hook);
    TickList(const TickList&) = delete;
    TickList& operator=(const TickList&) = delete;

    // Appends: behaviours register in creation order.
    void Add(Behaviour& _behaviour);
    // Leaves a hole; nothing when the behaviour is not on this list.
    void Remove(Behaviour& _behaviour);
    bool Contains(const Behaviour& _behaviour) const;
    void Compact();

    // Walk by index up to Size() read afresh each step: entries added during a walk are visited too.
    std::size_t Size() const { return m_Entries.size(); }
    Behaviour* At(std::size_t _index) const { return m_Entries[_index]; }
    // Behaviours on the list, holes not counted.
    std::size_t Count() const { return m_Count; }

private:
    std::size_t SlotOf(const Behaviour& _behaviour) const;
    void SetSlot(Behaviour& _behaviour, std::size_t _slot) const;

    TickHook m_Hook;
    std::vector<Behaviour*> m_Entries;
    std::size_t m_Count = 0;
    bool m_HasHoles = false;
};

}  // namespace engine
