// The layered settings loader on a small field table of its own: defaults < assets file < data-dir file
// < command line; every number bounded (no value can be too large for what reads it); bad fields named
// with their file; secrets kept out of every message and dump.
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "store_temp_directory.h"

namespace engine
{
// Failures show the values, not the object's bytes.
void PrintTo(const Settings& _settings, std::ostream* _out)
{
    *_out << _settings.ToString();
}
}  // namespace engine

namespace
{

namespace fs = std::filesystem;
using engine::Settings;
using engine::SettingsError;
using enginetest::StoreTempDirectory;
using enginetest::WriteFile;

// Longer than any real field name, as a real key is.
const std::string SECRET = "s3cr3tT0kenThatMustNeverShowUpAnywhereAtAll_0123456789";

bool IsLowerWord(std::string_view _text)
{
    if (_text.empty())
    {
        return false;
    }
    for (const char c : _text)
    {
        if (c < 'a' || c > 'z')
        {
            return false;
        }
    }
    return true;
}

bool AnyText(std::string_view)
{
    return true;
}

// A text, a secret, a bounded count at the top; a group with a rate above 0, a flag and a nested group.
Settings Declared()
{
    Settings settings;
    settings.DeclareText("name", "shop", "must be lower-case letters", IsLowerWord);
    settings.DeclareText("token", "", "must be a text", AnyText, true);
    settings.DeclareNumber("count", 3.0, {0.0, 10.0});
    settings.DeclareNumber("shop.rate", 0.5, {0.0, 1.0, true});
    settings.DeclareFlag("shop.open", true);
    settings.DeclareNumber("shop.inner.depth", 1.0, {1.0, 3.0});
    return settings;
}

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
        Settings settings = Declared();
        settings.Load(AssetsFile(), DataDir(), _overrides);
        return settings;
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
    const Settings settings = Load(R"({"name": "assets", "count": 4, "shop": {"rate": 0.25, "open": false}})",
                                   R"({"count": 5.5, "shop": {"inner": {"depth": 2}}})",
                                   {"shop.rate=1", "shop.inner.depth=3"});

    EXPECT_EQ(settings.Text("name"), "assets");  // assets only
    EXPECT_EQ(settings.Number("count"), 5.5);     // data dir over assets
    EXPECT_FALSE(settings.Flag("shop.open"));     // a later group keeps the earlier layer's siblings
    EXPECT_EQ(settings.Number("shop.rate"), 1.0);  // command line over both files
    EXPECT_EQ(settings.Number("shop.inner.depth"), 3.0);
    EXPECT_EQ(settings.Text("token"), "");  // no layer names it: the default stands

    fs::remove(DataFile());
    const Settings defaults = Load("{}", "", {});
    EXPECT_EQ(defaults, Declared());
}

TEST_F(SettingsFiles, TheAssetsFileIsRequiredAndTheDataDirFileIsNot)
{
    const std::string message = ErrorLoading("", "{}", {});
    EXPECT_EQ(message.rfind(AssetsFile().string() + ": ", 0), 0u) << message;

    WriteFile(AssetsFile(), R"({"count": 7})");
    fs::remove(DataFile());
    Settings settings = Declared();
    settings.Load(AssetsFile(), DataDir(), {});
    EXPECT_EQ(settings.Number("count"), 7.0);
    settings.Load(AssetsFile(), fs::path(), {});  // no data directory at all
    EXPECT_EQ(settings.Number("count"), 7.0);
}

