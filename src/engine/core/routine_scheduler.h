// Keeps the started routines and resumes them once per frame when their wait is over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time_state.h"

namespace engine
{

class Behaviour;

class RoutineScheduler
{
public:
    RoutineScheduler() { m_Entries.reserve(64); }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; returns an empty id when the routine finished in that step.
    RoutineId Start(const Behaviour& _owner, Routine _routine, const TimeState& _now);
    void Stop(RoutineId _id);
    void StopAll(const Behaviour& _owner);
    bool IsRunning(RoutineId _id) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over. Routines started during the pass wait for a later frame.
    void ResumeDue(const TimeState& _now);

private:
    struct Entry
    {
        Routine::Handle handle;
        const Behaviour* owner = nullptr;
        std::uint64_t id = 0;
        int wakeFrame = 0;
        double wakeTime = 0.0;
        bool finished = false;  // done or stopped: its frame is destroyed once it is not running
        bool running = false;
    };

    // Runs one step of the entry at _index; rethrows what the routine threw.
    void Step(std::size_t _index, const TimeState& _now);
    bool IsDue(Entry& _entry, const TimeState& _now) const;
    void Collect();

    std::vector<Entry> m_Entries;
    std::uint64_t m_NextId = 1;
    int m_PassDepth = 0;
};

}  // namespace engine
