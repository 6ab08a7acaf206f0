// AdFormat: the kinds of full-screen advertisement the mediation SDK serves.
#pragma once

namespace sdk
{

enum class AdFormat
{
    INTERSTITIAL,
    REWARDED,
};

// "INTERSTITIAL" or "REWARDED".
constexpr const char* AdFormatName(AdFormat _format)
{
    return _format == AdFormat::INTERSTITIAL ? "INTERSTITIAL" : "REWARDED";
}

}  // namespace sdk
