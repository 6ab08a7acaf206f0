// CanvasRegistry: the world's canvases in drawing order, for the pointer event system and the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"

namespace engine
{

class Canvas;
class World;

class CanvasRegistry : public WorldSystem
{
public:
    static CanvasRegistry& For(World& _world);

    // Bottom to top: ascending sort order, equal orders in the order the canvases were created.
    // Includes disabled and nested canvases; callers skip what they do not draw.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    int CanvasCount() const { return static_cast<int>(m_Entries.size()); }

    // A canvas's sort order changed.
    void MarkOrderDirty() { m_OrderDirty = true; }

private:
    friend class Canvas;

    struct Entry
    {
        Canvas* canvas = nullptr;
        std::uint64_t sequence = 0;
    };

    void Register(Canvas& _canvas);
    void Unregister(Canvas& _canvas);

    std::vector<Entry> m_Entries;
    std::vector<Canvas*> m_Ordered;
    std::uint64_t m_NextSequence = 0;
    bool m_OrderDirty = false;
};

}  // namespace engine
