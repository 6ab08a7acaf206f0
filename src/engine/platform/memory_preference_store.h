// A preference store that lives only in memory, for tests and tools that must not touch the disk.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"

namespace engine
{

class MemoryPreferenceStore final : public PreferenceStore
{
public:
    MemoryPreferenceStore() = default;

    std::string GetString(std::string_view _key, std::string_view _defaultValue) const override;
    void SetString(std::string_view _key, std::string_view _value) override;
    bool HasKey(std::string_view _key) const override;

private:
    // std::less<> lets string_view keys look up without building a std::string.
    std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace engine
