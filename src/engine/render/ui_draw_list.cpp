// UiDrawList: walking the canvases and merging runs of graphics by texture.
#include "engine/render/ui_draw_list.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine
{

void UiDrawList::Build(World& _world, const std::shared_ptr<const GlyphMetrics>& _defaultFont)
{
    m_Vertices.clear();
    m_Batches.clear();
    CanvasRegistry* registry = _world.GetSystem<CanvasRegistry>();
    if (registry == nullptr)
    {
        return;
    }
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
                std::string_view textureKey;
                if (auto* text = dynamic_cast<Text*>(&_graphic))
                {
                    if (text->Font() == nullptr && _defaultFont != nullptr)
                    {
                        text->SetFont(_defaultFont);
                    }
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
                const auto first = static_cast<int>(m_Vertices.size());
                for (const UiVertex& source : mesh.Vertices())
                {
                    const Vector2 screen =
                        _placement.LocalToScreen(Vector2(source.position.x, source.position.y));
                    Color32 color = source.color;
                    color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * alpha));
                    m_Vertices.push_back({screen.x, screen.y, source.uv0.x, source.uv0.y, color});
                }
                if (!m_Batches.empty() && m_Batches.back().textureKey == textureKey)
                {
                    m_Batches.back().vertexCount += mesh.VertexCount();
                }
                else
                {
                    m_Batches.push_back({textureKey, first, mesh.VertexCount()});
                }
            });
    }
}

}  // namespace engine
