// Settings layers: defaults < assets/settings.json < data-dir settings.json < command line; bad fields
// named with their file; and the ad SDK key kept out of every message and dump.
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log_sinks.h"
#include "store_temp_directory.h"

namespace
{

namespace fs = std::filesystem;
using engine::Settings;
using engine::SettingsError;
using enginetest::StoreTempDirectory;
using enginetest::WriteFile;

// A valid-looking key: 86 characters from the allowed set.
const std::string SDK_KEY =
    "Qm7vX2kP9tRw4LzN8cHb3YsJ6dFg1UaE5oTi0WqZQyKx_VnBpMh7GeCr2SjD4fLu9AwXk3PzQt6NvRm8HbYc1T";

class SettingsFiles : public ::testing::Test
{
protected:
    fs::path AssetsFile() const { return root.Path() / "assets" / "settings.json"; }
    fs::path DataDir() const { return root.Path() / "data"; }
    fs::path DataFile() const { return DataDir() / "settings.json"; }

    void SetUp() override
    {
        fs::create_directories(AssetsFile().parent_path());
        fs::create_directories(DataDir());
    }

    // Writes the layers given (an empty text leaves that file out) and loads them.
    Settings Load(const std::string& _assets, const std::string& _dataDir,
                  const std::vector<std::string>& _overrides)
    {
        if (!_assets.empty())
        {
            WriteFile(AssetsFile(), _assets);
        }
        if (!_dataDir.empty())
        {
            WriteFile(DataFile(), _dataDir);
        }
        return Settings::Load(AssetsFile(), DataDir(), _overrides);
    }

    // The SettingsError message of loading these layers; a failure when loading succeeds.
    std::string ErrorLoading(const std::string& _assets, const std::string& _dataDir,
                             const std::vector<std::string>& _overrides)
    {
        try
        {
            Load(_assets, _dataDir, _overrides);
        }
        catch (const SettingsError& _error)
        {
            return _error.what();
        }
        ADD_FAILURE() << "expected a SettingsError";
        return {};
    }

    StoreTempDirectory root;
};

TEST_F(SettingsFiles, LaterLayersOverrideEarlierOnesFieldByField)
{
    const Settings settings = Load(
        R"({"privacyPolicyUrl": "https://assets.example/privacy", "startupTimeoutSeconds": 10,
            "ads": {"fillRate": 0.25, "videoSeconds": 8}, "analytics": {"enabled": false}})",
        R"({"startupTimeoutSeconds": 20.5, "adRewardedUnitId": "00000000deadbeef", "ads": {"videoSeconds": 9}})",
        {"ads.videoSeconds=12.5", "analytics.sessionTimeoutMinutes=45", "ads.failDisplay=true",
         "ads.consentState=REQUIRED"});

    EXPECT_EQ(settings.privacyPolicyUrl, "https://assets.example/privacy");  // assets only
    EXPECT_EQ(settings.startupTimeoutSeconds, 20.5);                         // data dir over assets
    EXPECT_EQ(settings.adRewardedUnitId, "00000000deadbeef");
    EXPECT_EQ(settings.ads.fillRate, 0.25);      // a nested object in a later layer keeps earlier siblings
    EXPECT_EQ(settings.ads.videoSeconds, 12.5);  // command line over both files
    EXPECT_FALSE(settings.analytics.enabled);
    EXPECT_EQ(settings.analytics.sessionTimeoutMinutes, 45.0);
    EXPECT_TRUE(settings.ads.failDisplay);
    EXPECT_EQ(settings.ads.consentState, "REQUIRED");
    // Fields no layer names keep their built-in defaults.
    EXPECT_EQ(settings.adSdkKey, "");
    EXPECT_EQ(settings.adInterstitialUnitId, "0000000000000001");
    EXPECT_EQ(settings.ads.initDelaySeconds, 1.0);
    EXPECT_EQ(settings.ads.loadLatencySeconds, 0.5);
    EXPECT_EQ(settings.ads.interstitialCloseAfterSeconds, 3.0);
    EXPECT_FALSE(settings.analytics.dependencyCheckFails);
}

