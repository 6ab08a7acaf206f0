// RepaymentUI: the repayment story's event screen. For now a stand-in that keeps the counter
// working: it marks the story as running and lets the partner order like any customer, so the play
// goes on; the chat script, the payments and the partner leaving come with the story screen itself.
#pragma once

#include <cstdint>

#include "engine/core/single_instance.h"

namespace game
{

class RepaymentUI : public engine::SingleInstance<RepaymentUI>
{
public:
    enum class EVENT_TYPE : std::int32_t
    {
        NONE = 0,
        START_100 = 1,
        CLEARED_100 = 2,
        SATART_1000 = 3,
        CLEARED_1000 = 4,
    };

    bool IsProcessing() const { return m_IsProcessing; }
    // The event most recently started, NONE before the first.
    EVENT_TYPE LastEvent() const { return m_LastEvent; }

    void Show(EVENT_TYPE _type);
    void EndRepaymentEvent() { m_IsProcessing = false; }

private:
    bool m_IsProcessing = false;
    EVENT_TYPE m_LastEvent = EVENT_TYPE::NONE;
};

}  // namespace game
