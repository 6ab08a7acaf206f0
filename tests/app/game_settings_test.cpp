// The shop's settings as the program reads them: every key of assets/settings.json and --set, their
// defaults and ranges, what reaches the logo scene and the stand-in SDKs, and the SDK key kept out of
// every message and dump.
#include "game_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/settings_error.h"
#include "sdk/ads/local_ad_settings.h"
#include "store_temp_directory.h"

namespace
{

namespace fs = std::filesystem;
using app::GameSettings;
using enginetest::StoreTempDirectory;
using enginetest::WriteFile;

// A valid-looking key: 86 characters from the allowed set.
const std::string SDK_KEY =
    "Qm7vX2kP9tRw4LzN8cHb3YsJ6dFg1UaE5oTi0WqZQyKx_VnBpMh7GeCr2SjD4fLu9AwXk3PzQt6NvRm8HbYc1T";

class GameSettingsFiles : public ::testing::Test
{
protected:
    fs::path AssetsFile() const { return root.Path() / "settings.json"; }

    // Writes the text to the test's settings file and loads it with the overrides on top. Every
    // call uses the same path, so a test that loads several texts must finish with one before
    // writing the next.
    GameSettings Load(const std::string& _assets, const std::vector<std::string>& _overrides = {})
    {
        WriteFile(AssetsFile(), _assets);
        return GameSettings::Load(AssetsFile(), fs::path(), _overrides);
    }

    // Returns the message of the refusal that the caller expects. If loading succeeds, the test is
    // marked failed and the result is empty, so a caller's comparison fails as well.
    std::string ErrorLoading(const std::string& _assets, const std::vector<std::string>& _overrides = {})
    {
        try
        {
            Load(_assets, _overrides);
        }
        catch (const engine::SettingsError& _error)
        {
            return _error.what();
        }
        // ADD_FAILURE records the failure and carries on. FAIL and the ASSERT macros return
        // without a value, so they cannot be used in a function that returns a string.
        ADD_FAILURE() << "expected a SettingsError";
        return {};
    }

    // GoogleTest builds a new fixture for each test, so no test sees a settings file left by
    // another.
    StoreTempDirectory root;
};

TEST_F(GameSettingsFiles, TheShippedFileLoadsAndEveryKeyReachesItsUser)
{
    // The shipped file names every field at its built-in default.
    const GameSettings shipped = GameSettings::Load(fs::path(MACARON_TEST_ASSETS_DIR) / "settings.json", {}, {});
    // A default changed in the code must be changed in the shipped file too, and the other way
    // round, or this fails.
    EXPECT_EQ(shipped.Fields(), GameSettings().Fields());

    // The analytics values all differ from their defaults, so a key that is dropped on the way
    // shows up below. The raw string is closed and reopened around SDK_KEY to put the key between
    // its JSON quotes.
    const GameSettings settings = Load(
        R"({"privacyPolicyUrl": "https://assets.example/privacy", "adSdkKey": ")" + SDK_KEY + R"(",
            "adInterstitialUnitId": "00000000deadbeef", "adRewardedUnitId": "0123456789abcdef",
            "startupTimeoutSeconds": 12.5,
            "ads": {"initDelaySeconds": 2, "loadLatencySeconds": 0.25, "fillRate": 0.75,
                    "consentState": "REQUIRED", "interstitialCloseAfterSeconds": 4, "videoSeconds": 8,
                    "failDisplay": true},
            "analytics": {"enabled": false, "dependencyCheckFails": true, "sessionTimeoutMinutes": 45}})");

    EXPECT_EQ(settings.PrivacyPolicyUrl(), "https://assets.example/privacy");
    const content::LogoScene::Config logo = settings.LogoScene();
    EXPECT_EQ(logo.adSdkKey, SDK_KEY);
    EXPECT_EQ(logo.adInterstitialUnitId, "00000000deadbeef");
    EXPECT_EQ(logo.adRewardedUnitId, "0123456789abcdef");
    // The fractions in this test, 12.5, 0.25 and 0.75, are exact in binary, so they can be
    // compared without a tolerance even after narrowing to float.
    EXPECT_EQ(logo.startupTimeoutSeconds, 12.5f);

    sdk::LocalAdSettings network;
    network.rewardLabel = "Gems";  // not a setting: left alone
    // Fills in the object it is given instead of returning a new one, so fields that have no
    // setting keep what the caller put there.
    settings.ConfigureAdNetwork(network);
    EXPECT_EQ(network.initializeDelay, 2.0);
    EXPECT_EQ(network.loadLatency, 0.25);
    EXPECT_EQ(network.fillRate, 0.75);
    EXPECT_EQ(network.consentDialogState, sdk::ConsentDialogState::APPLIES);
    EXPECT_EQ(network.interstitialCloseDelay, 4.0);
    EXPECT_EQ(network.videoLength, 8.0);
    EXPECT_TRUE(network.failEveryDisplay);
    EXPECT_EQ(network.rewardLabel, "Gems");

