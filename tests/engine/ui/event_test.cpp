// Event<Args...>: listener order, authored listeners surviving RemoveAllListeners, and changes to the list
// made by listeners while it is being invoked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event.h"

namespace
{

using Names = std::vector<std::string>;

// Checks which listeners an Event calls, in what order, and what happens when they change the list
// in the middle of a call. Listeners write their names to a local vector, so one comparison covers
// both order and count. The rules that emerge are that authored listeners go before runtime ones,
// a removal takes effect at once, and an addition waits until the running Invoke is over, nested
// calls included.
TEST(UiEvent, AuthoredListenersRunFirstAndSurviveRemoveAll)
{
    engine::Event<int> event;
    Names calls;
    // The runtime listener is added first on purpose: the authored one still runs before it, so
    // the order depends on the kind and not just on the time of adding.
    event.AddListener([&](int _value) { calls.push_back("runtime" + std::to_string(_value)); });
    event.AddAuthoredListener([&](int _value) { calls.push_back("authored" + std::to_string(_value)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (Names{"authored1", "runtime1"}));

    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(calls, (Names{"authored1", "runtime1", "authored2"}));
    // Clear goes further than RemoveAllListeners and drops the authored listener too, so Invoke(3)
    // calls nobody.
    event.Clear();
    event.Invoke(3);
    EXPECT_EQ(event.ListenerCount(), 0);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(UiEvent, RemoveByIdOnlyOnce)
{
    engine::Event<> event;
    int calls = 0;
    const engine::ListenerId id = event.AddListener([&] { ++calls; });
    // An empty callback is refused and gets the id that stands for no listener, so Invoke never
    // has an empty function to call.
    EXPECT_EQ(event.AddListener(nullptr), engine::Event<>::NO_LISTENER);
    EXPECT_TRUE(event.RemoveListener(id));
    EXPECT_FALSE(event.RemoveListener(id));
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(UiEvent, ChangesDuringInvoke)
{
    struct Case
    {
        // duringB is a plain function pointer, so the lambdas in the table can't capture anything;
        // the event, the ids and the new listener have to be passed in.
        const char* name;
        // Listener "b" runs this between "a" and "c".
        void (*duringB)(engine::Event<>& _event, engine::ListenerId _a, engine::ListenerId _b,
                        engine::ListenerId _c, std::function<void()> _newListener);
        Names firstInvoke;
        Names secondInvoke;
    };
    const Case cases[] = {
        {"removes a later listener: it does not run",
         [](engine::Event<>& _event, engine::ListenerId, engine::ListenerId, engine::ListenerId _c,
            std::function<void()>) { _event.RemoveListener(_c); },
         {"a", "b"},
         {"a", "b"}},
        {"removes itself: the rest still run",
         [](engine::Event<>& _event, engine::ListenerId, engine::ListenerId _b, engine::ListenerId,
            std::function<void()>) { _event.RemoveListener(_b); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"removes an earlier listener: gone next time",
         [](engine::Event<>& _event, engine::ListenerId _a, engine::ListenerId, engine::ListenerId,
            std::function<void()>) { _event.RemoveListener(_a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"adds a listener: it first runs next time",
         [](engine::Event<>& _event, engine::ListenerId, engine::ListenerId _b, engine::ListenerId,
            std::function<void()> _newListener)
         {
             // Listener "b" would otherwise run again in the second Invoke and add another "new".
             // With it gone, the second run is "a", "c", then "new" at the end.
             _event.RemoveListener(_b);  // add only once
             _event.AddListener(std::move(_newListener));
         },
         {"a", "b", "c"},
         {"a", "c", "new"}},
        {"adds then removes the new one at once",
         [](engine::Event<>& _event, engine::ListenerId, engine::ListenerId, engine::ListenerId,
            std::function<void()> _newListener)
         { _event.RemoveListener(_event.AddListener(std::move(_newListener))); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"removes all",
         [](engine::Event<>& _event, engine::ListenerId, engine::ListenerId, engine::ListenerId,
            std::function<void()>) { _event.RemoveAllListeners(); },
         {"a", "b"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::Event<> event;
        Names calls;
        // The ids are declared ahead of the listeners because "b" captures them by reference. It
        // is created before cId has its real value, but reads it only during Invoke, when all
        // three are set.
        engine::ListenerId a = 0;
        engine::ListenerId b = 0;
        engine::ListenerId cId = 0;
        a = event.AddListener([&] { calls.push_back("a"); });
        b = event.AddListener(
            [&]
            {
                calls.push_back("b");
                c.duringB(event, a, b, cId, [&] { calls.push_back("new"); });
            });
        cId = event.AddListener([&] { calls.push_back("c"); });

        event.Invoke();
        EXPECT_EQ(calls, c.firstInvoke);
        // Only the record is emptied. The event keeps the list that the first Invoke left behind,
        // which is what the second one tests.
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.secondInvoke);
    }
}

TEST(UiEvent, NestedInvokeSeesTheSameList)
{
    engine::Event<int> event;
    Names calls;
    event.AddListener(
        [&](int _depth)
        {
            calls.push_back("outer" + std::to_string(_depth));
            // The depth check stops the recursion: the inner call passes 1, so it neither invokes
            // again nor adds a second "late".
            if (_depth == 0)
            {
                event.AddListener([&](int) { calls.push_back("late"); });
                event.Invoke(1);
            }
        });
    event.AddListener([&](int _depth) { calls.push_back("second" + std::to_string(_depth)); });
    event.Invoke(0);
    // The inner Invoke(1) runs to its end before the outer one goes on, so "second1" comes before
    // "second0". "late" is in neither, although it was added before the inner call began.
    EXPECT_EQ(calls, (Names{"outer0", "outer1", "second1", "second0"}));
    // The new listener counts as soon as it is added, even though it hasn't run yet.
    EXPECT_EQ(event.ListenerCount(), 3);
}

}  // namespace
