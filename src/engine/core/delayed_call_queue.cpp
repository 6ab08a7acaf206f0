// Delayed call queue.
#include "engine/core/delayed_call_queue.h"

#include <algorithm>

#include "engine/core/time_state.h"

namespace engine
{

// Holds calls in one vector and runs the due ones by index in a sorted pass. Finished and
// cancelled entries are only marked done and stay in place until the end of RunDue, so the indices
// gathered for a pass hold while its calls add or cancel others.
DelayedCallQueue::DelayedCallQueue()
{
    m_Calls.reserve(64);
    m_DueCalls.reserve(64);
}

void DelayedCallQueue::Add(const Behaviour& _owner, std::function<void()> _call, double _now, float _seconds)
{
    DelayedCall call;
    call.owner = &_owner;
    // At time 10, a wait of 1.5 is due at 11.5 and a wait of -2 at 10.
    call.due = _now + std::max(0.0, static_cast<double>(_seconds));
    call.sequence = m_NextSequence++;
    call.call = std::move(_call);
    m_Calls.push_back(std::move(call));
}

void DelayedCallQueue::Cancel(const Behaviour& _owner)
{
    for (DelayedCall& call : m_Calls)
    {
        if (call.owner == &_owner)
        {
            // Marked, not erased, since a running call may cancel others and erasing would shift
            // the indices in m_DueCalls.
            call.done = true;
        }
    }
}

bool DelayedCallQueue::Has(const Behaviour& _owner) const
{
    return std::any_of(m_Calls.begin(), m_Calls.end(),
                       [&](const DelayedCall& _call) { return _call.owner == &_owner && !_call.done; });
}

std::size_t DelayedCallQueue::PendingCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Calls.begin(), m_Calls.end(), [](const DelayedCall& _call) { return !_call.done; }));
}

void DelayedCallQueue::RunDue(double _now)
{
    if (m_Calls.empty())
    {
        return;
    }
    const std::uint64_t limit = m_NextSequence;
    m_DueCalls.clear();
    for (std::size_t i = 0; i < m_Calls.size(); ++i)
    {
        const DelayedCall& call = m_Calls[i];
        // The tolerance lets a call run in the frame that misses its due time only by rounding.
        if (!call.done && call.sequence < limit && call.due <= _now + TIME_TOLERANCE)
        {
            m_DueCalls.push_back(i);
        }
    }
    std::sort(m_DueCalls.begin(), m_DueCalls.end(),
              [&](std::size_t _a, std::size_t _b)
              {
                  const DelayedCall& a = m_Calls[_a];
                  const DelayedCall& b = m_Calls[_b];
                  // Calls due at 2.0, 1.5 and 2.0 with sequences 3, 4 and 5 run as 4, 3, 5. The
                  // sequence is needed because std::sort does not keep ties in order.
                  return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
              });
    for (std::size_t index : m_DueCalls)
    {
        // By index each time: a call may add calls and move the vector.
        DelayedCall& call = m_Calls[index];
        if (call.done)
        {
            continue;  // cancelled by an earlier call of this pass
        }
        call.done = true;
        // Moved out before running, since an Add from inside may reallocate m_Calls and destroy
        // the function in mid-call; the reference must not be used after run().
        std::function<void()> run = std::move(call.call);
        run();
    }
    m_Calls.erase(
        std::remove_if(m_Calls.begin(), m_Calls.end(), [](const DelayedCall& _call) { return _call.done; }),
        m_Calls.end());
}

}  // namespace engine
