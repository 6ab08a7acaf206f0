// Saved data: defaults of a fresh install, the text forms, the UUID and the alternating flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"
#include "game/progress/save_data_manager.h"
#include "game/services/vibration_manager.h"

namespace
{

using game::SaveDataManager;

// Drives the saved-data singleton through its getters and setters and compares the results with
// the raw texts in the store beneath it. The fixture installs a new in-memory store for each test
// and keeps a handle on it, so a test can plant a text behind the manager's back or see exactly
// what was written. Installing has to come before the first use of the instance, and both
// singletons touched here are destroyed afterwards so that no state reaches the next test. The
// tests without the fixture install an on-disk store to imitate two launches, or none at all.
struct SaveDataFixture : ::testing::Test
{
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    // Initialised by a call that reads the store, so the store must stay declared above it:
    // members are initialised in declaration order.
    SaveDataManager& data = Install();

    SaveDataManager& Install()
    {
        SaveDataManager::Install(store);
        return SaveDataManager::Instance();
    }
    // The vibration service goes too, because setting the vibration flag changes its state and a
    // later test would inherit that.
    void TearDown() override
    {
        SaveDataManager::DestroyInstance();
        game::VibrationManager::DestroyInstance();
    }
};

TEST_F(SaveDataFixture, FreshInstallReadsDefaultsAndWritesNothing)
{
    // False on a fresh install and true once AppFirstStarted has run, so the flag tells that a
    // first start was recorded, not that this is one.
    EXPECT_FALSE(data.IsFirstStartUp());
    EXPECT_TRUE(data.BgmFlag());
    EXPECT_TRUE(data.SeFlag());
    EXPECT_TRUE(data.VibrationFlag());
    EXPECT_FALSE(data.IsAdRemove());
    EXPECT_EQ(data.SuspendTime(), "");
    EXPECT_EQ(data.TableData(), "");
    EXPECT_EQ(data.AcquiredData(), "");
    EXPECT_FALSE(SaveDataManager::IsCreateMode());
    EXPECT_TRUE(SaveDataManager::IsShowObjectInspecter());
    // Getters with a default must not store it. The UUID and the interstitial flag are left out
    // above because reading them does write.
    for (const char* key :
         {SaveDataManager::KEY_UUID, SaveDataManager::KEY_FIRST_STARTED, SaveDataManager::KEY_SE_FLAG,
          SaveDataManager::KEY_BGM_FLAG, SaveDataManager::KEY_VIBRATION_FLAG, SaveDataManager::KEY_AD_FLAG,
          SaveDataManager::KEY_SUSPEND_TIME, SaveDataManager::KEY_TABLE_DATA,
          SaveDataManager::KEY_IS_SHOW_INTERSTITIAL_AD, SaveDataManager::KEY_ACQUIRED_DATA})
    {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
}

TEST_F(SaveDataFixture, FlagsAreWrittenAsCapitalisedWordsAndReadInAnyCase)
{
    data.SetBgmFlag(false);
    EXPECT_EQ(store->GetString(SaveDataManager::KEY_BGM_FLAG, ""), "False");
    data.AppFirstStarted();
    EXPECT_EQ(store->GetString(SaveDataManager::KEY_FIRST_STARTED, ""), "True");
    EXPECT_TRUE(data.IsFirstStartUp());
    data.EnableAdRemove();
    EXPECT_TRUE(data.IsAdRemove());

    struct Case
    {
        const char* stored;
        bool read;
    };
    // The sound flag defaults to true, so a text that is neither word reads true.
    const Case cases[] = {{"TRUE", true},   {"false", false}, {"  False\n", false}, {"\ttrue ", true},
                          {"FaLsE", false}, {"yes", true},    {"", true},           {"0", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Written past the manager, so the next read proves that the flag comes from the store and
        // not from a cached value.
        store->SetString(SaveDataManager::KEY_SE_FLAG, c.stored);
        EXPECT_EQ(data.SeFlag(), c.read);
    }
}

// The getter has a side effect: it returns the current value and stores the opposite. From false,
// three calls return false, true, false and leave "True" stored for the fourth, so an extra call
// anywhere shifts the rhythm.
TEST_F(SaveDataFixture, InterstitialFlagAlternatesFromFalse)
{
    EXPECT_FALSE(data.IsShowInterstitialAd());
    EXPECT_TRUE(data.IsShowInterstitialAd());
    EXPECT_FALSE(data.IsShowInterstitialAd());
    EXPECT_EQ(store->GetString(SaveDataManager::KEY_IS_SHOW_INTERSTITIAL_AD, ""), "True");
}

TEST_F(SaveDataFixture, UuidIsCreatedOnceAndBlankOnesAreReplaced)
{
    const std::string first = data.UUID();
    // The usual text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(store->GetString(SaveDataManager::KEY_UUID, ""), first);
    EXPECT_EQ(data.UUID(), first);

    // A text of blanks counts as no identifier, so a new one is made, while the odd text further
    // down is kept because it is not blank.
    store->SetString(SaveDataManager::KEY_UUID, "   ");
    const std::string replaced = data.UUID();
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_NE(replaced, first);

    store->SetString(SaveDataManager::KEY_UUID, "not-a-uuid");
    EXPECT_EQ(data.UUID(), "not-a-uuid") << "a stored identifier is returned as it is";
}

// The setter does two things, storing the word and switching the running service, and both are
// checked so that the change needs no restart.
TEST_F(SaveDataFixture, VibrationFlagSwitchesTheVibrationServiceAtOnce)
{
    data.SetVibrationFlag(false);
    EXPECT_FALSE(game::VibrationManager::Instance().IsEnable);
    EXPECT_EQ(store->GetString(SaveDataManager::KEY_VIBRATION_FLAG, ""), "False");
    data.SetVibrationFlag(true);
    EXPECT_TRUE(game::VibrationManager::Instance().IsEnable);
}

TEST_F(SaveDataFixture, EveryUnusableTextIsKeptUnderItsOwnCopyUpToTheBound)
{
    const std::string key = SaveDataManager::KEY_TABLE_DATA;
    engine::ScopedLogCapture capture;
    std::vector<std::string> copies;
    // Counts from 1 so that the text "bad n" belongs to the nth copy, which the checks after the
    // loop depend on.
    for (int i = 1; i <= SaveDataManager::CORRUPT_COPY_NUM_MAX; ++i)
    {
        // The result is the key under which the copy was stored, or nothing when no copy could be
        // kept.
        const std::optional<std::string> kept = data.KeepCorruptText(key, "bad " + std::to_string(i));
        ASSERT_TRUE(kept.has_value());
        copies.push_back(*kept);
        // The same text again needs no second copy.
        EXPECT_EQ(data.KeepCorruptText(key, "bad " + std::to_string(i)), kept);
    }
    // The first copy has no number and the second is number 2, so the last suffix equals the
    // number of copies.
    EXPECT_EQ(copies.front(), key + ".corrupt");
    EXPECT_EQ(copies[1], key + ".corrupt.2");
    EXPECT_EQ(copies.back(), key + ".corrupt." + std::to_string(SaveDataManager::CORRUPT_COPY_NUM_MAX));
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());

    // Past the bound the earlier copies stay as they are, and the line says this one is not kept.
    EXPECT_EQ(data.KeepCorruptText(key, "one too many"), std::nullopt);
    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        EXPECT_EQ(store->GetString(copies[i], ""), "bad " + std::to_string(i + 1));
    }
    // The refused text must not have slipped in under the next number either.
    EXPECT_FALSE(
        store->HasKey(key + ".corrupt." + std::to_string(SaveDataManager::CORRUPT_COPY_NUM_MAX + 1)));
    const auto errors = capture->Lines(engine::LogLevel::ERROR);
    // The one line comes from the refused text; the copies that were kept logged no error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("already holds " + std::to_string(SaveDataManager::CORRUPT_COPY_NUM_MAX)),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("not kept"), std::string::npos) << errors[0];

    // Each key counts its own copies.
    EXPECT_EQ(data.KeepCorruptText(SaveDataManager::KEY_ACQUIRED_DATA, "bad"),
              std::string(SaveDataManager::KEY_ACQUIRED_DATA) + ".corrupt");
}

TEST(SaveData, UuidSurvivesARelaunch)
{
    const auto directory = std::filesystem::path(::testing::TempDir()) / "macaron-save-relaunch";
    // A folder left by an earlier run would still hold its UUID and table text.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::string first;
    {
        // The inner block is the first launch. Destroying the instance before the folder is opened
        // again makes the second launch read from disk instead of from memory.
        SaveDataManager::Install(engine::SqlitePreferenceStore::Open(directory));
        first = SaveDataManager::Instance().UUID();
        SaveDataManager::Instance().SetTableData("{\"m_NowRecipeIndex\":3}");
        SaveDataManager::DestroyInstance();
    }
    SaveDataManager::Install(engine::SqlitePreferenceStore::Open(directory));
    EXPECT_EQ(SaveDataManager::Instance().UUID(), first);
    EXPECT_EQ(SaveDataManager::Instance().TableData(), "{\"m_NowRecipeIndex\":3}");
    SaveDataManager::DestroyInstance();
}

TEST(SaveData, UseBeforeInstallKeepsWorkingInMemoryAndSaysSo)
{
    // Drops whatever an earlier test installed, since the fallback appears when no store is there.
    SaveDataManager::DestroyInstance();
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(SaveDataManager::Instance().IsShowInterstitialAd());
    EXPECT_TRUE(capture->ContainsPrefix("SaveDataManager: no preference store was installed"));
    // The fallback instance must go as well, or it would stay in place for the next test.
    SaveDataManager::DestroyInstance();
}

}  // namespace
