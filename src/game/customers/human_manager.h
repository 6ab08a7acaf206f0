// HumanManager: the customers at the counter.
// Until customers walk, one stands at the counter as soon as it is placed and leaves on request.
#pragma once

#include "engine/core/single_instance.h"

namespace game
{

class HumanManager : public engine::SingleInstance<HumanManager>
{
public:
    // Places the first customer at the counter.
    void SetCurrentOrderHuman() { m_IsOrderWaiting = true; }
    // The current customer exists and stands at the counter waiting for its order.
    bool IsCurrentHumanOrder() const { return m_IsOrderWaiting; }
    // The current customer leaves; the next one arrives when ArriveNextCustomer is called.
    void CurrentHumanExit(bool _isQuick)
    {
        m_IsOrderWaiting = false;
        m_LastExitWasQuick = _isQuick;
    }
    void ArriveNextCustomer() { m_IsOrderWaiting = true; }
    bool LastExitWasQuick() const { return m_LastExitWasQuick; }

private:
    bool m_IsOrderWaiting = false;
    bool m_LastExitWasQuick = false;
};

}  // namespace game