TEST_F(SettingsFiles, EveryNumberIsHeldToItsRangeInEveryLayer)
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
        std::string problem;  // what follows "<source>: "
    };
    const std::string count = "count must be a number from 0 to 10";
    const std::string rate = "shop.rate must be a number greater than 0 and at most 1";
    const std::vector<Case> cases = {
        {Layer::ASSETS, R"({"count": 1e300})", count},
        {Layer::ASSETS, R"({"count": -1e300})", count},
        {Layer::ASSETS, R"({"count": 99999999999999999999999})", count},
        {Layer::DATA_DIR, R"({"count": 10.000001})", count},
        {Layer::DATA_DIR, R"({"count": -0.5})", count},
        {Layer::ASSETS, R"({"shop": {"rate": 0}})", rate},
        {Layer::ASSETS, R"({"shop": {"inner": {"depth": 0.5}}})", "shop.inner.depth must be a number from 1 to 3"},
        {Layer::COMMAND_LINE, "count=1e300", count},
        {Layer::COMMAND_LINE, "count=1e400", count},  // does not even fit a double
        {Layer::COMMAND_LINE, "count=-1e300", count},
        {Layer::COMMAND_LINE, "count=inf", count},
        {Layer::COMMAND_LINE, "count=nan", count},
        {Layer::COMMAND_LINE, "count=11", count},
        {Layer::COMMAND_LINE, "shop.rate=0", rate},
        {Layer::COMMAND_LINE, "shop.rate=1.0000001", rate},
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
                message = ErrorLoading("{}", "{}", {"count=1", c.text});
                break;
        }
        EXPECT_EQ(message, source + ": " + c.problem);
        fs::remove(DataFile());
    }

    // Both ends of a range are values like any other.
    const Settings edges = Load(R"({"count": 0, "shop": {"rate": 1}})", "", {"shop.inner.depth=3"});
    EXPECT_EQ(edges.Number("count"), 0.0);
    EXPECT_EQ(edges.Number("shop.rate"), 1.0);
    EXPECT_EQ(edges.Number("shop.inner.depth"), 3.0);
}

