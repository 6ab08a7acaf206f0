// In-memory preference store.
#include "engine/platform/memory_preference_store.h"

namespace engine
{

// Holds every preference as text in one ordered map that lasts as long as the object. Reads return
// copies, and a missing key yields the caller's default without storing it.
std::string MemoryPreferenceStore::GetString(std::string_view _key, std::string_view _defaultValue) const
{
    const auto found = m_Values.find(_key);
    return found != m_Values.end() ? found->second : std::string(_defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view _key, std::string_view _value)
{
    const auto found = m_Values.find(_key);
    if (found != m_Values.end())
    {
        // Assigning in place avoids building a second key string.
        found->second.assign(_value);
        return;
    }
    m_Values.emplace(std::string(_key), std::string(_value));
}

bool MemoryPreferenceStore::HasKey(std::string_view _key) const
{
    return m_Values.find(_key) != m_Values.end();
}

}  // namespace engine
