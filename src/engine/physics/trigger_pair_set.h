// TriggerPairSet: the trigger pairs that overlap, and which of them began or ended since the last step.
//
// Plain bookkeeping with no physics in it. A pair is named by its two colliders' creation numbers,
// earlier first, and every list this gives out is in that order (by the earlier collider, then by the
// later one), so trigger hooks run in the same order on every run. A pair is "announced" once its
// enter has been delivered; only announced pairs have an exit to deliver.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

struct TriggerPair
{
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    auto operator<=>(const TriggerPair&) const = default;
};

class TriggerPairSet
{
public:
    // The pair of two colliders given in either order.
    static TriggerPair Of(std::uint64_t _a, std::uint64_t _b);

    void Reserve(std::size_t _pairs);

    // Takes the overlaps one step found (any order, repeats allowed; _found is sorted in place and
    // pairs of a collider with itself are dropped). Announced pairs that were not found again are
    // appended to _exited; pairs found for the first time join unannounced.
    void Update(std::vector<TriggerPair>& _found, std::vector<TriggerPair>& _exited);

    // Appends the pairs whose enter is still due.
    void CollectUnannounced(std::vector<TriggerPair>& _entered) const;
    // Marks the pair's enter as delivered; false when the pair is gone or already announced.
    bool Announce(const TriggerPair& _pair);

    // Drops every pair the collider is in (it stopped taking part); the announced ones are appended to
    // _exited.
    void RemoveCollider(std::uint64_t _collider, std::vector<TriggerPair>& _exited);

    bool Contains(const TriggerPair& _pair) const;
    std::size_t Count() const { return m_Pairs.size(); }

private:
    struct Entry
    {
        TriggerPair pair;
        bool announced = false;
    };

    std::vector<Entry> m_Pairs;   // sorted by pair
    std::vector<Entry> m_Merged;  // scratch for Update, kept for its capacity
};

}  // namespace engine
