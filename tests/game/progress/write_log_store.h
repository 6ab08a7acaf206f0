// An in-memory store that also keeps every text written under one key, in order: each one is a state
// the saved game could be left in if the process died right after that write.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/memory_preference_store.h"

namespace game_test
{

class WriteLogStore final : public engine::PreferenceStore
{
public:
    explicit WriteLogStore(std::string _watchedKey) : m_WatchedKey(std::move(_watchedKey)) {}

    std::string GetString(std::string_view _key, std::string_view _defaultValue) const override
    {
        return m_Values.GetString(_key, _defaultValue);
    }
    void SetString(std::string_view _key, std::string_view _value) override
    {
        if (_key == m_WatchedKey)
        {
            m_Writes.emplace_back(_value);
        }
        m_Values.SetString(_key, _value);
    }
    bool HasKey(std::string_view _key) const override { return m_Values.HasKey(_key); }

    const std::vector<std::string>& Writes() const { return m_Writes; }
    void ClearWrites() { m_Writes.clear(); }

private:
    std::string m_WatchedKey;
    engine::MemoryPreferenceStore m_Values;
    std::vector<std::string> m_Writes;
};

}  // namespace game_test
