// Layered start-up settings. A program declares its fields (typed, each with a default, numbers with a
// range); then the layers apply in order, each overriding the one before: the defaults, the assets'
// settings file, settings.json in the data directory, then field=value pairs from the command line.
// Every field is optional in every layer. A field path is "name" or "group.name"; a group is a JSON
// object holding its fields.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/settings_error.h"

namespace engine
{

class Settings
{
public:
    static constexpr std::string_view DATA_DIR_FILE_NAME = "settings.json";
    // How the command-line layer is named in errors.
    static constexpr std::string_view COMMAND_LINE = "command line";

    // Says whether a text is acceptable for a field.
    using TextCheck = bool (*)(std::string_view);

    // Both ends finite: no value may be too large to convert to what the program keeps it as.
    struct NumberRange
    {
        double minimum = 0.0;
        double maximum = 0.0;
        // Set when the minimum itself is refused ("greater than 0").
        bool minimumExcluded = false;
    };

    // Declaring fields. A path may be declared once; _requirement follows the path in errors, e.g.
    // "must be 16 lower-case hex digits" (a number's is made from its range). A secret text is never shown: dumps print "***" when it is set.
    // Throws std::logic_error on a bad declaration (a programming error, not a player's).
    void DeclareText(std::string_view _path, std::string _default, std::string_view _requirement,
                     TextCheck _check, bool _secret = false);
    void DeclareNumber(std::string_view _path, double _default, NumberRange _range);
    void DeclareFlag(std::string_view _path, bool _default);

    // Applies every layer in order over the declared defaults. _assetsFile must exist;
    // _dataDir/settings.json is skipped when missing (or when _dataDir is empty). _overrides are
    // "field.path=value" texts. Throws SettingsError naming the file (or "command line") and the field.
    void Load(const std::filesystem::path& _assetsFile, const std::filesystem::path& _dataDir,
              const std::vector<std::string>& _overrides);

    // One layer as JSON text; _source names it in errors. Applies all of it or, on error, none.
    void ApplyJson(std::string_view _text, std::string_view _source);
    // One command-line pair such as "group.rate=0.5"; the value is read as the field's type.
    void ApplyOverride(std::string_view _pair);

    // The current values. Throws std::logic_error for a path not declared with that type.
    const std::string& Text(std::string_view _path) const;
    double Number(std::string_view _path) const;
    bool Flag(std::string_view _path) const;

    // Indented JSON of every field in declaration order for debug output, secrets shown as "***".
    std::string ToString() const;

    // Same fields holding the same values.
    bool operator==(const Settings& _other) const;

private:
    enum class Kind
    {
        TEXT,
        NUMBER,
        FLAG,
    };
    struct Field
    {
        std::string path;
        Kind kind = Kind::TEXT;
        std::string requirement;
        TextCheck check = nullptr;
        NumberRange range;
        bool secret = false;
        std::variant<std::string, double, bool> value;
    };

    void Declare(Field _field);
    Field* Find(std::string_view _path);
    const Field& Get(std::string_view _path, Kind _kind) const;
    bool IsGroup(std::string_view _path) const;
    static void SetText(Field& _field, std::string_view _value, std::string_view _source);
    static void SetNumber(Field& _field, double _value, std::string_view _source);

    std::vector<Field> m_Fields;
};

}  // namespace engine
