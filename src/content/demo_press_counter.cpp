// The demo button's count and colour change.
#include "content/demo_press_counter.h"

#include <string>
#include <utility>

#include "content/demo_scene.h"
#include "engine/core/log.h"

namespace content
{

DemoPressCounter::DemoPressCounter(engine::Ref<engine::Text> _label, engine::Ref<engine::Image> _panel)
    : m_Label(std::move(_label)), m_Panel(std::move(_panel))
{
}

// Counts first, so the first press reads "Button pressed 1". Label and panel are tested
// separately: if one is gone the other still changes, and the press is counted and logged either
// way.
void DemoPressCounter::Press()
{
    ++m_Presses;
    const std::string text = "Button pressed " + std::to_string(m_Presses);
    if (m_Label)
    {
        m_Label->SetText(text);
    }
    if (m_Panel)
    {
        m_Panel->SetColor(DemoScene::LABEL_PANEL_PRESSED_COLOR);
    }
    engine::Log::Debug("demo: " + text);
}

}  // namespace content