    const sdk::LocalAnalyticsSettings analytics = settings.Analytics();
    EXPECT_FALSE(analytics.enabled);
    EXPECT_TRUE(analytics.dependencyCheckFails);
    EXPECT_EQ(analytics.SessionTimeout(), std::chrono::minutes(45));
}

TEST_F(GameSettingsFiles, ConsentStatesMapToTheNetworksAnswer)
{
    const std::pair<const char*, sdk::ConsentDialogState> cases[] = {
        {"NOT_REQUIRED", sdk::ConsentDialogState::DOES_NOT_APPLY},
        {"REQUIRED", sdk::ConsentDialogState::APPLIES},
        {"UNKNOWN", sdk::ConsentDialogState::UNKNOWN},
    };
    for (const auto& [name, state] : cases)
    {
        SCOPED_TRACE(name);
        sdk::LocalAdSettings network;
        // Starts at APPLIES, so the NOT_REQUIRED and UNKNOWN rows pass only if the call really
        // writes the field.
        network.consentDialogState = sdk::ConsentDialogState::APPLIES;
        Load("{}", {std::string("ads.consentState=") + name}).ConfigureAdNetwork(network);
        EXPECT_EQ(network.consentDialogState, state);
    }
}

TEST_F(GameSettingsFiles, AStartupTimeoutOfZeroMeansWaitForEver)
{
    // Zero lies inside the range and is handed on unchanged, from the file and from an override
    // alike. The upper end, 60, is inclusive too.
    EXPECT_EQ(Load(R"({"startupTimeoutSeconds": 0})").LogoScene().startupTimeoutSeconds, 0.0f);
    EXPECT_EQ(Load("{}", {"startupTimeoutSeconds=0"}).LogoScene().startupTimeoutSeconds, 0.0f);
    EXPECT_EQ(Load("{}", {"startupTimeoutSeconds=60"}).LogoScene().startupTimeoutSeconds, 60.0f);
    EXPECT_EQ(ErrorLoading("{}", {"startupTimeoutSeconds=-0.5"}),
              "command line: startupTimeoutSeconds must be a number from 0 to 60");
}

TEST_F(GameSettingsFiles, EveryNumericKeyHasARange)
{
    struct Case
    {
        const char* path;
        const char* requirement;
    };
    // The wording carries the kind of range: "from 0" lets zero in, while "greater than 0" shuts
    // it out for the video length and the session timeout.
    const Case cases[] = {
        {"startupTimeoutSeconds", "must be a number from 0 to 60"},
        {"ads.initDelaySeconds", "must be a number from 0 to 600"},
        {"ads.loadLatencySeconds", "must be a number from 0 to 600"},
        {"ads.fillRate", "must be a number from 0 to 1"},
        {"ads.interstitialCloseAfterSeconds", "must be a number from 0 to 600"},
        {"ads.videoSeconds", "must be a number greater than 0 and at most 600"},
        {"analytics.sessionTimeoutMinutes", "must be a number greater than 0 and at most 1440"},
    };
    for (const Case& c : cases)
    {
        // 1e300 is a valid double above every upper limit, and -1 is below every lower one. 1e400
        // is too large for a double and "inf" is not a JSON number, yet both must give the same
        // message as a plain value out of range.
        for (const char* value : {"1e300", "-1e300", "1e400", "inf", "-1"})
        {
            SCOPED_TRACE(std::string(c.path) + "=" + value);
            EXPECT_EQ(ErrorLoading("{}", {std::string(c.path) + "=" + value}),
                      std::string("command line: ") + c.path + " " + c.requirement);
        }
    }
    // The figure the analytics tracker is handed stays a sane count of seconds at both ends.
    EXPECT_EQ(Load("{}", {"analytics.sessionTimeoutMinutes=1440"}).Analytics().SessionTimeout(),
              std::chrono::hours(24));
    // 1e-9 minutes is above 0 and so accepted, but it rounds to 0 seconds; SessionTimeout raises
    // that to 1.
    EXPECT_EQ(Load("{}", {"analytics.sessionTimeoutMinutes=1e-9"}).Analytics().SessionTimeout(),
              std::chrono::seconds(1));
}

