// The current Android bridge.
#include "engine/platform/android_bridge.h"

namespace engine
{

namespace
{
// Holds one process-wide bridge in a function-local static, created on first use. Current hands
// out shared ownership, so a bridge replaced through SetCurrent lives on while a caller holds it.
std::shared_ptr<AndroidBridge>& CurrentBridge()
{
    static std::shared_ptr<AndroidBridge> bridge = std::make_shared<DesktopAndroidBridge>();
    return bridge;
}
}  // namespace

std::shared_ptr<AndroidBridge> AndroidBridge::Current() { return CurrentBridge(); }

void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> _bridge)
{
    CurrentBridge() = _bridge != nullptr ? std::move(_bridge) : std::make_shared<DesktopAndroidBridge>();
}

}  // namespace engine
