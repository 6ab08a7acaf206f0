// AcquiredData: the saved progress record (play count, sales, the two repayment events), kept as
// compact JSON with its keys in declaration order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/repayment_event_data.h"

namespace game
{

class AcquiredData
{
public:
    std::int32_t PlayCount = 0;
    std::int32_t SalesAmount = 0;
    RepaymentEventData Repayment100;
    RepaymentEventData Repayment1000;
    // Step of the earlier single-event form of the record; -1 in every record written now.
    std::int32_t RepaymentEventStep = -1;

    std::string ToJson() const;

    // Reads a stored record. A missing key leaves the field at zero (earlier forms lack the event
    // records). A field that is not a usable value is set to its nearest sound value and described
    // in _problems; text that is not a JSON object gives a fresh record and one problem.
    static AcquiredData FromJson(std::string_view _json, std::vector<std::string>& _problems);
};

}  // namespace game
