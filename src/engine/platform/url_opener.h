// UrlOpener: asks the platform to show a web page in the system browser (the privacy-policy button).
// Only plain web addresses are ever handed on: "http://" or "https://" (the scheme in any case) with a
// host, no spaces or control characters, at most MAX_URL_LENGTH bytes. Anything else is refused with
// an error line, as is a platform that fails to open it; either way the game goes on.
//
// Nothing is opened until the program installs a real opener: by default Current() is a recorder, so
// tests and headless runs never start a browser.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class UrlOpener
{
public:
    static constexpr std::size_t MAX_URL_LENGTH = 2048;

    virtual ~UrlOpener() = default;

    // True when the address passed the rule and the platform took it; false after an error line.
    bool Open(std::string_view _url);

    // Whether the address may be opened; false with a short reason.
    static bool IsOpenable(std::string_view _url, std::string& _reason);

    static std::shared_ptr<UrlOpener> Current();
    // Null puts the default recorder back.
    static void SetCurrent(std::shared_ptr<UrlOpener> _opener);

protected:
    // Hands an address that passed the rule to the platform; false with the platform's reason.
    virtual bool Launch(const std::string& _url, std::string& _error) = 0;
};

}  // namespace engine
