// Event<Args...>: a multicast list of listeners, such as a button's click or a field's value change.
//
// Authored listeners (wired by the code that builds a screen) run first, then run-time listeners, each
// in the order they were added. RemoveAllListeners drops only the run-time ones, so code that resets
// its own listeners does not unwire the screen; Clear drops both.
//
// Changing the list during Invoke is safe: a listener removed before its turn does not run, and a
// listener added during Invoke first runs on the next Invoke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine
{

using ListenerId = std::uint64_t;

template <class... Args>
class Event
{
public:
    using Listener = std::function<void(Args...)>;
    // Never handed out, so it can stand for "no listener".
    static constexpr ListenerId NO_LISTENER = 0;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener _listener) { return Add(std::move(_listener), false); }
    ListenerId AddAuthoredListener(Listener _listener) { return Add(std::move(_listener), true); }

    // False when no such listener is (still) in the list.
    bool RemoveListener(ListenerId _id)
    {
        for (Entry& entry : m_Entries)
        {
            if (entry.id == _id && !entry.removed)
            {
                Drop(entry);
                return true;
            }
        }
        for (std::size_t i = 0; i < m_Pending.size(); ++i)
        {
            if (m_Pending[i].id == _id)
            {
                m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Run-time listeners only; authored ones stay.
    void RemoveAllListeners() { RemoveWhere(false); }
    // Every listener, authored ones too.
    void Clear()
    {
        RemoveWhere(false);
        RemoveWhere(true);
    }

    int ListenerCount() const
    {
        int count = static_cast<int>(m_Pending.size());
        for (const Entry& entry : m_Entries)
        {
            count += entry.removed ? 0 : 1;
        }
        return count;
    }

    void Invoke(Args... _args)
    {
        InvokeScope scope(*this);
        // Additions wait in m_Pending while any Invoke runs, so the entries cannot move under a call.
        const std::size_t count = m_Entries.size();
        for (int pass = 0; pass < 2; ++pass)
        {
            const bool authored = pass == 0;
            for (std::size_t i = 0; i < count; ++i)
            {
                if (m_Entries[i].authored == authored && !m_Entries[i].removed)
                {
                    m_Entries[i].call(_args...);
                }
            }
        }
    }

private:
    struct Entry
    {
        ListenerId id = NO_LISTENER;
        Listener call;
        bool authored = false;
        bool removed = false;
    };

    class InvokeScope
    {
    public:
        explicit InvokeScope(Event& _event) : m_Event(_event) { ++m_Event.m_InvokeDepth; }
        ~InvokeScope()
        {
            if (--m_Event.m_InvokeDepth == 0)
            {
                m_Event.Settle();
            }
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;

    private:
        Event& m_Event;
    };

    ListenerId Add(Listener _listener, bool _authored)
    {
        if (!_listener)
        {
            return NO_LISTENER;
        }
        Entry entry;
        entry.id = m_NextId++;
        entry.call = std::move(_listener);
        entry.authored = _authored;
        const ListenerId id = entry.id;
        (m_InvokeDepth > 0 ? m_Pending : m_Entries).push_back(std::move(entry));
        return id;
    }

    void Drop(Entry& _entry)
    {
        _entry.removed = true;
        m_HasRemoved = true;
        if (m_InvokeDepth == 0)
        {
            Settle();
        }
    }

    void RemoveWhere(bool _authored)
    {
        for (Entry& entry : m_Entries)
        {
            if (entry.authored == _authored && !entry.removed)
            {
                entry.removed = true;
                m_HasRemoved = true;
            }
        }
        std::erase_if(m_Pending, [_authored](const Entry& _entry) { return _entry.authored == _authored; });
        if (m_InvokeDepth == 0)
        {
            Settle();
        }
    }

    // Outside any Invoke: drop removed entries and take in the ones added meanwhile.
    void Settle()
    {
        if (m_HasRemoved)
        {
            std::erase_if(m_Entries, [](const Entry& _entry) { return _entry.removed; });
            m_HasRemoved = false;
        }
        for (Entry& entry : m_Pending)
        {
            m_Entries.push_back(std::move(entry));
        }
        m_Pending.clear();
    }

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Pending;
    ListenerId m_NextId = 1;
    int m_InvokeDepth = 0;
    bool m_HasRemoved = false;
};

}  // namespace engine
