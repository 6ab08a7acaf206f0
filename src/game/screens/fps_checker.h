// FPSChecker: shows the measured frame rate, averaged over one-second windows. It asks for 60 frames per
// second when created and switches its own object off before its first frame, so in normal play it only
// sets the frame-rate target; activate its object to see the rate.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game
{

class FPSChecker : public engine::Behaviour
{
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* TEXT_PREFIX = "FPS:";
    // Length of one averaging window, in fixed-step time.
    static constexpr float WINDOW_SECONDS = 1.0f;

    // The label taken from its own object.
    engine::Text* GetText() const { return m_Text.Get(); }
    // The samples of the window being collected.
    const std::vector<float>& FpsList() const { return m_FpsList; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> m_Text;
    std::vector<float> m_FpsList;
    float m_FpsTimer = 0.0f;
};

}  // namespace game