TEST_F(SettingsFiles, BuiltInDefaultsStandWhenTheFilesSetNothing)
{
    const Settings settings = Load("{}", "", {});

    EXPECT_EQ(settings.privacyPolicyUrl, "https://macaron-shop.example/privacy-policy");
    EXPECT_EQ(settings.adSdkKey, "");
    EXPECT_EQ(settings.adInterstitialUnitId, "0000000000000001");
    EXPECT_EQ(settings.adRewardedUnitId, "0000000000000002");
    EXPECT_EQ(settings.startupTimeoutSeconds, 5.0);
    EXPECT_EQ(settings.ads.fillRate, 1.0);
    EXPECT_EQ(settings.ads.consentState, "NOT_REQUIRED");
    EXPECT_EQ(settings.ads.videoSeconds, 5.0);
    EXPECT_FALSE(settings.ads.failDisplay);
    EXPECT_TRUE(settings.analytics.enabled);
    EXPECT_EQ(settings.analytics.sessionTimeoutMinutes, 30.0);
}

TEST_F(SettingsFiles, TheAssetsFileIsRequiredAndTheDataDirFileIsNot)
{
    const std::string message = ErrorLoading("", "{}", {});
    EXPECT_EQ(message.rfind(AssetsFile().string() + ": ", 0), 0u) << message;

    WriteFile(AssetsFile(), R"({"ads": {"fillRate": 0.5}})");
    fs::remove(DataFile());
    EXPECT_EQ(Settings::Load(AssetsFile(), DataDir(), {}).ads.fillRate, 0.5);
}

