// The privacy-policy address setting.
#include "game/foundation/string_define.h"

namespace game
{

namespace
{
// Keeps the address in one function-local static, built from the default on first use, which the
// getter and the setter share.
std::string& PrivacyPolicyUrl()
{
    static std::string url = StringDefine::DEFAULT_PRIVACYPOLICY_URL;
    return url;
}
}  // namespace

const std::string& StringDefine::PRIVACYPOLICY_URL() { return PrivacyPolicyUrl(); }

void StringDefine::SetPrivacyPolicyUrl(std::string _url) { PrivacyPolicyUrl() = std::move(_url); }

}  // namespace game
