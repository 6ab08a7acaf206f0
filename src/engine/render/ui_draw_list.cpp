// UiDrawList: walking the canvases and merging runs of graphics by texture.
#include "engine/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine
{

namespace
{

// How many batches back a graphic looks for one of its texture: enough for labels over their panels,
// and it keeps building linear in the number of graphics.
constexpr int MOST_BATCHES_PASSED = 8;

}  // namespace

// Runs in two passes: the canvases are walked once, staging each graphic's vertices in drawing
// order and choosing its batch; then, with the batch sizes known, the vertices are copied into
// m_Vertices so that each batch is one unbroken range.
void UiDrawList::Build(World& _world)
{
    m_Vertices.clear();
    m_Batches.clear();
    m_Staged.clear();
    m_Placed.clear();
    m_Boxes.clear();
    CanvasRegistry* registry = _world.GetSystem<CanvasRegistry>();
    if (registry == nullptr)
    {
        return;
    }
    // The comparisons are strict: boxes that only share an edge, such as x 0 to 10 and x 10 to 20,
    // do not overlap, so close neighbours do not block a merge.
    const auto overlaps = [](const Box& _a, const Box& _b)
    { return _a.xMin < _b.xMax && _b.xMin < _a.xMax && _a.yMin < _b.yMax && _b.yMin < _a.yMax; };
    for (const Canvas* canvas : registry->CanvasesInDrawOrder())
    {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
        {
            continue;
        }
        canvas->ForEachGraphic(
            [&](Graphic& _graphic, const RectTransform::Placement& _placement,
                const PanelGroup::State& _groups)
            {
                const float alpha = Mathf::Clamp01(_groups.alpha);
                if (alpha <= 0.0f)
                {
                    return;
                }
                // Stays empty for an Image with no sprite and for graphics of other kinds, which
                // puts them in untextured batches.
                std::string_view textureKey;
                if (const auto* text = dynamic_cast<const Text*>(&_graphic))
                {
                    textureKey = text->Metrics().TextureKey();
                }
                else if (const auto* image = dynamic_cast<const Image*>(&_graphic))
                {
                    if (image->GetSprite() != nullptr)
                    {
                        textureKey = image->GetSprite()->textureKey;
                    }
                }
                const VertexStream& mesh = _graphic.Mesh();
                if (mesh.Empty())
                {
                    return;
                }
                Placed placed{0, static_cast<int>(m_Staged.size()), mesh.VertexCount()};
                // A texture may have see-through pixels of its own, so only untextured graphics
                // can count as opaque.
                bool opaque = textureKey.empty();
                bool seen = false;
                // Starts inside out, so the first vertex sets all four sides.
                Box box{1e30f, 1e30f, -1e30f, -1e30f};
                for (const UiVertex& source : mesh.Vertices())
                {
                    const Vector2 screen =
                        _placement.LocalToScreen(Vector2(source.position.x, source.position.y));
                    Color32 color = source.color;
                    // Rounded, not cut off: 255 at group alpha 0.5 is 127.5 and becomes 128.
                    color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * alpha));
                    opaque = opaque && color.a == 255;
                    seen = seen || color.a > 0;
                    box = {Mathf::Min(box.xMin, screen.x), Mathf::Min(box.yMin, screen.y),
                           Mathf::Max(box.xMax, screen.x), Mathf::Max(box.yMax, screen.y)};
                    m_Staged.push_back({screen.x, screen.y, source.uv0.x, source.uv0.y, color});
                }
                // Every vertex transparent (a full-screen blocker that only catches presses, say): drawing
                // it would blend the whole area for nothing.
                if (!seen)
                {
                    // Takes back the vertices just staged, since the final layout relies on
                    // m_Staged holding only placed graphics.
                    m_Staged.resize(static_cast<std::size_t>(placed.firstVertex));
                    return;
                }

                // The last batch of this texture, unless a later one overlaps this graphic.
                int joined = -1;
                const int last = static_cast<int>(m_Batches.size()) - 1;
                // Looks from the newest batch back, at up to nine of them: with last at 20,
                // indices 20 to 12. The texture is compared before the overlap, because a graphic
                // may join a batch it overlaps: it is laid out after that batch's earlier
                // graphics. It may not pass a batch it overlaps, as it would then be drawn beneath
                // it.
                for (int index = last; index >= 0 && index >= last - MOST_BATCHES_PASSED; --index)
                {
                    if (m_Batches[static_cast<std::size_t>(index)].textureKey == textureKey)
                    {
                        joined = index;
                        break;
                    }
                    if (overlaps(m_Boxes[static_cast<std::size_t>(index)], box))
                    {
                        break;
                    }
                }
                if (joined < 0)
                {
                    m_Batches.push_back({textureKey, 0, 0, opaque});
                    m_Boxes.push_back(box);
                    joined = last + 1;
                }
                Batch& batch = m_Batches[static_cast<std::size_t>(joined)];
                Box& covered = m_Boxes[static_cast<std::size_t>(joined)];
                batch.vertexCount += placed.vertexCount;
                batch.opaque = batch.opaque && opaque;
                // The box also covers the gaps between its graphics, so the overlap test may cost
                // an extra batch but never breaks the drawing order.
                covered = {Mathf::Min(covered.xMin, box.xMin), Mathf::Min(covered.yMin, box.yMin),
                           Mathf::Max(covered.xMax, box.xMax), Mathf::Max(covered.yMax, box.yMax)};
                placed.batch = joined;
                m_Placed.push_back(placed);
            });
    }

    // Lay the vertices out batch by batch, each batch's graphics in drawing order.
    int first = 0;
    for (Batch& batch : m_Batches)
    {
        // A running total: counts of 6, 12 and 6 give starts of 0, 6 and 18.
        batch.firstVertex = first;
        first += batch.vertexCount;
    }
    m_Vertices.resize(m_Staged.size());
    m_Filled.assign(m_Batches.size(), 0);
    for (const Placed& placed : m_Placed)
    {
        const auto batch = static_cast<std::size_t>(placed.batch);
        // m_Placed is in drawing order, so appending at the batch's fill mark keeps that order
        // inside the batch.
        const int to = m_Batches[batch].firstVertex + m_Filled[batch];
        std::copy_n(m_Staged.begin() + placed.firstVertex, placed.vertexCount, m_Vertices.begin() + to);
        m_Filled[batch] += placed.vertexCount;
    }
}

}  // namespace engine
