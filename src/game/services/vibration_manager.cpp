// VibrationManager over the Android bridge.
#include "game/services/vibration_manager.h"

#include "engine/core/log.h"

namespace game
{

namespace
{
// Plays timed pulses by calling Java objects through a bridge, using handles that the constructor
// looks up once and keeps. Instance and DestroyInstance fill and empty the static slot below,
// which owns the shared object. PlayAndroidVibrate picks the Java call by the device's API level,
// and the named pulses differ just in the duration they pass to it.
std::unique_ptr<VibrationManager>& InstanceSlot()
{
    static std::unique_ptr<VibrationManager> instance;
    return instance;
}
}  // namespace

VibrationManager& VibrationManager::Instance()
{
    std::unique_ptr<VibrationManager>& slot = InstanceSlot();
    if (slot == nullptr)
    {
        slot = std::make_unique<VibrationManager>(engine::AndroidBridge::Current());
    }
    return *slot;
}

// References obtained from Instance dangle after this, so callers should ask again and not keep
// one.
void VibrationManager::DestroyInstance() { InstanceSlot().reset(); }

VibrationManager::VibrationManager(std::shared_ptr<engine::AndroidBridge> _bridge) : m_Bridge(std::move(_bridge))
{
    IsEnable = true;
    m_PlayerClass = m_Bridge->OpenClass(PLAYER_CLASS_NAME);
    m_CurrentActivity = m_Bridge->GetStaticObject(m_PlayerClass, "currentActivity");
    m_Vibrator =
        m_Bridge->CallObject(m_CurrentActivity, "getSystemService", {engine::JavaArg::String("vibrator")});
    // A zero handle is kept as the mark for "no service"; the methods below test it before calling
    // through it.
    if (m_Vibrator == 0)
    {
        engine::Log::Debug("VibrationManager: this device has no vibrator service; pulses are not played");
    }
    // VibrationEffect does not exist below API 26, so its handle stays 0 there. PlayAndroidVibrate
    // has to use the same threshold.
    if (GetAndroidSDKInt() < ONE_SHOT_API_LEVEL)
    {
        return;
    }
    m_VibrationEffectClass = m_Bridge->OpenClass("android.os.VibrationEffect");
    m_DefaultAmplitude = m_Bridge->GetStaticInt(m_VibrationEffectClass, "DEFAULT_AMPLITUDE");
}

int VibrationManager::GetAndroidSDKInt()
{
    const engine::JavaHandle version = m_Bridge->OpenClass("android.os.Build$VERSION");
    const int level = m_Bridge->GetStaticInt(version, "SDK_INT");
    // The class is opened on each call, so it is released each time to keep handles from piling
    // up.
    m_Bridge->ReleaseClass(version);
    return level;
}

void VibrationManager::PlayAndroidVibrate(std::int64_t _milliseconds)
{
    // Without a vibrator service there is nothing to call; on a device that has one, failures of
    // the service itself are not caught here.
    if (!IsEnable || m_Vibrator == 0)
    {
        return;
    }
    if (GetAndroidSDKInt() >= ONE_SHOT_API_LEVEL)
    {
        // For a 30 ms pulse, level 26 builds createOneShot(30, default amplitude) and plays that;
        // level 25 calls vibrate(30) below.
        const engine::JavaHandle effect =
            m_Bridge->CallStaticObject(m_VibrationEffectClass, "createOneShot",
                                       {engine::JavaArg::Long(_milliseconds), engine::JavaArg::Int(m_DefaultAmplitude)});
        m_Bridge->CallVoid(m_Vibrator, "vibrate", {engine::JavaArg::Object(effect)});
        return;
    }
    m_Bridge->CallVoid(m_Vibrator, "vibrate", {engine::JavaArg::Long(_milliseconds)});
}

bool VibrationManager::IsVibrator()
{
    if (m_Vibrator == 0)
    {
        return false;
    }
    // IsEnable plays no part here: this reports the hardware, not the setting.
    return m_Bridge->CallBool(m_Vibrator, "hasVibrator", {});
}

}  // namespace game
