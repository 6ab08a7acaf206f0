// VibrationManager: short haptic pulses through the Android vibrator service. Created on first
// use; on API 26 and later it plays one-shot effects, before that the duration-only call.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/android_bridge.h"

namespace game
{

class VibrationManager
{
public:
    static constexpr int IOS_DEFAULT_SOUND_ID = 1520;
    static constexpr int ANDROID_DEFAULT_VIBRATION_MILLISECONDS = 20;
    // The engine's Android player class, whose static field holds the game's activity.
    static constexpr const char* PLAYER_CLASS_NAME = "com.macaronshop.engine.GamePlayer";
    static constexpr int ONE_SHOT_API_LEVEL = 26;

    bool IsEnable = true;

    // Created on first use with the platform's current bridge.
    static VibrationManager& Instance();
    // Drops the instance so the next use builds a new one (a new bridge, or a fresh test).
    static void DestroyInstance();

    explicit VibrationManager(std::shared_ptr<engine::AndroidBridge> _bridge);

    int GetAndroidSDKInt();
    void PlayAndroidVibrate(std::int64_t _milliseconds);
    void PlayOneShot() { PlayAndroidVibrate(ANDROID_DEFAULT_VIBRATION_MILLISECONDS); }
    void PlayFailedVibration() { PlayAndroidVibrate(1000); }
    void PlaySlineLineVibration() { PlayAndroidVibrate(15); }
    void PlayCutVibration() { PlayAndroidVibrate(30); }
    void PlayCaptureAnimalVibration() { PlayAndroidVibrate(50); }
    void PlayiOSVibration(int /*_soundid*/, int /*_count*/) {}
    bool IsVibrator();

private:
    std::shared_ptr<engine::AndroidBridge> m_Bridge;
    engine::JavaHandle m_PlayerClass = 0;
    engine::JavaHandle m_CurrentActivity = 0;
    engine::JavaHandle m_Vibrator = 0;
    engine::JavaHandle m_VibrationEffectClass = 0;
    std::int32_t m_DefaultAmplitude = 0;
};

}  // namespace game
