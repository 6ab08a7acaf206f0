#include "game/screens/fps_checker.h"

#include <limits>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game
{

void FPSChecker::Awake()
{
    m_Text = GetSceneObject().GetComponent<engine::Text>();
    GetWorld().SetTargetFrameRate(TARGET_FRAME_RATE);
}

void FPSChecker::Start()
{
    GetSceneObject().SetActive(false);
}

void FPSChecker::Update()
{
    const float now = Time().fixedTime;
    if (now - m_FpsTimer >= WINDOW_SECONDS)
    {
        float sum = 0.0f;
        for (float sample : m_FpsList)
        {
            sum += sample;
        }
        // A window without samples (it closed on the first active frame) has the average of nothing:
        // not a number, said outright rather than left to a division by zero.
        const float average = m_FpsList.empty() ? std::numeric_limits<float>::quiet_NaN()
                                                : sum / static_cast<float>(m_FpsList.size());
        if (m_Text)
        {
            m_Text->SetText(TEXT_PREFIX + engine::NumberText::Shortest(average));
        }
        // Keeps the storage for the next window.
        m_FpsList.clear();
        m_FpsTimer = now;
        return;
    }
    m_FpsList.push_back(1.0f / Time().deltaTime);
}

}  // namespace game
