// AdError: why a load or a show failed. Positive codes come from the ad network, negative ones from the
// SDK itself.
#pragma once

#include <string>

namespace sdk
{

struct AdError
{
    // The network had no advertisement for the request.
    static constexpr int NO_FILL = 204;
    static constexpr int NOT_INITIALIZED = -1;
    // Show was called without a loaded advertisement for the unit.
    static constexpr int NOT_READY = -2;
    // Show was called while another advertisement is on screen.
    static constexpr int ALREADY_SHOWING = -3;
    // The advertisement was loaded but could not be presented.
    static constexpr int DISPLAY_FAILED = -4;
    static constexpr int UNKNOWN = -5;

    int code = 0;
    std::string message;

    // The standard wording of a code, so callers that only have a code still get a readable message.
    static const char* DefaultMessage(int _code)
    {
        switch (_code)
        {
            case NO_FILL:
                return "No fill";
            case NOT_INITIALIZED:
                return "SDK not initialised";
            case NOT_READY:
                return "Ad not ready";
            case ALREADY_SHOWING:
                return "Another ad is showing";
            case DISPLAY_FAILED:
                return "Ad failed to display";
            default:
                return "Unknown error";
        }
    }

    static AdError FromCode(int _code) { return AdError{_code, DefaultMessage(_code)}; }
};

}  // namespace sdk
