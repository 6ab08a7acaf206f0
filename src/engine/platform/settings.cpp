// Settings layers: the field registry, JSON and command-line parsing, range checks and the masked dump.
#include "engine/platform/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/bounded_json.h"

namespace engine
{

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace
{

// Keeps a table of declared fields, each with a dotted path, a kind, a rule and a current value,
// and fills it in layers. Load applies the assets file, then the optional file in the data
// directory, then the command-line overrides, so a later layer wins. Fields must be declared
// before anything is loaded, because a path that is not in the table is refused. Bad input throws
// SettingsError, while a bad declaration or a read of the wrong kind throws std::logic_error. Load
// and ApplyJson work on a copy and move it into place at the end, so a failure leaves the old
// values whole.
constexpr std::string_view MUST_BE_FLAG = "must be true or false";
constexpr std::string_view MUST_BE_OBJECT = "must be an object";
// Real field paths are far shorter; a long unknown name may be a secret typed in the wrong place.
constexpr std::size_t LONGEST_SHOWN_UNKNOWN_NAME = 40;

// Marked noreturn because callers rely on it: they go on to use a field pointer or a parsed value
// without a return after the failure.
[[noreturn]] void Fail(std::string_view _source, std::string_view _problem)
{
    throw SettingsError(_source, _problem);
}

// The path and the requirement are joined into one sentence, so a requirement has to start with a
// verb, as in "audio.volume must be a number from 0 to 1". The refused value is left out, since it
// may be a secret.
[[noreturn]] void FailField(std::string_view _source, std::string_view _path, std::string_view _requirement)
{
    Fail(_source, std::string(_path) + " " + std::string(_requirement));
}

[[noreturn]] void FailUnknown(std::string_view _source, std::string_view _path)
{
    // A name of 40 characters is still shown; from 41 on only its length is.
    if (_path.size() > LONGEST_SHOWN_UNKNOWN_NAME)
    {
        Fail(_source, "unknown field of " + std::to_string(_path.size()) + " characters (not shown)");
    }
    Fail(_source, "unknown field \"" + std::string(_path) + "\"");
}

// The shortest text that reads back as the same double: "0", "60", "0.5".
std::string NumberText(double _value)
{
    char text[32];
    // to_chars writes no terminating zero, so the text is cut at the returned end.
    const auto [end, error] = std::to_chars(text, text + sizeof(text), _value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// DeclareNumber builds this text once and stores it with the field, so every later refusal gives
// the same wording. A range above 0 up to 10 reads "must be a number greater than 0 and at most
// 10".
std::string RangeRequirement(const Settings::NumberRange& _range)
{
    if (_range.minimumExcluded)
    {
        return "must be a number greater than " + NumberText(_range.minimum) + " and at most " +
               NumberText(_range.maximum);
    }
    return "must be a number from " + NumberText(_range.minimum) + " to " + NumberText(_range.maximum);
}

bool InRange(const Settings::NumberRange& _range, double _value)
{
    // NaN fails every comparison, so it is refused with the rest.
    const bool aboveMinimum = _range.minimumExcluded ? _value > _range.minimum : _value >= _range.minimum;
    // Infinity is refused as well, because DeclareNumber accepts only finite bounds.
    return aboveMinimum && _value <= _range.maximum;
}

// Every dot must stand between two names, so ".a", "a." and "a..b" fail. '=' is barred because
// ApplyOverride splits its text at the first one and could never reach such a field.
bool IsValidPath(std::string_view _path)
{
    if (_path.empty() || _path.front() == '.' || _path.back() == '.')
    {
        return false;
    }
    return _path.find("..") == std::string_view::npos && _path.find('=') == std::string_view::npos;
}

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::size_t SETTINGS_FILE_MAX_BYTES = 64 * 1024;

// Reads a whole file; false when it does not exist. Throws SettingsError when it exists but cannot be
// read or is too large to be a settings file.
bool ReadFile(const fs::path& _path, std::string& _contents)
{
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    // Only a missing file counts as absent. Any other trouble, such as a folder that may not be
    // entered, goes on to the read below and is reported there.
    if (status.type() == fs::file_type::not_found)
    {
        return false;
    }
    std::string problem;
    if (!BoundedJson::ReadFile(_path, SETTINGS_FILE_MAX_BYTES, _contents, problem))
    {
        Fail(_path.string(), problem);
    }
    return true;
}

}  // namespace

// Adds a field to the table. Errors here are mistakes in the program rather than in a settings
// file, hence logic_error.
void Settings::Declare(Field _field)
{
    if (!IsValidPath(_field.path))
    {
        throw std::logic_error("settings: bad field path \"" + _field.path + "\"");
    }
    // A path may not be both a field and a group.
    for (const Field& field : m_Fields)
    {
        // The added dot compares whole names: "audio" clashes with "audio.volume" but not with
        // "audiobook". Equal paths clash too, so a path is declared at most once.
        const bool clash = field.path == _field.path || field.path.starts_with(_field.path + ".") ||
                           _field.path.starts_with(field.path + ".");
        if (clash)
        {
            throw std::logic_error("settings: field \"" + _field.path + "\" clashes with \"" + field.path + "\"");
        }
    }
    m_Fields.push_back(std::move(_field));
}

void Settings::DeclareText(std::string_view _path, std::string _default, std::string_view _requirement,
                           TextCheck _check, bool _secret)
{
    // The default goes through the same check as loaded text, so a field satisfies its rule before
    // anything is loaded.
    if (_check == nullptr || !_check(_default))
    {
        throw std::logic_error("settings: the default of \"" + std::string(_path) + "\" fails its own check");
    }
    Field field;
    field.path = _path;
    field.kind = Kind::TEXT;
    field.requirement = _requirement;
    field.check = _check;
    field.secret = _secret;
    field.value = std::move(_default);
    Declare(std::move(field));
}

void Settings::DeclareNumber(std::string_view _path, double _default, NumberRange _range)
{
    // NaN bounds fail isfinite and a NaN default fails InRange. Equal bounds are allowed, except
    // with the minimum excluded, when no default could fit.
    if (!std::isfinite(_range.minimum) || !std::isfinite(_range.maximum) || _range.minimum > _range.maximum ||
        !InRange(_range, _default))
    {
        throw std::logic_error("settings: \"" + std::string(_path) + "\" needs a finite range holding its default");
    }
    Field field;
    field.path = _path;
    field.kind = Kind::NUMBER;
    field.requirement = RangeRequirement(_range);
    field.range = _range;
    field.value = _default;
    Declare(std::move(field));
}

void Settings::DeclareFlag(std::string_view _path, bool _default)
{
    Field field;
    field.path = _path;
    field.kind = Kind::FLAG;
    field.requirement = MUST_BE_FLAG;
    field.value = _default;
    Declare(std::move(field));
}

// Gives nullptr for an unknown path, and callers then ask IsGroup whether it names a group or
// nothing at all.
Settings::Field* Settings::Find(std::string_view _path)
{
    const auto found =
        std::find_if(m_Fields.begin(), m_Fields.end(), [_path](const Field& _field) { return _field.path == _path; });
    return found == m_Fields.end() ? nullptr : &*found;
}

// The kind has to match as well as the path, so the std::get in Text, Number and Flag finds the
// type it asks for. A wrong kind and an unknown path end in the same logic_error.
const Settings::Field& Settings::Get(std::string_view _path, Kind _kind) const
{
    for (const Field& field : m_Fields)
    {
        if (field.path == _path && field.kind == _kind)
        {
            return field;
        }
    }
    throw std::logic_error("settings: no field \"" + std::string(_path) + "\" of that type");
}

bool Settings::IsGroup(std::string_view _path) const
{
    // With "audio.volume" declared, "audio" is a group; the dot keeps "aud" from being one.
    const std::string prefix = std::string(_path) + ".";
    return std::any_of(m_Fields.begin(), m_Fields.end(),
                       [&prefix](const Field& _field) { return _field.path.starts_with(prefix); });
}

void Settings::SetText(Field& _field, std::string_view _value, std::string_view _source)
{
    // The check comes before the assignment, so a refused text leaves the old value in place.
    if (!_field.check(_value))
    {
        FailField(_source, _field.path, _field.requirement);
    }
    _field.value = std::string(_value);
}

void Settings::SetNumber(Field& _field, double _value, std::string_view _source)
{
    if (!InRange(_field.range, _value))
    {
        FailField(_source, _field.path, _field.requirement);
    }
    _field.value = _value;
}

void Settings::Load(const fs::path& _assetsFile, const fs::path& _dataDir, const std::vector<std::string>& _overrides)
{
    std::string text;
    if (!ReadFile(_assetsFile, text))
    {
        Fail(_assetsFile.string(), "not found; the game's settings file is required");
    }
    // All layers go into this copy, so an error in the last override also undoes what the files
    // had set.
    Settings updated = *this;
    updated.ApplyJson(text, _assetsFile.string());
    if (!_dataDir.empty())
    {
        const fs::path local = _dataDir / DATA_DIR_FILE_NAME;
        if (ReadFile(local, text))
        {
            updated.ApplyJson(text, local.string());
        }
    }
    // Overrides apply in the order given, so the later of two for the same field wins.
    for (const std::string& pair : _overrides)
    {
        updated.ApplyOverride(pair);
    }
    *this = std::move(updated);
}

void Settings::ApplyJson(std::string_view _text, std::string_view _source)
{
    // Bounded parsing: a hand-edited file nested thousands deep or holding a huge text is refused
    // with one line instead of taking the program down. The refusal names a place, never the value,
    // which may be a secret.
    Json document;
    BoundedJson::Limits limits;
    limits.quoteNearText = false;
    BoundedJson::Refusal refusal;
    if (!BoundedJson::Parse(_text, limits, document, refusal))
    {
        Fail(_source, "not valid JSON (" + refusal.Describe() + ")");
    }
    // A bare number or an array is valid JSON too, but has no names to match against fields.
    if (!document.is_object())
    {
        Fail(_source, "must hold a JSON object of settings");
    }

    // Declared inside the member so it may use the private field table.
    struct Walker
    {
        Settings& settings;
        std::string_view source;

        void Object(const Json& _object, const std::string& _prefix)
        {
            // Only names present in the document are touched, so a file may list just the fields
            // it changes and the rest keep the value of the layer below.
            for (const auto& [name, value] : _object.items())
            {
                // Inside "audio" the name "volume" becomes "audio.volume", the form in which
                // fields are declared.
                const std::string path = _prefix.empty() ? name : _prefix + "." + name;
                Field* field = settings.Find(path);
                if (field == nullptr)
                {
                    // Being a group is tested first, so a misspelt name is reported as unknown
                    // whatever its value, while {"audio": 3} is told that audio must be an object.
                    if (!settings.IsGroup(path))
                    {
                        FailUnknown(source, path);
                    }
                    if (!value.is_object())
                    {
                        FailField(source, path, MUST_BE_OBJECT);
                    }
                    // The walk goes deeper only along declared groups, so the declared paths limit
                    // its depth, not the document.
                    Object(value, path);
                    continue;
                }
                Value(*field, value);
            }
        }

        void Value(Field& _field, const Json& _value)
        {
            // Types are not converted: the text "5" is refused for a number and 1 is refused for a
            // flag. A whole number such as 5 is accepted and stored as a double.
            switch (_field.kind)
            {
                case Kind::TEXT:
                    if (!_value.is_string())
                    {
                        FailField(source, _field.path, _field.requirement);
                    }
                    SetText(_field, _value.get_ref<const std::string&>(), source);
                    break;
                case Kind::NUMBER:
                    if (!_value.is_number())
                    {
                        FailField(source, _field.path, _field.requirement);
                    }
                    SetNumber(_field, _value.get<double>(), source);
                    break;
                case Kind::FLAG:
                    if (!_value.is_boolean())
                    {
                        FailField(source, _field.path, _field.requirement);
                    }
                    _field.value = _value.get<bool>();
                    break;
            }
        }
    };

    // A document may set several fields before one is refused; working on a copy keeps the earlier
    // ones from sticking.
    Settings updated = *this;
    Walker{updated, _source}.Object(document, std::string());
    *this = std::move(updated);
}

void Settings::ApplyOverride(std::string_view _pair)
{
    const std::string_view source = COMMAND_LINE;
    // The first '=' splits, so "a.b=x=y" sets a.b to "x=y", and "a.b=" passes an empty value on.
    const std::size_t equals = _pair.find('=');
    if (equals == std::string_view::npos)
    {
        // The text itself is not repeated: it could be a mistyped secret.
        Fail(source, "an override without '=' (expected field.path=value)");
    }
    const std::string_view path = _pair.substr(0, equals);
    const std::string_view value = _pair.substr(equals + 1);
    Field* field = Find(path);
    if (field == nullptr)
    {
        if (IsGroup(path))
        {
            Fail(source, std::string(path) + " is a group; set its fields as " + std::string(path) +
                             ".<field>=value");
        }
        FailUnknown(source, path);
    }
    // No copy is needed here as in ApplyJson: one override changes one field, and only after its
    // value has passed.
    switch (field->kind)
    {
        case Kind::TEXT:
            SetText(*field, value, source);
            break;
        case Kind::NUMBER:
        {
            double number = 0.0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The number must use up the whole value: "5x" stops before the end and is refused, as
            // are a leading space or '+'. "inf" and "nan" do parse, and SetNumber then refuses
            // them.
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
            {
                FailField(source, field->path, field->requirement);
            }
            SetNumber(*field, number, source);
            break;
        }
        case Kind::FLAG:
            // Only these exact lower-case words count, so "1", "yes" and "True" are refused.
            if (value != "true" && value != "false")
            {
                FailField(source, field->path, field->requirement);
            }
            field->value = value == "true";
            break;
    }
}

// The reference leads into the field table, which a later Load or ApplyJson replaces, so copy the
// text if it must outlast that.
const std::string& Settings::Text(std::string_view _path) const
{
    return std::get<std::string>(Get(_path, Kind::TEXT).value);
}

double Settings::Number(std::string_view _path) const
{
    return std::get<double>(Get(_path, Kind::NUMBER).value);
}

bool Settings::Flag(std::string_view _path) const
{
    return std::get<bool>(Get(_path, Kind::FLAG).value);
}

std::string Settings::ToString() const
{
    Json dump = Json::object();
    for (const Field& field : m_Fields)
    {
        Json* group = &dump;
        std::string_view rest = field.path;
        // For "a.b.c" the loop steps into "a" and then "b", creating each object when first met,
        // and leaves "c" as the name to fill.
        for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.'))
        {
            group = &(*group)[std::string(rest.substr(0, dot))];
            rest.remove_prefix(dot + 1);
        }
        Json& slot = (*group)[std::string(rest)];
        if (field.secret)
        {
            // The mask has the same length for any secret, so the dump tells only whether one is
            // set. Reading it as text is right because DeclareText is where the secret mark is
            // set.
            slot = std::get<std::string>(field.value).empty() ? "" : "***";
        }
        else
        {
            std::visit([&slot](const auto& _value) { slot = _value; }, field.value);
        }
    }
    // Replace rather than throw on bad UTF-8 from a command-line text: a dump must always work.
    return dump.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool Settings::operator==(const Settings& _other) const
{
    // Paths and values are compared in order of declaration, so the same fields declared in
    // another order are unequal. Ranges, checks and secret marks play no part, and tables of
    // different length differ.
    return std::equal(m_Fields.begin(), m_Fields.end(), _other.m_Fields.begin(), _other.m_Fields.end(),
                      [](const Field& _a, const Field& _b) { return _a.path == _b.path && _a.value == _b.value; });
}

}  // namespace engine
