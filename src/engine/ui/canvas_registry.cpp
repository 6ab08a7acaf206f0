// CanvasRegistry: keeping the canvas list sorted without allocating on the per-frame path.
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine
{

// Hands out a world's canvases sorted for drawing. Registering, unregistering or marking the order
// dirty only sets a flag; the next request for the list sorts the entries in place and rebuilds
// the pointer list from them, and further requests return that list untouched until the flag is
// set again.
CanvasRegistry& CanvasRegistry::For(World& _world)
{
    if (auto* registry = _world.GetSystem<CanvasRegistry>())
    {
        return *registry;
    }
    return _world.AddSystem<CanvasRegistry>();
}

const std::vector<Canvas*>& CanvasRegistry::CanvasesInDrawOrder()
{
    if (m_OrderDirty)
    {
        // Insertion sort: the list is short, nearly sorted, and std::stable_sort may allocate.
        for (std::size_t i = 1; i < m_Entries.size(); ++i)
        {
            const Entry moving = m_Entries[i];
            std::size_t j = i;
            auto before = [](const Entry& _a, const Entry& _b)
            {
                return _a.canvas->SortOrder() != _b.canvas->SortOrder()
                           ? _a.canvas->SortOrder() < _b.canvas->SortOrder()
                           : _a.sequence < _b.sequence;
            };
            // Each entry moves left past those that belong after it: sort orders 2, 0, 1 become 0,
            // 2, 1 and then 0, 1, 2.
            while (j > 0 && before(moving, m_Entries[j - 1]))
            {
                m_Entries[j] = m_Entries[j - 1];
                --j;
            }
            m_Entries[j] = moving;
        }
        m_Ordered.clear();
        for (const Entry& entry : m_Entries)
        {
            m_Ordered.push_back(entry.canvas);
        }
        m_OrderDirty = false;
    }
    return m_Ordered;
}

void CanvasRegistry::Register(Canvas& _canvas)
{
    // Sequence numbers only grow, so equal sort orders keep registration order however often the
    // entries are rearranged.
    m_Entries.push_back(Entry{&_canvas, m_NextSequence++});
    m_OrderDirty = true;
}

void CanvasRegistry::Unregister(Canvas& _canvas)
{
    std::erase_if(m_Entries, [&](const Entry& _entry) { return _entry.canvas == &_canvas; });
    m_OrderDirty = true;
}

}  // namespace engine
