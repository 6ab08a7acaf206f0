// Behaviour: enabling, routines, delayed calls and named operations.
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine
{

// Passes routines and delayed calls on to the world's shared services, with this behaviour as
// their owner, and keeps the named operations in a list of its own. The two meet in the named
// Invoke, which queues a call that looks the operation up again when it falls due.
void Behaviour::SetEnabled(bool _enabled)
{
    if (m_Enabled == _enabled)
    {
        return;
    }
    m_Enabled = _enabled;
    GetWorld().RefreshBehaviour(*this);
}

RoutineId Behaviour::StartRoutine(Routine _routine)
{
    // The teardown test also refuses a routine started from OnDisable or OnDestroy; the caller
    // gets the same message and a default id.
    if (!GetSceneObject().ActiveInHierarchy() || IsTearingDown())
    {
        // Routines stop with their object; starting one on an inactive object would never resume.
        Log::Error("Cannot start a routine on " + GetSceneObject().Name() + ": the object is inactive");
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(_routine), Time());
}

void Behaviour::StopRoutine(RoutineId _id) { GetWorld().Routines().Stop(_id); }

void Behaviour::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

bool Behaviour::IsRoutineRunning(RoutineId _id) const { return GetWorld().Routines().IsRunning(_id); }

void Behaviour::Invoke(std::function<void()> _call, float _seconds)
{
    // The double clock keeps short waits exact in long sessions: near 100000 s a float can only
    // step by about 0.008 s.
    GetWorld().DelayedCalls().Add(*this, std::move(_call), Time().timeAsDouble, _seconds);
}

bool Behaviour::Invoke(std::string_view _operation, float _seconds)
{
    if (!HasOperation(_operation))
    {
        Log::Error("Invoke: " + GetSceneObject().Name() + " offers no operation named " + std::string(_operation));
        return false;
    }
    // The name is copied because the caller's view may be gone by then. An operation registered
    // anew during the wait runs in its newer form. Capturing this relies on the call being
    // cancelled when the behaviour is destroyed.
    Invoke([this, name = std::string(_operation)] { CallOperation(name); }, _seconds);
    return true;
}

void Behaviour::CancelInvoke() { GetWorld().DelayedCalls().Cancel(*this); }

bool Behaviour::IsInvoking() const { return GetWorld().DelayedCalls().Has(*this); }

// A name already held gets the new function in place, so names stay unique and lookups can stop at
// the first match.
void Behaviour::RegisterOperation(std::string _name, std::function<void()> _operation)
{
    for (Operation& operation : m_Operations)
    {
        if (operation.name == _name)
        {
            operation.call = std::move(_operation);
            return;
        }
    }
    m_Operations.push_back(Operation{std::move(_name), std::move(_operation)});
}

bool Behaviour::HasOperation(std::string_view _name) const
{
    for (const Operation& operation : m_Operations)
    {
        if (operation.name == _name)
        {
            return true;
        }
    }
    return false;
}

bool Behaviour::CallOperation(std::string_view _name)
{
    for (const Operation& operation : m_Operations)
    {
        if (operation.name == _name)
        {
            // A copy: the operation may re-register itself while it runs.
            const std::function<void()> call = operation.call;
            call();
            // Leaves the loop at once: the operation may have registered others, which can move
            // m_Operations and invalidate the iteration.
            return true;
        }
    }
    return false;
}

const TimeState& Behaviour::Time() const { return GetWorld().Time(); }

}  // namespace engine
