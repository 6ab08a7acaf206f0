// The shop's settings file on arbitrary text, read over the built-in defaults as the start-up reads
// the assets' file. A refused file raises SettingsError naming the file and leaves nothing applied
// (the settings stay the defaults); an accepted one, dumped and read again, gives the same settings.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/settings_error.h"
#include "fuzz_check.h"
#include "game_settings.h"

namespace
{
constexpr const char* FILE_NAME = "settings.json";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const app::GameSettings defaults;
    const std::string_view text = fuzz::Text(_data, _size);
    std::optional<app::GameSettings> settings;
    try
    {
        settings = app::GameSettings::FromJson(text, FILE_NAME);
    }
    catch (const engine::SettingsError& _error)
    {
        fuzz::Check(_error.Source() == FILE_NAME, "a refusal names the file");
        fuzz::Check(std::string_view(_error.what()).starts_with(std::string(FILE_NAME) + ": "),
                    "the message starts with the file");
        // A refusal applies none of the file: the same layer over the defaults leaves the defaults.
        engine::Settings fields = defaults.Fields();
        try
        {
            fields.ApplyJson(text, FILE_NAME);
            fuzz::Check(false, "the same text is accepted on a second read");
        }
        catch (const engine::SettingsError&)
        {
        }
        fuzz::Check(fields == defaults.Fields(), "a refused file changes nothing");
        return 0;
    }

    // A file is a whole layer: reading it twice over the defaults is reading it once.
    engine::Settings twice = settings->Fields();
    twice.ApplyJson(text, FILE_NAME);
    fuzz::Check(twice == settings->Fields(), "a file read twice gives what it gave once");

    // The dump shows a set secret as "***"; everything else reads back as it was.
    if (settings->Fields().Text("adSdkKey").empty())
    {
        const std::string dump = settings->Fields().ToString();
        try
        {
            const app::GameSettings again = app::GameSettings::FromJson(dump, "dump");
            fuzz::Check(again.Fields() == settings->Fields(), "the dump reads back to the same settings");
        }
        catch (const engine::SettingsError& _error)
        {
            fuzz::Check(false, std::string("the dump is refused: ") + _error.what());
        }
    }
    // What the game takes from the settings can always be built.
    const content::LogoScene::Config logo = settings->LogoScene();
    fuzz::Check(logo.startupTimeoutSeconds >= 0.0f &&
                    logo.startupTimeoutSeconds <= app::GameSettings::LONGEST_STARTUP_TIMEOUT_SECONDS,
                "the start-up timeout is in its range");
    settings->Analytics();
    return 0;
}
