// RepaymentUI stand-in: the story is noted and the partner's order screen opens at once.
#include "game/progress/repayment_ui.h"

#include <string>

#include "engine/core/log.h"
#include "game/cooking/order_ui.h"

namespace game
{

void RepaymentUI::Show(EVENT_TYPE _type)
{
    if (_type == EVENT_TYPE::NONE)
    {
        return;
    }
    m_IsProcessing = true;
    m_LastEvent = _type;
    engine::Log::Debug("RepaymentUI: story " + std::to_string(static_cast<int>(_type)) +
                       " is not told yet; the partner orders");
    if (OrderUI::Instance != nullptr)
    {
        OrderUI::Instance->Show();
    }
}

}  // namespace game
