// TriggerPairSet: a sorted merge of the previous step's pairs with the current step's.
#include "engine/physics/trigger_pair_set.h"

#include <algorithm>
#include <utility>

namespace engine
{

namespace
{

// Keeps the overlapping pairs in one vector sorted by pair, so a step's findings can be merged
// into it in a single pass and one pair can be found by binary search. Pairs join only through
// Update, which also reports the ended ones. CollectUnannounced then lists the newcomers, and
// Announce turns each one's flag on once. That flag is what later earns the pair an exit from
// Update or RemoveCollider.
auto FindIn(auto& _entries, const TriggerPair& _pair)
{
    const auto found =
        std::lower_bound(_entries.begin(), _entries.end(), _pair,
                         [](const auto& _entry, const TriggerPair& _key) { return _entry.pair < _key; });
    return found != _entries.end() && found->pair == _pair ? found : _entries.end();
}

}  // namespace

TriggerPair TriggerPairSet::Of(std::uint64_t _a, std::uint64_t _b)
{
    return _a < _b ? TriggerPair{_a, _b} : TriggerPair{_b, _a};
}

void TriggerPairSet::Reserve(std::size_t _pairs)
{
    m_Pairs.reserve(_pairs);
    m_Merged.reserve(_pairs);
}

void TriggerPairSet::Update(std::vector<TriggerPair>& _found, std::vector<TriggerPair>& _exited)
{
    // Ordering the two numbers has to come before the sort: only then do (5,2) and (2,5) become
    // equal neighbours that std::unique can fold into one.
    for (TriggerPair& pair : _found)
    {
        pair = Of(pair.first, pair.second);
    }
    _found.erase(std::remove_if(_found.begin(), _found.end(),
                                [](const TriggerPair& _pair) { return _pair.first == _pair.second; }),
                 _found.end());
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());

    m_Merged.clear();
    std::size_t was = 0;
    std::size_t now = 0;
    while (was < m_Pairs.size() || now < _found.size())
    {
        // Both lists are sorted, so the smaller head is absent from the other list. With
        // {1,2},{1,5} stored and {1,5},{2,3} found, {1,2} ends, {1,5} keeps its flag and {2,3}
        // joins unannounced.
        if (now == _found.size() || (was < m_Pairs.size() && m_Pairs[was].pair < _found[now]))
        {
            const Entry& ended = m_Pairs[was++];
            // A pair that ends before its enter was delivered disappears silently.
            if (ended.announced)
            {
                _exited.push_back(ended.pair);
            }
        }
        else if (was == m_Pairs.size() || _found[now] < m_Pairs[was].pair)
        {
            m_Merged.push_back(Entry{_found[now++], false});
        }
        else
        {
            m_Merged.push_back(Entry{_found[now++], m_Pairs[was++].announced});
        }
    }
    // Swapping keeps the capacity of both vectors for the next step.
    m_Pairs.swap(m_Merged);
}

void TriggerPairSet::CollectUnannounced(std::vector<TriggerPair>& _entered) const
{
    for (const Entry& entry : m_Pairs)
    {
        if (!entry.announced)
        {
            _entered.push_back(entry.pair);
        }
    }
}

bool TriggerPairSet::Announce(const TriggerPair& _pair)
{
    const auto found = FindIn(m_Pairs, _pair);
    if (found == m_Pairs.end() || found->announced)
    {
        return false;
    }
    found->announced = true;
    return true;
}

void TriggerPairSet::RemoveCollider(std::uint64_t _collider, std::vector<TriggerPair>& _exited)
{
    auto involves = [&](const Entry& _entry)
    { return _entry.pair.first == _collider || _entry.pair.second == _collider; };
    for (const Entry& entry : m_Pairs)
    {
        if (involves(entry) && entry.announced)
        {
            _exited.push_back(entry.pair);
        }
    }
    // std::remove_if keeps the survivors in order, so the vector stays sorted for FindIn.
    m_Pairs.erase(std::remove_if(m_Pairs.begin(), m_Pairs.end(), involves), m_Pairs.end());
}

bool TriggerPairSet::Contains(const TriggerPair& _pair) const
{
    return FindIn(m_Pairs, _pair) != m_Pairs.end();
}

}  // namespace engine
