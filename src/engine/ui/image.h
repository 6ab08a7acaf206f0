// Image: a UI picture (a sprite, or a plain quad when it has none) tinted by a colour.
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

protected:
    // One quad over the rectangle, with the sprite's texture coordinates (0..1 without a sprite).
    void PopulateMesh(VertexStream& _stream, const Rect& _rect) override;

private:
    std::shared_ptr<const Sprite> m_Sprite;
};

}  // namespace engine
