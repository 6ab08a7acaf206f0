// SaveDataManager.
#include "game/progress/save_data_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/memory_preference_store.h"
#include "game/services/vibration_manager.h"

namespace game
{

namespace
{
// Keeps the game's persistent values as text in a preference store reached through one
// process-wide manager. Install puts the manager into a shared slot and DestroyInstance empties
// it; Instance fills an empty slot with a memory-only manager. Installing or destroying ends the
// previous manager, so a reference from Instance must not be held across either call. Flags are
// written as "True" or "False" and read back through a tolerant parser.
std::unique_ptr<SaveDataManager>& InstanceSlot()
{
    static std::unique_ptr<SaveDataManager> instance;
    return instance;
}

// Empty text counts as blank too, since all_of holds for an empty range; UUID relies on this to
// treat a missing key like a whitespace-only one.
bool IsBlank(std::string_view _text)
{
    return std::all_of(_text.begin(), _text.end(), [](unsigned char _c) { return std::isspace(_c) != 0; });
}
}  // namespace

SaveDataManager& SaveDataManager::Instance()
{
    std::unique_ptr<SaveDataManager>& slot = InstanceSlot();
    if (slot == nullptr)
    {
        engine::Log::Error(
            "SaveDataManager: no preference store was installed; progress is kept in memory only");
        // The fallback stays in the slot, so the error is logged once rather than on each call. A
        // later Install replaces it and carries none of its values over.
        slot = std::make_unique<SaveDataManager>(std::make_shared<engine::MemoryPreferenceStore>());
    }
    return *slot;
}

void SaveDataManager::Install(std::shared_ptr<engine::PreferenceStore> _store)
{
    InstanceSlot() = std::make_unique<SaveDataManager>(std::move(_store));
}

void SaveDataManager::DestroyInstance()
{
    InstanceSlot().reset();
}

SaveDataManager::SaveDataManager(std::shared_ptr<engine::PreferenceStore> _store) : m_Store(std::move(_store))
{
}

// The new id is stored before it is returned, so later calls give the same one. Stored text with
// any visible character is returned untrimmed.
std::string SaveDataManager::UUID()
{
    std::string stored = m_Store->GetString(KEY_UUID, "");
    if (!IsBlank(stored))
    {
        return stored;
    }
    std::string created = m_Random.Uuid();
    m_Store->SetString(KEY_UUID, created);
    return created;
}

void SaveDataManager::SetVibrationFlag(bool _value)
{
    WriteFlag(KEY_VIBRATION_FLAG, _value);
    // The service has its own flag, which the stored text alone does not change.
    VibrationManager::Instance().IsEnable = _value;
}

bool SaveDataManager::IsShowInterstitialAd()
{
    // The default text is lower case "false", as first installs have always stored it.
    const bool show = ParseBool(m_Store->GetString(KEY_IS_SHOW_INTERSTITIAL_AD, "false")).value_or(false);
    // On a fresh store the first call returns false and stores "True", the second returns true and
    // stores "False". Call it once per decision, because even a mere look flips the value.
    WriteFlag(KEY_IS_SHOW_INTERSTITIAL_AD, !show);
    return show;
}

std::optional<std::string> SaveDataManager::KeepCorruptText(std::string_view _key, std::string_view _text)
{
    std::optional<std::string> free;
    for (int number = 1; number <= CORRUPT_COPY_NUM_MAX; ++number)
    {
        std::string key = CorruptKey(_key, number);
        // An empty copy holds nothing worth keeping, so it is free to take.
        const std::string kept = m_Store->GetString(key, "");
        // The scan goes on after a free key is found, so a match further along wins: with copy 1
        // empty and copy 3 equal to _text, copy 3's key is returned and nothing is written.
        if (kept == _text)
        {
            return key;
        }
        if (kept.empty() && !free)
        {
            free = std::move(key);
        }
    }
    if (!free)
    {
        engine::Log::Error("SaveDataManager: \"" + CorruptKey(_key, 1) + "\" .. \"" +
                           CorruptKey(_key, CORRUPT_COPY_NUM_MAX) + "\" already holds " +
                           std::to_string(CORRUPT_COPY_NUM_MAX) +
                           " unusable texts, kept as they are; this one (" + std::to_string(_text.size()) +
                           " bytes) is not kept");
        return std::nullopt;
    }
    m_Store->SetString(*free, _text);
    return free;
}

std::string SaveDataManager::CorruptKey(std::string_view _key, int _number)
{
    std::string key = std::string(_key) + CORRUPT_KEY_SUFFIX;
    return _number <= 1 ? key : key + "." + std::to_string(_number);
}

std::optional<bool> SaveDataManager::ParseBool(std::string_view _text)
{
    while (!_text.empty() && std::isspace(static_cast<unsigned char>(_text.front())) != 0)
    {
        _text.remove_prefix(1);
    }
    while (!_text.empty() && std::isspace(static_cast<unsigned char>(_text.back())) != 0)
    {
        _text.remove_suffix(1);
    }
    // Only _text is lowered, so _word must be given in lower case. The size test comes first
    // because std::equal reads as many characters from _word as _text has.
    auto equalsIgnoringCase = [&](std::string_view _word)
    {
        return _text.size() == _word.size() &&
               std::equal(_text.begin(), _text.end(), _word.begin(),
                          [](char _a, char _b)
                          { return std::tolower(static_cast<unsigned char>(_a)) == _b; });
    };
    if (equalsIgnoringCase("true"))
    {
        return true;
    }
    if (equalsIgnoringCase("false"))
    {
        return false;
    }
    return std::nullopt;
}

bool SaveDataManager::ReadFlag(const char* _key, bool _default) const
{
    // A text that is neither word reads as the key's default rather than as a guess.
    return ParseBool(m_Store->GetString(_key, _default ? "True" : "False")).value_or(_default);
}

}  // namespace game
