// DemoPressCounter: the demo scene's button logic. Each press counts, the label says how many, and the
// label's panel turns from pink to green so a screenshot shows the press without reading text.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content
{

class DemoPressCounter : public engine::Behaviour
{
public:
    DemoPressCounter(engine::Ref<engine::Text> _label, engine::Ref<engine::Image> _panel);

    void Press();
    int Presses() const { return m_Presses; }

private:
    engine::Ref<engine::Text> m_Label;
    engine::Ref<engine::Image> m_Panel;
    int m_Presses = 0;
};

}  // namespace content
