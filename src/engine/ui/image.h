// Image: a UI picture (a sprite, or a plain quad when it has none) tinted by a colour.
//
// Sliced, the picture is drawn as nine quads: its border (the sprite's, in pixels, times the slice
// scale, in canvas units) keeps its size at the corners and edges and only the middle stretches, so a
// rounded panel keeps round corners at any size. A rectangle smaller than the borders shrinks them in
// proportion. Without a sprite, or with no border, a sliced image is the one simple quad.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine
{

class Image : public Graphic
{
public:
    // GetColor() / SetColor(const Color&) come from Graphic.

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> _sprite);
    // Sizes the element to the sprite's pixels (as its size delta); no sprite leaves it as it is.
    void SetNativeSize();

    bool IsSliced() const { return m_Sliced; }
    void SetSliced(bool _sliced);
    float SliceScale() const { return m_SliceScale; }
    // Canvas units per sprite pixel of the border; at least 0.
    void SetSliceScale(float _scale);

protected:
    // One quad over the rectangle, with the sprite's texture coordinates (0..1 without a sprite).
    void PopulateMesh(VertexStream& _stream, const Rect& _rect) override;

private:
    void PopulateSliced(VertexStream& _stream, const Rect& _rect, const Rect& _uv);

    std::shared_ptr<const Sprite> m_Sprite;
    bool m_Sliced = false;
    float m_SliceScale = 1.0f;
};

}  // namespace engine
