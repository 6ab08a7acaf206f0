// TouchIdAllocator: gives each finger on the screen a small pointer id for the UI, the lowest one free,
// and takes it back when the finger lifts, so ids stay small and are reused (the platform's own finger
// ids are large, arbitrary numbers). A bounded number of fingers is tracked; more are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{

class TouchIdAllocator
{
public:
    // Ids run from _firstId to _firstId + _capacity - 1; the capacity is at least 1.
    TouchIdAllocator(int _firstId, int _capacity);

    // The id for a finger that went down: the one it already has if it is down, else the lowest free
    // one; empty when every id is taken.
    std::optional<int> Acquire(std::int64_t _finger);
    // The id of a finger that is down.
    std::optional<int> Find(std::int64_t _finger) const;
    // Frees the finger's id and returns it; empty for a finger that is not down (or was refused).
    std::optional<int> Release(std::int64_t _finger);
    void ReleaseAll();
    bool IsIdInUse(int _id) const;

    int InUse() const;
    int Capacity() const { return static_cast<int>(m_Slots.size()); }
    int FirstId() const { return m_FirstId; }

private:
    struct Slot
    {
        bool used = false;
        std::int64_t finger = 0;
    };

    int m_FirstId;
    // Slot i holds id m_FirstId + i; sized once, so fingers never allocate.
    std::vector<Slot> m_Slots;
};

}  // namespace engine
