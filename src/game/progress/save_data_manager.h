// SaveDataManager: every value that must survive between launches, read from and written to the
// preference store on every access (nothing is cached), under fixed keys, as text.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/platform/preference_store.h"

namespace game
{

class SaveDataManager
{
public:
    static constexpr const char* KEY_UUID = "Key_Uuid";
    static constexpr const char* KEY_FIRST_STARTED = "Key_FirstStarted";
    static constexpr const char* KEY_SE_FLAG = "Key_SeFlag";
    static constexpr const char* KEY_BGM_FLAG = "Key_BgmFlag";
    static constexpr const char* KEY_VIBRATION_FLAG = "Key_VibrationFlag";
    static constexpr const char* KEY_AD_FLAG = "Key_AdFlag";
    static constexpr const char* KEY_SUSPEND_TIME = "Key_SuspendTime";
    static constexpr const char* KEY_TABLE_DATA = "Key_TableData";
    static constexpr const char* KEY_IS_SHOW_INTERSTITIAL_AD = "Key_IsShowInterstitialAd";
    static constexpr const char* KEY_ACQUIRED_DATA = "Key_AcquiredData";
    // A stored text the game cannot use is copied under its key plus this suffix before it is
    // replaced, since the store never deletes a key. Later ones go to ".corrupt.2", ".corrupt.3", ...
    static constexpr const char* CORRUPT_KEY_SUFFIX = ".corrupt";
    // Copies kept per key; a hostile loop of damage must not grow the store without end.
    static constexpr int CORRUPT_COPY_NUM_MAX = 10;

    // The program installs its store at start-up; the first use of Instance before that gets an
    // in-memory store (with an error line), so nothing crashes, but nothing is kept either.
    static SaveDataManager& Instance();
    static void Install(std::shared_ptr<engine::PreferenceStore> _store);
    static void DestroyInstance();

    explicit SaveDataManager(std::shared_ptr<engine::PreferenceStore> _store);

    // Holds the store's writes of one change that several managers save (a play booked and the next
    // recipe chosen) and lets them reach the store together when the outermost hold ends, so a kill
    // in between leaves the store before or after the whole change. Left by an exception, it drops
    // the held writes instead.
    class WriteTogether
    {
    public:
        WriteTogether() : m_Store(Instance().m_Store), m_Exceptions(std::uncaught_exceptions())
        {
            m_Store->BeginBatch();
        }
        ~WriteTogether() noexcept(false) { m_Store->EndBatch(std::uncaught_exceptions() == m_Exceptions); }
        WriteTogether(const WriteTogether&) = delete;
        WriteTogether& operator=(const WriteTogether&) = delete;

    private:
        std::shared_ptr<engine::PreferenceStore> m_Store;
        int m_Exceptions;
    };

    std::string UUID();
    bool IsFirstStartUp() const { return ReadFlag(KEY_FIRST_STARTED, false); }
    void AppFirstStarted() { WriteFlag(KEY_FIRST_STARTED, true); }
    bool SeFlag() const { return ReadFlag(KEY_SE_FLAG, true); }
    void SetSeFlag(bool _value) { WriteFlag(KEY_SE_FLAG, _value); }
    bool BgmFlag() const { return ReadFlag(KEY_BGM_FLAG, true); }
    void SetBgmFlag(bool _value) { WriteFlag(KEY_BGM_FLAG, _value); }
    bool VibrationFlag() const { return ReadFlag(KEY_VIBRATION_FLAG, true); }
    // Also switches the vibration service at once.
    void SetVibrationFlag(bool _value);
    bool IsAdRemove() const { return ReadFlag(KEY_AD_FLAG, false); }
    void EnableAdRemove() { WriteFlag(KEY_AD_FLAG, true); }
    std::string SuspendTime() const { return m_Store->GetString(KEY_SUSPEND_TIME, ""); }
    void SetSuspendTime(std::string_view _text) { m_Store->SetString(KEY_SUSPEND_TIME, _text); }
    static constexpr bool IsCreateMode() { return false; }
    static constexpr bool IsShowObjectInspecter() { return true; }
    std::string TableData() const { return m_Store->GetString(KEY_TABLE_DATA, ""); }
    void SetTableData(std::string_view _json) { m_Store->SetString(KEY_TABLE_DATA, _json); }
    // Alternates: each read returns the stored value and stores its opposite.
    bool IsShowInterstitialAd();
    std::string AcquiredData() const { return m_Store->GetString(KEY_ACQUIRED_DATA, ""); }
    void SetAcquiredData(std::string_view _json) { m_Store->SetString(KEY_ACQUIRED_DATA, _json); }
    // Keeps _text under the first free copy key of _key and returns that key; a copy that already
    // holds the same text is returned instead of writing another. Once CORRUPT_COPY_NUM_MAX copies
    // exist they stay as they are: this text is not kept, an error line says so, and the result is
    // empty.
    std::optional<std::string> KeepCorruptText(std::string_view _key, std::string_view _text);
    // The copy key number _number (1 is _key + CORRUPT_KEY_SUFFIX).
    static std::string CorruptKey(std::string_view _key, int _number);

    // "true"/"false" in any letter case, blanks around ignored; anything else has no value.
    static std::optional<bool> ParseBool(std::string_view _text);

private:
    bool ReadFlag(const char* _key, bool _default) const;
    void WriteFlag(const char* _key, bool _value) { m_Store->SetString(_key, _value ? "True" : "False"); }

    std::shared_ptr<engine::PreferenceStore> m_Store;
    engine::Random m_Random;
};

}  // namespace game
