// What every preference store promises the game: the default for absent keys, overwrites, and texts
// that come back byte for byte. Run against the in-memory store and the SQLite store alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"
#include "store_temp_directory.h"

namespace
{

using namespace std::string_literals;

struct StoreKind
{
    std::string name;
    std::function<std::unique_ptr<engine::PreferenceStore>(const std::filesystem::path&)> open;
};

// Names the store in test listings; gtest's own printer would dump the object's bytes, pointers included.
void PrintTo(const StoreKind& _kind, std::ostream* _os)
{
    *_os << _kind.name;
}

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind>
{
protected:
    void SetUp() override { store = GetParam().open(directory.Path()); }

    enginetest::StoreTempDirectory directory;
    std::unique_ptr<engine::PreferenceStore> store;
};

TEST_P(PreferenceStoreContract, AbsentKeysGiveTheDefaultAndWritesReplaceEarlierValues)
{
    EXPECT_FALSE(store->HasKey("Key_Uuid"));
    EXPECT_EQ(store->GetString("Key_Uuid", "no-uuid"), "no-uuid");

    store->SetString("Key_Uuid", "6f1c2a9e-3b7d-4e21-9a5f-0c8d7e6b5a41");
    store->SetString("Key_Tutorial", "False");
    store->SetString("Key_Tutorial", "True");
    store->SetString("Key_Empty", "");

    EXPECT_TRUE(store->HasKey("Key_Uuid"));
    EXPECT_EQ(store->GetString("Key_Uuid", "no-uuid"), "6f1c2a9e-3b7d-4e21-9a5f-0c8d7e6b5a41");
    EXPECT_EQ(store->GetString("Key_Tutorial", "False"), "True");
    // An empty text is a saved value, not an absent key.
    EXPECT_TRUE(store->HasKey("Key_Empty"));
    EXPECT_EQ(store->GetString("Key_Empty", "default"), "");
    // Keys match exactly: case and trailing spaces make other keys.
    EXPECT_EQ(store->GetString("key_uuid", "absent"), "absent");
    EXPECT_EQ(store->GetString("Key_Uuid ", "absent"), "absent");
}

TEST_P(PreferenceStoreContract, AwkwardTextsRoundTripUnchanged)
{
    struct Case
    {
        const char* label;
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"SQL in the key", "'; DROP TABLE prefs; --", "True"},
        {"SQL in the value", "Key_TableData", "x'); DELETE FROM prefs; --"},
        {"quotes and a JSON record", "Key_AcquiredData", R"({"ids":[1,2,3],"name":"it's \"fine\""})"},
        {"a NUL inside key and value", "Key_Uuid\0shadow"s, "before\0after"s},
        {"the key before the NUL", "Key_Uuid", "plain"},
        {"UTF-8", "Key_\xE5\x90\x8D\xE5\x89\x8D", "\xF0\x9F\x8D\xB0 \xC3\xA9"},
        {"the empty key", "", "empty-key value"},
        {"a large record", "Key_Large", std::string(256 * 1024, 'r') + "end"},
    };
    for (const Case& c : cases)
    {
        store->SetString(c.key, c.value);
    }
    // Read back only after every write, so a write that clobbers another key shows up.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetString(c.key, "absent"), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(
        StoreKind{"Memory",
                  [](const std::filesystem::path&) -> std::unique_ptr<engine::PreferenceStore>
                  { return std::make_unique<engine::MemoryPreferenceStore>(); }},
        StoreKind{"Sqlite",
                  [](const std::filesystem::path& _directory) -> std::unique_ptr<engine::PreferenceStore>
                  { return engine::SqlitePreferenceStore::Open(_directory); }}),
    [](const ::testing::TestParamInfo<StoreKind>& _info) { return _info.param.name; });

}  // namespace
