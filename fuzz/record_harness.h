// What the two saved-record targets share: a world to hold the manager, a fresh in-memory store per
// input, and a count of the error lines the loader writes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "game/progress/save_data_manager.h"

namespace fuzz
{

class ErrorCount : public engine::LogSink
{
public:
    void Write(engine::LogLevel _level, std::string_view) override
    {
        if (_level == engine::LogLevel::ERROR)
        {
            ++Count;
        }
    }

    int Count = 0;
};

// An in-memory store that can be emptied, so one SaveDataManager serves every input: installing a
// new one per input would seed a fresh random engine each time and slow the run to a crawl.
class ResettableStore final : public engine::PreferenceStore
{
public:
    std::string GetString(std::string_view _key, std::string_view _defaultValue) const override
    {
        const auto found = m_Values.find(_key);
        return found == m_Values.end() ? std::string(_defaultValue) : found->second;
    }
    void SetString(std::string_view _key, std::string_view _value) override
    {
        m_Values.insert_or_assign(std::string(_key), std::string(_value));
    }
    bool HasKey(std::string_view _key) const override { return m_Values.find(_key) != m_Values.end(); }
    void Clear() { m_Values.clear(); }

private:
    std::map<std::string, std::string, std::less<>> m_Values;
};

struct RecordHarness
{
    engine::World world;
    std::shared_ptr<ErrorCount> errors = std::make_shared<ErrorCount>();
    std::shared_ptr<ResettableStore> store = std::make_shared<ResettableStore>();

    RecordHarness()
    {
        engine::Log::SetDebugEnabled(false);
        engine::Log::AddSink(errors);
        game::SaveDataManager::Install(store);
    }

    // A store holding only _text under _key, as a player's store holds a damaged record.
    void Store(const char* _key, std::string_view _text)
    {
        store->Clear();
        store->SetString(_key, _text);
        errors->Count = 0;
    }

    std::string Stored(const std::string& _key) const { return store->GetString(_key, ""); }
    bool Has(const std::string& _key) const { return store->HasKey(_key); }
};

}  // namespace fuzz
