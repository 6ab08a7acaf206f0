// RecordingUrlOpener: keeps the address, opens nothing.
#include "engine/platform/recording_url_opener.h"

namespace engine
{

bool RecordingUrlOpener::Launch(const std::string& _url, std::string& _error)
{
    m_Opened.push_back(_url);
    if (!m_Failure.empty())
    {
        _error = m_Failure;
        return false;
    }
    return true;
}

}  // namespace engine
