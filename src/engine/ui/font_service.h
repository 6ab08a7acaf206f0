// FontService: the world's default font, which every Text without a font of its own lays out and draws
// with. It belongs to the UI rather than to a renderer, so a text measures the same headless as in a
// window, and drawing never has to change a text. Without one (or with a null font) texts use
// FallbackGlyphMetrics.
#pragma once

#include <memory>

#include "engine/core/world_system.h"
#include "engine/ui/glyph_metrics.h"

namespace engine
{

class World;

class FontService : public WorldSystem
{
public:
    explicit FontService(World& _world) : m_World(&_world) {}

    static FontService& For(World& _world);
    // The world's default font, or null when it has none (no FontService, or none set).
    static const GlyphMetrics* DefaultFontOf(const World& _world);

    const std::shared_ptr<const GlyphMetrics>& DefaultFont() const { return m_DefaultFont; }
    // Texts already laid out with the old font are laid out again with the new one.
    void SetDefaultFont(std::shared_ptr<const GlyphMetrics> _font);

private:
    World* m_World;
    std::shared_ptr<const GlyphMetrics> m_DefaultFont;
};

}  // namespace engine
