// Routine scheduler.
#include "engine/core/routine_scheduler.h"

#include <algorithm>

namespace engine
{

RoutineScheduler::~RoutineScheduler()
{
    // Coroutine handles do not own their frames, so routines still waiting must be destroyed here
    // too; that also runs the destructors of their locals and parameters.
    for (Entry& entry : m_Entries)
    {
        if (entry.handle)
        {
            entry.handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(const Behaviour& _owner, Routine _routine, const TimeState& _now)
{
    // Release empties the Routine, so its destructor leaves the frame alone; from here the entry
    // is responsible for destroying it.
    Routine::Handle handle = _routine.Release();
    if (!handle)
    {
        return {};
    }
    Entry entry;
    entry.handle = handle;
    entry.owner = &_owner;
    entry.id = m_NextId++;
    m_Entries.push_back(entry);
    const std::uint64_t id = entry.id;

    // While the depth is above zero Collect does nothing, so a Stop called from inside the routine
    // cannot shift the entries under the index Step is using.
    ++m_PassDepth;
    try
    {
        Step(m_Entries.size() - 1, _now);
    }
    catch (...)
    {
        // Lowered before Collect, which would otherwise return at once. Step has already marked
        // the throwing routine finished, so its frame is freed here, or by the outermost pass when
        // calls are nested.
        --m_PassDepth;
        Collect();
        throw;
    }
    --m_PassDepth;
    // Also false when the routine stopped itself during its first step.
    const bool running = IsRunning(RoutineId{id});
    Collect();
    return running ? RoutineId{id} : RoutineId{};
}

void RoutineScheduler::Step(std::size_t _index, const TimeState& _now)
{
    Routine::Handle handle = m_Entries[_index].handle;
    m_Entries[_index].running = true;
    handle.resume();
    // The step may have started other routines, so the vector may have moved: index again.
    Entry& entry = m_Entries[_index];
    // An exception in the routine's body is stored in its promise, so resume returns normally and
    // the flag is cleared in that case too.
    entry.running = false;
    if (handle.done())
    {
        // Set before the rethrow, so the caller's Collect finds the entry finished.
        entry.finished = true;
        if (handle.promise().exception)
        {
            std::rethrow_exception(handle.promise().exception);
        }
        return;
    }
    const RoutineWait& wait = handle.promise().wait;
    // Even Seconds(0) waits for the next frame: a step in frame 10 can be followed by another in
    // frame 11 at the earliest.
    entry.wakeFrame = _now.frameCount + 1;
    entry.wakeTime = wait.kind == RoutineWaitKind::SECONDS ? _now.timeAsDouble + wait.seconds : 0.0;
}

bool RoutineScheduler::IsDue(Entry& _entry, const TimeState& _now) const
{
    // Checked before the wait itself, so an UNTIL condition is not called in the frame that set
    // it. The running flag keeps a nested pass from resuming a coroutine that is already
    // executing.
    if (_entry.finished || _entry.running || _now.frameCount < _entry.wakeFrame)
    {
        return false;
    }
    const RoutineWait& wait = _entry.handle.promise().wait;
    switch (wait.kind)
    {
        case RoutineWaitKind::NEXT_FRAME:
            return true;
        case RoutineWaitKind::SECONDS:
            // The tolerance lets a clock that falls a hair short of the wake time through rounding
            // count as having reached it.
            return _now.timeAsDouble + TIME_TOLERANCE >= _entry.wakeTime;
        case RoutineWaitKind::UNTIL:
            // An empty condition counts as met; calling an empty std::function would throw.
            return !wait.until || wait.until();
    }
    return true;
}

void RoutineScheduler::ResumeDue(const TimeState& _now)
{
    ++m_PassDepth;
    try
    {
        // Only the routines that existed when the pass began; new ones wait at least a frame anyway.
        const std::size_t count = m_Entries.size();
        // Indices hold during the pass because entries are only appended. One stopped midway stays
        // in place, marked finished, and IsDue skips it.
        for (std::size_t i = 0; i < count; ++i)
        {
            if (IsDue(m_Entries[i], _now))
            {
                Step(i, _now);
            }
        }
    }
    catch (...)
    {
        --m_PassDepth;
        Collect();
        throw;
    }
    --m_PassDepth;
    Collect();
}

void RoutineScheduler::Stop(RoutineId _id)
{
    // Only marks the entry, so a routine may stop itself: it runs on to its next suspension, and
    // its frame is freed later. Ids start at 1, so the empty id matches nothing.
    for (Entry& entry : m_Entries)
    {
        if (entry.id == _id.value)
        {
            entry.finished = true;
        }
    }
    Collect();
}

void RoutineScheduler::StopAll(const Behaviour& _owner)
{
    for (Entry& entry : m_Entries)
    {
        if (entry.owner == &_owner)
        {
            entry.finished = true;
        }
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineId _id) const
{
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const Entry& _entry) { return _entry.id == _id.value && !_entry.finished; });
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& _entry) { return !_entry.finished; }));
}

void RoutineScheduler::Collect()
{
    // Never while a pass walks the vector by index, and never a frame that is executing.
    if (m_PassDepth > 0)
    {
        return;
    }
    auto keep = std::remove_if(m_Entries.begin(), m_Entries.end(), [](Entry& _entry) {
        if (_entry.finished && !_entry.running)
        {
            // Must happen before remove_if overwrites this slot, or the last handle to the frame
            // would be lost.
            _entry.handle.destroy();
            return true;
        }
        return false;
    });
    m_Entries.erase(keep, m_Entries.end());
}

}  // namespace engine