TEST_F(GameSettingsFiles, TextKeysAreChecked)
{
    struct Case
    {
        std::string assets;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {R"({"privacyPolicyUrl": "http://macaron-shop.example/privacy"})",
         "privacyPolicyUrl must be a text starting with https://"},
        {R"({"privacyPolicyUrl": "https://"})", "privacyPolicyUrl must be a text starting with https://"},
        {R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "\"}", "adSdkKey must be empty or 86"},
        {R"({"adSdkKey": ")" + SDK_KEY.substr(1) + "-\"}", "adSdkKey must be empty or 86"},
        {R"({"adInterstitialUnitId": "000000000000000A"})", "adInterstitialUnitId must be 16 lower-case hex"},
        {R"({"adRewardedUnitId": "000000000000002"})", "adRewardedUnitId must be 16 lower-case hex"},
        {R"({"ads": {"consentState": "MAYBE"}})", "ads.consentState must be a text: NOT_REQUIRED"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.assets);
        const std::string message = ErrorLoading(c.assets);
        // rfind with position 0 can match only at the very start, so this is a "begins with"
        // check. The message must open with the file's path, where an override's opens with
        // "command line: ", and may go on after the listed words.
        EXPECT_EQ(message.rfind(AssetsFile().string() + ": " + c.problem, 0), 0u) << message;
    }
}

TEST_F(GameSettingsFiles, TheSdkKeyNeverAppearsInErrorsOrDumps)
{
    // True when any 12-character piece of the key shows in _text.
    const auto leaks = [](const std::string& _text)
    {
        // Tries every start from 0 to size - 12. Adding 12 on the left avoids a subtraction that
        // would wrap round for a text shorter than 12.
        for (std::size_t at = 0; at + 12 <= SDK_KEY.size(); ++at)
        {
            if (_text.find(SDK_KEY.substr(at, 12)) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    };
    const std::string dump = Load(R"({"adSdkKey": ")" + SDK_KEY + "\"}").Fields().ToString();
    // The dump still has to show that a key is set, with its value replaced by three asterisks.
    EXPECT_NE(dump.find(R"("adSdkKey": "***")"), std::string::npos) << dump;
    EXPECT_FALSE(leaks(dump)) << dump;

    const std::string quoted = "\"" + SDK_KEY + "\"";
    // Places where a message might quote the key: a value one character too long, the value of
    // another field, a text cut off before its end, a property name, an override with a bad
    // character, and an override with no "=". In the last row the key itself is fine and the
    // refusal is about another setting.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {R"({"adSdkKey": ")" + SDK_KEY + "A\"}", {}},
        {R"({"adInterstitialUnitId": )" + quoted + "}", {}},
        {R"({"adSdkKey": ")" + SDK_KEY, {}},
        {"{" + quoted + ": 1}", {}},
        {"{}", {"adSdkKey=" + SDK_KEY + "!"}},
        {"{}", {SDK_KEY}},
        {"{}", {"adSdkKey=" + SDK_KEY, "ads.fillRate=7"}},
    };
    for (const auto& [assets, overrides] : cases)
    {
        SCOPED_TRACE(assets);
        const std::string message = ErrorLoading(assets, overrides);
        // An empty message contains no piece of the key, so without this line the next check could
        // pass with nothing tested.
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(leaks(message)) << message;
    }
}

}  // namespace

// The fuzz target reads a file's text through FromJson: it must be the file layer exactly, refusals
// and all.
TEST_F(GameSettingsFiles, AFilesTextOverTheDefaultsReadsAsTheFile)
{
    // Only the first text loads. The others are refused for a number out of range, a plain value
    // where a group belongs, a malformed key, an unknown name and JSON that breaks off.
    const std::vector<std::string> texts = {
        R"({"startupTimeoutSeconds": 12.5, "ads": {"fillRate": 0.25}, "analytics": {"enabled": false}})",
        R"({"startupTimeoutSeconds": 61})",
        R"({"ads": 3})",
        R"({"adSdkKey": "short"})",
        R"({"colour": "red"})",
        "{\"ads\": {",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::string fileError;
        std::string textError;
        // Each optional stays empty when its load throws, and its error text stays empty when it
        // does not, so the two outcomes can be compared whichever way they went.
        std::optional<GameSettings> fromFile;
        std::optional<GameSettings> fromText;
        try
        {
            fromFile = Load(text);
        }
        catch (const engine::SettingsError& _error)
        {
            fileError = _error.what();
        }
        try
        {
            // The file's path is passed as the source name because messages begin with it; another
            // name would make the two error texts differ.
            fromText = GameSettings::FromJson(text, AssetsFile().string());
        }
        catch (const engine::SettingsError& _error)
        {
            textError = _error.what();
        }
        EXPECT_EQ(textError, fileError);
        // Must stop the test on a mismatch, since the block below looks only at fromText before it
        // dereferences both.
        ASSERT_EQ(fromText.has_value(), fromFile.has_value());
        if (fromText)
        {
            EXPECT_TRUE(fromText->Fields() == fromFile->Fields());
            // Shows that the text was really applied: two results left at the defaults would also
            // equal each other.
            EXPECT_FALSE(fromText->Fields() == GameSettings().Fields());
        }
    }
}