TEST_F(SettingsFiles, BadFieldsNameTheFileAndTheField)
{
    enum class Layer
    {
        ASSETS,
        DATA_DIR,
        COMMAND_LINE,
    };
    struct Case
    {
        Layer layer;
        std::string text;     // the file's JSON, or the one command-line pair
        std::string problem;  // what must follow "<source>: "
    };
    const std::vector<Case> cases = {
        {Layer::ASSETS, R"({"privacyPolicyUrl": "http://macaron-shop.example/privacy"})",
         "privacyPolicyUrl must be a text starting with https://"},
        {Layer::ASSETS, R"({"privacyPolicyUrl": 7})",
         "privacyPolicyUrl must be a text starting with https://"},
        {Layer::ASSETS, R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "\"}", "adSdkKey must be empty or 86"},
        {Layer::ASSETS, R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "+\"}", "adSdkKey must be empty or 86"},
        {Layer::ASSETS, R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "-\"}", "adSdkKey must be empty or 86"},
        {Layer::ASSETS, R"({"adInterstitialUnitId": "000000000000000A"})", "adInterstitialUnitId must be 16"},
        {Layer::DATA_DIR, R"({"adRewardedUnitId": "000000000000002"})", "adRewardedUnitId must be 16"},
        {Layer::ASSETS, R"({"startupTimeoutSeconds": 0})",
         "startupTimeoutSeconds must be a number greater than 0"},
        {Layer::ASSETS, R"({"startupTimeoutSeconds": 60.5})",
         "startupTimeoutSeconds must be a number greater"},
        {Layer::DATA_DIR, R"({"startupTimeoutSeconds": "5"})", "startupTimeoutSeconds must be a number"},
        {Layer::ASSETS, R"({"ads": 3})", "ads must be an object"},
        {Layer::DATA_DIR, R"({"ads": {"fillRate": 1.5}})", "ads.fillRate must be a number from 0 to 1"},
        {Layer::ASSETS, R"({"ads": {"fillRate": -0.01}})", "ads.fillRate must be a number from 0 to 1"},
        {Layer::ASSETS, R"({"ads": {"initDelaySeconds": -1}})",
         "ads.initDelaySeconds must be a number of at least 0"},
        {Layer::ASSETS, R"({"ads": {"videoSeconds": 0}})",
         "ads.videoSeconds must be a number greater than 0"},
        {Layer::ASSETS, R"({"ads": {"consentState": null}})", "ads.consentState must be a text"},
        {Layer::DATA_DIR, R"({"ads": {"consentState": "MAYBE"}})", "ads.consentState must be a text: NOT_REQUIRED"},
        {Layer::ASSETS, R"({"ads": {"failDisplay": "no"}})", "ads.failDisplay must be true or false"},
        {Layer::ASSETS, R"({"ads": {"fillrate": 0.5}})", "unknown field \"ads.fillrate\""},
        {Layer::DATA_DIR, R"({"analytics": {"enabled": 1}})", "analytics.enabled must be true or false"},
        {Layer::ASSETS, R"({"analytics": {"sessionTimeoutMinutes": 0}})",
         "analytics.sessionTimeoutMinutes must be a number greater than 0"},
        {Layer::ASSETS, R"({"colour": "pink"})", "unknown field \"colour\""},
        {Layer::ASSETS, R"({"ads": {"fillRate": 1e400}})", "not valid JSON"},
        {Layer::DATA_DIR, R"({"ads": {)", "not valid JSON"},
        {Layer::ASSETS, "[1, 2]", "must hold a JSON object"},
        {Layer::DATA_DIR, "\"https://x\"", "must hold a JSON object"},
        {Layer::COMMAND_LINE, "ads.fillRate=2", "ads.fillRate must be a number from 0 to 1"},
        {Layer::COMMAND_LINE, "ads.fillRate=0.5x", "ads.fillRate must be a number from 0 to 1"},
        {Layer::COMMAND_LINE, "startupTimeoutSeconds=", "startupTimeoutSeconds must be a number"},
        {Layer::COMMAND_LINE, "ads.videoSeconds=inf", "ads.videoSeconds must be a number greater than 0"},
        {Layer::COMMAND_LINE, "analytics.enabled=yes", "analytics.enabled must be true or false"},
        {Layer::COMMAND_LINE, "adRewardedUnitId=0000000000000002 ", "adRewardedUnitId must be 16"},
        {Layer::COMMAND_LINE, "ads.volume=3", "unknown field \"ads.volume\""},
        {Layer::COMMAND_LINE, "ads=3", "ads is a group"},
        {Layer::COMMAND_LINE, "fillRate", "an override without '='"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::string source;
        std::string message;
        switch (c.layer)
        {
            case Layer::ASSETS:
                source = AssetsFile().string();
                message = ErrorLoading(c.text, "", {});
                break;
            case Layer::DATA_DIR:
                source = DataFile().string();
                message = ErrorLoading("{}", c.text, {});
                break;
            case Layer::COMMAND_LINE:
                source = "command line";
                message = ErrorLoading("{}", "{}", {"ads.fillRate=0.5", c.text});
                break;
        }
        EXPECT_EQ(message.rfind(source + ": " + c.problem, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        fs::remove(DataFile());
    }
}

TEST_F(SettingsFiles, AFailedLayerLeavesTheSettingsAsTheyWere)
{
    Settings settings;
    settings.ApplyJson(R"({"ads": {"fillRate": 0.5}})", "first");
    const Settings before = settings;

    // The unknown field is met after fillRate (fields apply in name order), so half a layer must not stick.
    EXPECT_THROW(settings.ApplyJson(R"({"ads": {"fillRate": 0.1, "zzz": 1}})", "second"), SettingsError);
    EXPECT_THROW(settings.ApplyOverride("ads.fillRate=9"), SettingsError);
    EXPECT_EQ(settings, before);
}

TEST_F(SettingsFiles, TheSdkKeyNeverAppearsInErrorsDumpsOrTheLog)
{
    engine::ScopedLogCapture capture;
    // True when any 12-character piece of the key shows in _text.
    const auto leaks = [](const std::string& _text)
    {
        for (std::size_t at = 0; at + 12 <= SDK_KEY.size(); ++at)
        {
            if (_text.find(SDK_KEY.substr(at, 12)) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    };

    const Settings withKey = Load(R"({"adSdkKey": ")" + SDK_KEY + "\"}", "", {});
    EXPECT_EQ(withKey.adSdkKey, SDK_KEY);
    const std::string dump = withKey.ToString();
    EXPECT_NE(dump.find(R"("adSdkKey": "***")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("fillRate": 1.0)"), std::string::npos) << dump;
    EXPECT_FALSE(leaks(dump)) << dump;
    EXPECT_NE(Settings{}.ToString().find(R"("adSdkKey": "")"), std::string::npos);

    const std::string quoted = "\"" + SDK_KEY + "\"";
    struct Case
    {
        const char* label;
        std::string assets;
        std::vector<std::string> overrides;
    };
    const std::vector<Case> cases = {
        {"one character too many", R"({"adSdkKey": ")" + SDK_KEY + "A\"}", {}},
        {"a character outside the set", R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "=\"}", {}},
        {"the key in another field", R"({"adInterstitialUnitId": )" + quoted + "}", {}},
        {"an unterminated key", R"({"adSdkKey": ")" + SDK_KEY, {}},
        {"junk right after the key", R"({"adSdkKey": )" + quoted + " oops}", {}},
        {"the key as a field name", "{" + quoted + ": 1}", {}},
        {"a bad key on the command line", "{}", {"adSdkKey=" + SDK_KEY + "!"}},
        {"the key without '=' on the command line", "{}", {SDK_KEY}},
        {"another bad field while the key is set", "{}", {"adSdkKey=" + SDK_KEY, "ads.fillRate=7"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string message = ErrorLoading(c.assets, "", c.overrides);
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(leaks(message)) << message;
    }
    for (const engine::LogEntry& entry : capture->Entries())
    {
        EXPECT_FALSE(leaks(entry.text)) << entry.text;
    }
}

}  // namespace
