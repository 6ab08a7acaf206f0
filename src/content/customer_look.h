// CustomerLook: what sets one customer model apart from the others: its colours, its hat, its size and
// build, and whether it is one of the repayment story's partners.
#pragma once

#include "engine/math/color.h"

namespace content
{

enum class HAT_STYLE
{
    NONE = 0,
    TOP_HAT = 1,
    BERET = 2,
    CAP = 3,
    STRAW_HAT = 4,
    BOBBLE_HAT = 5,
    HAIR_BOW = 6,
    BOWLER = 7,
    CROWN = 8,
};

struct CustomerLook
{
    const char* name = "";
    engine::Color skin;
    engine::Color coat;
    engine::Color trousers;
    HAT_STYLE hat = HAT_STYLE::NONE;
    engine::Color hatColor;
    // Hat band, pompom, ribbon or tie.
    engine::Color accent;
    // Uniform scale of the whole figure (1 is about 4 units tall with its hat).
    float size = 1.0f;
    // Width of the torso relative to the standard build.
    float girth = 1.0f;
    bool isRepaymentEventHuman = false;
};

}  // namespace content
