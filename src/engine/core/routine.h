// Routines: C++20 coroutines that run on a behaviour and wait for frames or game time.
//
//   Routine Blink(Ref<Image> _image) { while (true) { ...; co_await Seconds(0.5f); } }
//   StartRoutine(Blink(image));
//
// A routine is a plain function or member function returning Routine. Don't write one as a
// capturing lambda: the captures live in the lambda object, which is gone after the call.
// Parameters taken by value live in the coroutine frame and are safe.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{

enum class RoutineWaitKind
{
    NEXT_FRAME,
    SECONDS,
    UNTIL,
};

struct RoutineWait
{
    RoutineWaitKind kind = RoutineWaitKind::NEXT_FRAME;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Suspended until StartRoutine runs the first step, so the scheduler owns it from the start.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& _other) noexcept : m_Handle(std::exchange(_other.m_Handle, {})) {}
    Routine& operator=(Routine&& _other) noexcept
    {
        if (this != &_other)
        {
            Destroy();
            m_Handle = std::exchange(_other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle _handle) : m_Handle(_handle) {}
    void Destroy()
    {
        if (m_Handle)
        {
            m_Handle.destroy();
            m_Handle = {};
        }
    }

    Handle m_Handle;
};

// Resume after the next frame's Updates.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _handle) const noexcept
    {
        _handle.promise().wait = RoutineWait{RoutineWaitKind::NEXT_FRAME, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed (at the earliest the next frame).
struct Seconds
{
    explicit Seconds(double _seconds) : seconds(_seconds) {}
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _handle) const
    {
        _handle.promise().wait = RoutineWait{RoutineWaitKind::SECONDS, seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Resume in the first frame (after this one) in which the condition holds.
struct WaitUntil
{
    explicit WaitUntil(std::function<bool()> _condition) : condition(std::move(_condition)) {}
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _handle) { _handle.promise().wait = RoutineWait{RoutineWaitKind::UNTIL, 0.0, condition}; }
    void await_resume() const noexcept {}
};

// Identifies a started routine so it can be stopped; 0 is "no routine".
struct RoutineId
{
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