TEST_F(SettingsFiles, BadFieldsNameTheFileAndTheField)
{
    struct Case
    {
        bool commandLine;
        std::string text;
        std::string problem;  // the start of what follows "<source>: "
    };
    const std::vector<Case> cases = {
        {false, R"({"name": "Shop"})", "name must be lower-case letters"},
        {false, R"({"name": 7})", "name must be lower-case letters"},
        {false, R"({"count": "5"})", "count must be a number"},
        {false, R"({"count": true})", "count must be a number"},
        {false, R"({"shop": 3})", "shop must be an object"},
        {false, R"({"shop": {"inner": []}})", "shop.inner must be an object"},
        {false, R"({"shop": {"open": "no"}})", "shop.open must be true or false"},
        {false, R"({"shop": {"open": 1}})", "shop.open must be true or false"},
        {false, R"({"shop": {"Rate": 0.5}})", "unknown field \"shop.Rate\""},
        {false, R"({"colour": "pink"})", "unknown field \"colour\""},
        {false, R"({"count": 1e400})", "not valid JSON"},
        {false, R"({"shop": {)", "not valid JSON"},
        // Hostile hand edits are refused while parsing, before anything walks them.
        {false, std::string(20000, '[') + std::string(20000, ']'), "not valid JSON (at [0][0]"},
        {false, R"({"shop": )" + std::string(20000, '{'), "not valid JSON (at shop"},
        {false, R"({"name": ")" + std::string(10000, 'a') + "\"}", "not valid JSON (at name: a text of"},
        {false, "[1, 2]", "must hold a JSON object"},
        {false, "\"x\"", "must hold a JSON object"},
        {true, "count=", "count must be a number"},
        {true, "count=5x", "count must be a number"},
        {true, "count= 5", "count must be a number"},
        {true, "name=Shop", "name must be lower-case letters"},
        {true, "shop.open=yes", "shop.open must be true or false"},
        {true, "shop.volume=3", "unknown field \"shop.volume\""},
        {true, "shop=3", "shop is a group"},
        {true, "shop.inner=3", "shop.inner is a group"},
        {true, "count", "an override without '='"},
        {true, std::string(60, 'x') + "=1", "unknown field of 60 characters (not shown)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string source = c.commandLine ? std::string("command line") : AssetsFile().string();
        const std::string message =
            c.commandLine ? ErrorLoading("{}", "", {c.text}) : ErrorLoading(c.text, "", {});
        EXPECT_EQ(message.rfind(source + ": " + c.problem, 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST_F(SettingsFiles, AFileTooLargeToBeSettingsIsRefused)
{
    const std::string message = ErrorLoading("{}", R"({"count": 3})" + std::string(100 * 1024, ' '), {});
    EXPECT_EQ(message.rfind(DataFile().string() + ": is larger than", 0), 0u) << message;
}

TEST_F(SettingsFiles, AFailedLayerLeavesTheSettingsAsTheyWere)
{
    Settings settings = Declared();
    settings.ApplyJson(R"({"count": 2})", "first");
    const Settings before = settings;

    // The bad field comes after a good one, so half a layer must not stick.
    EXPECT_THROW(settings.ApplyJson(R"({"count": 9, "shop": {"rate": 0.1, "zzz": 1}})", "second"),
                 SettingsError);
    EXPECT_THROW(settings.ApplyOverride("count=99"), SettingsError);
    EXPECT_EQ(settings, before);

    // A load whose command line is bad keeps none of its files either.
    WriteFile(AssetsFile(), R"({"count": 8})");
    EXPECT_THROW(settings.Load(AssetsFile(), DataDir(), {"count=12"}), SettingsError);
    EXPECT_EQ(settings, before);
}

TEST_F(SettingsFiles, SecretsNeverAppearInErrorsOrDumps)
{
    const Settings withSecret = Load(R"({"token": ")" + SECRET + "\"}", "", {});
    EXPECT_EQ(withSecret.Text("token"), SECRET);
    const std::string dump = withSecret.ToString();
    EXPECT_EQ(dump.find(SECRET.substr(0, 12)), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("token": "***")"), std::string::npos) << dump;
    // Declaration order and groups as nested objects, as in the files.
    EXPECT_NE(dump.find(R"("shop": {
    "rate": 0.5,
    "open": true,
    "inner": {
      "depth": 1.0
    })"),
              std::string::npos)
        << dump;
    EXPECT_NE(Declared().ToString().find(R"("token": "")"), std::string::npos);

    const std::vector<std::vector<std::string>> layers = {
        {R"({"name": ")" + SECRET + "\"}"},
        {"{\"" + SECRET + "\": 1}"},
        {R"({"token": ")" + SECRET},
        {"{}", "name=" + SECRET + "!"},
        {"{}", SECRET},
        {"{}", "token=" + SECRET, "count=77"},
    };
    for (const std::vector<std::string>& layer : layers)
    {
        const std::vector<std::string> overrides(layer.begin() + 1, layer.end());
        const std::string message = ErrorLoading(layer.front(), "", overrides);
        EXPECT_FALSE(message.empty());
        // Neither end: a parser quoting the text it stopped at would show the secret's tail.
        EXPECT_EQ(message.find(SECRET.substr(0, 12)), std::string::npos) << message;
        EXPECT_EQ(message.find(SECRET.substr(SECRET.size() - 12)), std::string::npos) << message;
    }
}

TEST(Settings, RefusesDeclarationsThatCouldNotWork)
{
    const auto declare = [](auto _declare)
    {
        Settings settings = Declared();
        _declare(settings);
    };
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareFlag("count", true); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareFlag("shop", true); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareFlag("count.more", true); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareFlag("a..b", true); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareFlag("", true); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareNumber("big", 1.0, {0.0, HUGE_VAL}); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareNumber("out", 11.0, {0.0, 10.0}); }), std::logic_error);
    EXPECT_THROW(declare([](Settings& _s) { _s.DeclareText("word", "Bad", "must be a word", IsLowerWord); }),
                 std::logic_error);
    EXPECT_NO_THROW(declare([](Settings& _s) { _s.DeclareFlag("shop.closed", true); }));

    // Reading a field as another type is a programming error too.
    EXPECT_THROW(Declared().Number("name"), std::logic_error);
    EXPECT_THROW(Declared().Flag("nosuch"), std::logic_error);
}

}  // namespace
