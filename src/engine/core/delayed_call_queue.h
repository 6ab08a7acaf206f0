// DelayedCallQueue: the calls behaviours asked for after some seconds of game time (Invoke).
// The world runs the due ones once per frame, after the routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

class Behaviour;

class DelayedCallQueue
{
public:
    DelayedCallQueue();
    DelayedCallQueue(const DelayedCallQueue&) = delete;
    DelayedCallQueue& operator=(const DelayedCallQueue&) = delete;

    // Due _seconds after _now (a negative wait counts as none).
    void Add(const Behaviour& _owner, std::function<void()> _call, double _now, float _seconds);
    void Cancel(const Behaviour& _owner);
    bool Has(const Behaviour& _owner) const;
    std::size_t PendingCount() const;

    // Runs every call due at _now, earliest first, ties in the order they were made. Calls made while
    // the pass runs wait for the next pass, even when they are due at once.
    void RunDue(double _now);

private:
    struct DelayedCall
    {
        const Behaviour* owner = nullptr;
        double due = 0.0;
        std::uint64_t sequence = 0;
        std::function<void()> call;
        bool done = false;
    };

    std::vector<DelayedCall> m_Calls;
    std::vector<std::size_t> m_DueCalls;
    std::uint64_t m_NextSequence = 1;
};

}  // namespace engine
