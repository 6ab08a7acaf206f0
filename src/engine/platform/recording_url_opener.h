// RecordingUrlOpener: an opener that opens nothing and remembers every address it was handed, for
// headless runs and tests. It can be told to fail, like a desktop without a browser.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/url_opener.h"

namespace engine
{

class RecordingUrlOpener : public UrlOpener
{
public:
    // The addresses that passed the rule, oldest first (failed ones included).
    const std::vector<std::string>& Opened() const { return m_Opened; }
    void Clear() { m_Opened.clear(); }

    // A non-empty reason makes every later launch fail with it; empty makes them succeed again.
    void SetFailure(std::string _reason) { m_Failure = std::move(_reason); }

protected:
    bool Launch(const std::string& _url, std::string& _error) override;

private:
    std::vector<std::string> m_Opened;
    std::string m_Failure;
};

}  // namespace engine
