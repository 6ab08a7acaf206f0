// TouchIdAllocator: gives every pointer on the screen (the mouse's left button and each finger) a small
// pointer id for the UI, the lowest one free from 0, and takes it back on release, so ids stay small and
// are reused (the platform's own finger ids are large, arbitrary numbers). The mouse and the fingers
// share the ids: the first finger on a touch screen and the mouse alone both get 0, which is the pointer
// the game polls. A bounded number of pointers is tracked; more are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine
{

class TouchIdAllocator
{
public:
    // Who holds an id: the mouse, or one of the platform's fingers. A finger can never be taken for the
    // mouse, whatever number the platform gives it.
    class Owner
    {
    public:
        static Owner Mouse() { return Owner(true, 0); }
        static Owner Finger(std::int64_t _finger) { return Owner(false, _finger); }

        bool IsMouse() const { return m_IsMouse; }
        bool operator==(const Owner&) const = default;

    private:
        Owner(bool _isMouse, std::int64_t _finger) : m_IsMouse(_isMouse), m_Finger(_finger) {}

        bool m_IsMouse;
        std::int64_t m_Finger;
    };

    // Ids run from 0 to _capacity - 1; the capacity is at least 1.
    explicit TouchIdAllocator(int _capacity);

    // The id for a pointer that went down: the one it already has if it is down, else the lowest free
    // one; empty when every id is taken.
    std::optional<int> Acquire(Owner _owner);
    // The id of a pointer that is down.
    std::optional<int> Find(Owner _owner) const;
    // Frees the pointer's id and returns it; empty for a pointer that is not down (or was refused).
    std::optional<int> Release(Owner _owner);
    void ReleaseAll();
    bool IsIdInUse(int _id) const;

    int InUse() const;
    int Capacity() const { return static_cast<int>(m_Slots.size()); }

private:
    // Slot i holds id i; sized once, so pointers never allocate.
    std::vector<std::optional<Owner>> m_Slots;
};

}  // namespace engine
