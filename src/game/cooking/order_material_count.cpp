/*
 * Fills one row of a counter: Init sets the row's type, picture and starting texts, and AddCount
 * later rewrites the chosen number for that type alone. Missing widgets are skipped.
 */
#include "game/cooking/order_material_count.h"

#include <string>
#include <utility>

namespace game
{

void OrderMaterialCount::Init(FRUIT_TYPE _type, std::shared_ptr<const engine::Sprite> _icon, int _orderCount)
{
    Type = _type;
    if (engine::Image* icon = m_IconImage.Get())
    {
        icon->SetSprite(std::move(_icon));
    }
    if (engine::Text* order = m_OrderCountText.Get())
    {
        order->SetText("/" + std::to_string(_orderCount));
    }
    if (engine::Text* chosen = m_ChooseCountText.Get())
    {
        chosen->SetText("0");
    }
}

bool OrderMaterialCount::AddCount(FRUIT_TYPE _type, int _count)
{
    if (_type != Type)
    {
        return false;
    }
    if (engine::Text* chosen = m_ChooseCountText.Get())
    {
        // The row keeps no sum: _count replaces the old text.
        chosen->SetText(std::to_string(_count));
    }
    return true;
}

}  // namespace game
