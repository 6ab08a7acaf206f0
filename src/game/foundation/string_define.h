// Text constants: scene names and the privacy-policy address.
#pragma once

#include <string>

namespace game
{

class StringDefine
{
public:
    static constexpr const char* SCENE_NAME_LOGO = "00_Logo";
    static constexpr const char* SCENE_NAME_MAIN = "01_Main";

    // The privacy-policy page comes from the settings; this default holds until they are read.
    static constexpr const char* DEFAULT_PRIVACYPOLICY_URL = "https://macaron-shop.example/privacy-policy";
    static const std::string& PRIVACYPOLICY_URL();
    static void SetPrivacyPolicyUrl(std::string _url);
};

}  // namespace game
