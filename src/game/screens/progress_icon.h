// ProgressIcon: one icon of the play counter's block of ten; lit for a play already done. Each icon
// has its own pair of pictures and its own cursor height, so the icons of a block may differ.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace game
{

class ProgressIcon : public engine::Behaviour
{
public:
    // The icon's picture, taken from its own object when the behaviour is created.
    engine::Ref<engine::Image> Image;

    // The icon's own rectangle; its anchored x is where the cursor goes.
    engine::RectTransform* GetRectTransform() const { return m_RectTransform.Get(); }

    // Entry 0: a play already done; entry 1: a play not yet done.
    void SetSpriteList(std::vector<std::shared_ptr<const engine::Sprite>> _sprites)
    {
        m_SpriteList = std::move(_sprites);
    }
    // The anchored y of the cursor when it points at this icon.
    float CursorPosY() const { return m_CursorPosY; }
    void SetCursorPosY(float _y) { m_CursorPosY = _y; }

    // Shows the done picture when _flag is true, the not-done one otherwise, at its native size.
    void Init(bool _flag);

    void Awake() override;

private:
    engine::Ref<engine::RectTransform> m_RectTransform;
    std::vector<std::shared_ptr<const engine::Sprite>> m_SpriteList;
    float m_CursorPosY = 0.0f;
};

}  // namespace game
