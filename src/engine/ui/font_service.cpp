// FontService: handing out the default font, and marking texts for layout when it changes.
#include "engine/ui/font_service.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace engine
{

namespace
{

void MarkTextsWithoutAFont(const Scene& _scene)
{
    for (const auto& object : _scene.Objects())
    {
        if (Text* text = object->GetComponent<Text>(); text != nullptr && text->Font() == nullptr)
        {
            text->SetVerticesDirty();
        }
    }
}

}  // namespace

FontService& FontService::For(World& _world)
{
    if (auto* service = _world.GetSystem<FontService>())
    {
        return *service;
    }
    return _world.AddSystem<FontService>(_world);
}

const GlyphMetrics* FontService::DefaultFontOf(const World& _world)
{
    const auto* service = _world.GetSystem<FontService>();
    return service != nullptr ? service->m_DefaultFont.get() : nullptr;
}

void FontService::SetDefaultFont(std::shared_ptr<const GlyphMetrics> _font)
{
    if (_font == m_DefaultFont)
    {
        return;
    }
    m_DefaultFont = std::move(_font);
    // Rare (start-up, tests), so a walk over every object is cheaper than tracking the texts.
    MarkTextsWithoutAFont(m_World->ActiveScene());
    MarkTextsWithoutAFont(m_World->PersistentScene());
}

}  // namespace engine
