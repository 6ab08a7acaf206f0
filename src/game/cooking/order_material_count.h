// OrderMaterialCount: one row of the fruit station's counter: a fruit's picture, how many of it are in
// the pot, and "/" with how many were ordered.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/foundation/fruit_type.h"

namespace game
{

class OrderMaterialCount : public engine::Behaviour
{
public:
    FRUIT_TYPE Type = FRUIT_TYPE::APRICOT;

    // Authoring: the row's picture and its two texts.
    void SetIconImage(engine::Ref<engine::Image> _image) { m_IconImage = std::move(_image); }
    void SetChooseCountText(engine::Ref<engine::Text> _text) { m_ChooseCountText = std::move(_text); }
    void SetOrderCountText(engine::Ref<engine::Text> _text) { m_OrderCountText = std::move(_text); }
    engine::Image* IconImage() const { return m_IconImage.Get(); }
    engine::Text* ChooseCountText() const { return m_ChooseCountText.Get(); }
    engine::Text* OrderCountText() const { return m_OrderCountText.Get(); }

    void Init(FRUIT_TYPE _type, std::shared_ptr<const engine::Sprite> _icon, int _orderCount);
    // Shows _count as the chosen count when the row counts _type; false when it counts another type.
    bool AddCount(FRUIT_TYPE _type, int _count);

private:
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_ChooseCountText;
    engine::Ref<engine::Text> m_OrderCountText;
};

}  // namespace game
