// RepaymentEventData: where one repayment story event stands, saved inside the progress record.
#pragma once

#include <cstdint>

namespace game
{

class RepaymentEventData
{
public:
    // 0 not started, 1 owed, 2 repaid (closing due), 3 finished.
    std::int32_t EventStep = 0;
    // The play count when the debt was repaid; 0 before.
    std::int32_t EndPlayCount = 0;

    bool IsRepaymentEvent() const { return EventStep >= 0 && EventStep <= 2; }
    bool IsRepaymentEventStart() const { return EventStep == 0; }
    bool IsRepaymetEventRepaying() const { return EventStep == 1; }
    bool IsRepaymetEventRepayed() const { return EventStep == 2; }
    bool IsRepaymentEventNotReaid() const { return EventStep == 0 || EventStep == 1; }
};

}  // namespace game
