// Settings layers: the field table, JSON and command-line parsing, checks and the masked dump.
#include "engine/platform/settings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace
{

constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();
constexpr std::size_t AD_SDK_KEY_LENGTH = 86;
constexpr std::size_t AD_UNIT_ID_LENGTH = 16;
constexpr std::string_view HTTPS = "https://";

bool IsHttpsUrl(std::string_view _text)
{
    return _text.size() > HTTPS.size() && _text.starts_with(HTTPS);
}

bool IsAdSdkKey(std::string_view _text)
{
    if (_text.empty())
    {
        return true;
    }
    if (_text.size() != AD_SDK_KEY_LENGTH)
    {
        return false;
    }
    for (const char c : _text)
    {
        const bool allowed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

bool IsAdUnitId(std::string_view _text)
{
    if (_text.size() != AD_UNIT_ID_LENGTH)
    {
        return false;
    }
    for (const char c : _text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
        {
            return false;
        }
    }
    return true;
}

bool IsConsentState(std::string_view _text)
{
    return _text == "NOT_REQUIRED" || _text == "REQUIRED" || _text == "UNKNOWN";
}

enum class FieldKind
{
    TEXT,
    NUMBER,
    FLAG,
};

// One settable field. Exactly the accessor matching kind is set.
struct Field
{
    std::string_view path;
    FieldKind kind;
    std::string_view requirement;
    std::string& (*text)(Settings&) = nullptr;
    bool (*textValid)(std::string_view) = nullptr;
    double& (*number)(Settings&) = nullptr;
    double minimum = 0.0;
    bool minimumExcluded = false;
    double maximum = NO_LIMIT;
    bool& (*flag)(Settings&) = nullptr;
};

constexpr std::string_view MUST_BE_FLAG = "must be true or false";

// clang-format off
const std::array<Field, 17> FIELDS{{
    {.path = "privacyPolicyUrl", .kind = FieldKind::TEXT, .requirement = "must be a text starting with https://",
     .text = [](Settings& _s) -> std::string& { return _s.privacyPolicyUrl; }, .textValid = IsHttpsUrl},
    {.path = "adSdkKey", .kind = FieldKind::TEXT,
     .requirement = "must be empty or 86 characters from A-Z, a-z, 0-9 and '_'",
     .text = [](Settings& _s) -> std::string& { return _s.adSdkKey; }, .textValid = IsAdSdkKey},
    {.path = "adInterstitialUnitId", .kind = FieldKind::TEXT, .requirement = "must be 16 lower-case hex digits",
     .text = [](Settings& _s) -> std::string& { return _s.adInterstitialUnitId; }, .textValid = IsAdUnitId},
    {.path = "adRewardedUnitId", .kind = FieldKind::TEXT, .requirement = "must be 16 lower-case hex digits",
     .text = [](Settings& _s) -> std::string& { return _s.adRewardedUnitId; }, .textValid = IsAdUnitId},
    {.path = "startupTimeoutSeconds", .kind = FieldKind::NUMBER,
     .requirement = "must be a number greater than 0 and at most 60",
     .number = [](Settings& _s) -> double& { return _s.startupTimeoutSeconds; },
     .minimum = 0.0, .minimumExcluded = true, .maximum = 60.0},
    {.path = "ads.initDelaySeconds", .kind = FieldKind::NUMBER, .requirement = "must be a number of at least 0",
     .number = [](Settings& _s) -> double& { return _s.ads.initDelaySeconds; }},
    {.path = "ads.loadLatencySeconds", .kind = FieldKind::NUMBER, .requirement = "must be a number of at least 0",
     .number = [](Settings& _s) -> double& { return _s.ads.loadLatencySeconds; }},
    {.path = "ads.fillRate", .kind = FieldKind::NUMBER, .requirement = "must be a number from 0 to 1",
     .number = [](Settings& _s) -> double& { return _s.ads.fillRate; }, .maximum = 1.0},
    {.path = "ads.consentState", .kind = FieldKind::TEXT,
     .requirement = "must be a text: NOT_REQUIRED, REQUIRED or UNKNOWN",
     .text = [](Settings& _s) -> std::string& { return _s.ads.consentState; }, .textValid = IsConsentState},
    {.path = "ads.interstitialCloseAfterSeconds", .kind = FieldKind::NUMBER,
     .requirement = "must be a number of at least 0",
     .number = [](Settings& _s) -> double& { return _s.ads.interstitialCloseAfterSeconds; }},
    {.path = "ads.videoSeconds", .kind = FieldKind::NUMBER, .requirement = "must be a number greater than 0",
     .number = [](Settings& _s) -> double& { return _s.ads.videoSeconds; }, .minimumExcluded = true},
    {.path = "ads.failDisplay", .kind = FieldKind::FLAG, .requirement = MUST_BE_FLAG,
     .flag = [](Settings& _s) -> bool& { return _s.ads.failDisplay; }},
    {.path = "analytics.enabled", .kind = FieldKind::FLAG, .requirement = MUST_BE_FLAG,
     .flag = [](Settings& _s) -> bool& { return _s.analytics.enabled; }},
    {.path = "analytics.dependencyCheckFails", .kind = FieldKind::FLAG, .requirement = MUST_BE_FLAG,
     .flag = [](Settings& _s) -> bool& { return _s.analytics.dependencyCheckFails; }},
    {.path = "analytics.sessionTimeoutMinutes", .kind = FieldKind::NUMBER,
     .requirement = "must be a number greater than 0",
     .number = [](Settings& _s) -> double& { return _s.analytics.sessionTimeoutMinutes; },
     .minimumExcluded = true},
    // The groups themselves, so a group given as a plain value gets a clear message.
    {.path = "ads", .kind = FieldKind::TEXT, .requirement = "must be an object"},
    {.path = "analytics", .kind = FieldKind::TEXT, .requirement = "must be an object"},
}};
// clang-format on

bool IsGroup(const Field& _field)
{
    return _field.text == nullptr && _field.number == nullptr && _field.flag == nullptr;
}

const Field* FindField(std::string_view _path)
{
    for (const Field& field : FIELDS)
    {
        if (field.path == _path)
        {
            return &field;
        }
    }
    return nullptr;
}

[[noreturn]] void Fail(std::string_view _source, std::string_view _problem)
{
    throw SettingsError(std::string(_source) + ": " + std::string(_problem));
}

[[noreturn]] void FailField(std::string_view _source, const Field& _field)
{
    Fail(_source, std::string(_field.path) + " " + std::string(_field.requirement));
}

// Real field paths are far shorter; a long unknown name may be the SDK key typed in the wrong place.
constexpr std::size_t LONGEST_SHOWN_UNKNOWN_NAME = 40;

[[noreturn]] void FailUnknown(std::string_view _source, std::string_view _path)
{
    if (_path.size() > LONGEST_SHOWN_UNKNOWN_NAME)
    {
        Fail(_source, "unknown field of " + std::to_string(_path.size()) + " characters (not shown)");
    }
    Fail(_source, "unknown field \"" + std::string(_path) + "\"");
}

bool InRange(const Field& _field, double _value)
{
    if (!std::isfinite(_value) || _value > _field.maximum)
    {
        return false;
    }
    return _field.minimumExcluded ? _value > _field.minimum : _value >= _field.minimum;
}

void SetText(Settings& _settings, const Field& _field, std::string_view _value, std::string_view _source)
{
    if (!_field.textValid(_value))
    {
        FailField(_source, _field);
    }
    _field.text(_settings).assign(_value);
}

void SetNumber(Settings& _settings, const Field& _field, double _value, std::string_view _source)
{
    if (!InRange(_field, _value))
    {
        FailField(_source, _field);
    }
    _field.number(_settings) = _value;
}

void ApplyObject(Settings& _settings, const Json& _object, const std::string& _prefix,
                 std::string_view _source)
{
    for (const auto& [name, value] : _object.items())
    {
        const std::string path = _prefix.empty() ? name : _prefix + "." + name;
        const Field* field = FindField(path);
        if (field == nullptr)
        {
            FailUnknown(_source, path);
        }
        if (IsGroup(*field))
        {
            if (!value.is_object())
            {
                FailField(_source, *field);
            }
            ApplyObject(_settings, value, path, _source);
            continue;
        }
        switch (field->kind)
        {
            case FieldKind::TEXT:
                if (!value.is_string())
                {
                    FailField(_source, *field);
                }
                SetText(_settings, *field, value.get_ref<const std::string&>(), _source);
                break;
            case FieldKind::NUMBER:
                if (!value.is_number())
                {
                    FailField(_source, *field);
                }
                SetNumber(_settings, *field, value.get<double>(), _source);
                break;
            case FieldKind::FLAG:
                if (!value.is_boolean())
                {
                    FailField(_source, *field);
                }
                field->flag(_settings) = value.get<bool>();
                break;
        }
    }
}

// Reads a whole file; false when it does not exist. Throws SettingsError when it exists but cannot be read.
bool ReadFile(const fs::path& _path, std::string& _contents)
{
    std::error_code error;
    const fs::file_status status = fs::status(_path, error);
    if (status.type() == fs::file_type::not_found)
    {
        return false;
    }
    if (error || !fs::is_regular_file(status))
    {
        Fail(_path.string(), "cannot be read (not a regular file)");
    }
    std::ifstream stream(_path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream || !text)
    {
        Fail(_path.string(), "cannot be read");
    }
    _contents = std::move(text).str();
    return true;
}

}  // namespace

Settings Settings::Load(const fs::path& _assetsFile, const fs::path& _dataDir,
                        const std::vector<std::string>& _overrides)
{
    Settings settings;
    std::string text;
    if (!ReadFile(_assetsFile, text))
    {
        Fail(_assetsFile.string(), "not found; the game's settings file is required");
    }
    settings.ApplyJson(text, _assetsFile.string());
    if (!_dataDir.empty())
    {
        const fs::path local = _dataDir / DATA_DIR_FILE_NAME;
        if (ReadFile(local, text))
        {
            settings.ApplyJson(text, local.string());
        }
    }
    for (const std::string& pair : _overrides)
    {
        settings.ApplyOverride(pair);
    }
    return settings;
}

void Settings::ApplyJson(std::string_view _text, std::string_view _source)
{
    Json document;
    try
    {
        document = Json::parse(_text);
    }
    catch (const Json::parse_error& _error)
    {
        // The parser's own message quotes the text it choked on, which may be the SDK key.
        Fail(_source, "not valid JSON (error at byte " + std::to_string(_error.byte) + ")");
    }
    catch (const Json::exception&)
    {
        Fail(_source, "not valid JSON (a number too large to hold)");
    }
    if (!document.is_object())
    {
        Fail(_source, "must hold a JSON object of settings");
    }
    Settings updated = *this;
    ApplyObject(updated, document, std::string(), _source);
    *this = std::move(updated);
}

void Settings::ApplyOverride(std::string_view _pair)
{
    const std::string_view source = COMMAND_LINE;
    const std::size_t equals = _pair.find('=');
    if (equals == std::string_view::npos)
    {
        // The text itself is not repeated: it could be a mistyped SDK key.
        Fail(source, "an override without '=' (expected field.path=value)");
    }
    const std::string_view path = _pair.substr(0, equals);
    const std::string_view value = _pair.substr(equals + 1);
    const Field* field = FindField(path);
    if (field == nullptr)
    {
        FailUnknown(source, path);
    }
    if (IsGroup(*field))
    {
        Fail(source,
             std::string(path) + " is a group; set its fields as " + std::string(path) + ".<field>=value");
    }
    Settings updated = *this;
    switch (field->kind)
    {
        case FieldKind::TEXT:
            SetText(updated, *field, value, source);
            break;
        case FieldKind::NUMBER:
        {
            double number = 0.0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
            {
                FailField(source, *field);
            }
            SetNumber(updated, *field, number, source);
            break;
        }
        case FieldKind::FLAG:
            if (value != "true" && value != "false")
            {
                FailField(source, *field);
            }
            field->flag(updated) = value == "true";
            break;
    }
    *this = std::move(updated);
}

std::string Settings::ToString() const
{
    const Json dump = {
        {"privacyPolicyUrl", privacyPolicyUrl},
        {"adSdkKey", adSdkKey.empty() ? "" : "***"},
        {"adInterstitialUnitId", adInterstitialUnitId},
        {"adRewardedUnitId", adRewardedUnitId},
        {"startupTimeoutSeconds", startupTimeoutSeconds},
        {"ads",
         {
             {"initDelaySeconds", ads.initDelaySeconds},
             {"loadLatencySeconds", ads.loadLatencySeconds},
             {"fillRate", ads.fillRate},
             {"consentState", ads.consentState},
             {"interstitialCloseAfterSeconds", ads.interstitialCloseAfterSeconds},
             {"videoSeconds", ads.videoSeconds},
             {"failDisplay", ads.failDisplay},
         }},
        {"analytics",
         {
             {"enabled", analytics.enabled},
             {"dependencyCheckFails", analytics.dependencyCheckFails},
             {"sessionTimeoutMinutes", analytics.sessionTimeoutMinutes},
         }},
    };
    // Replace rather than throw on bad UTF-8 from a command-line text: a dump must always work.
    return dump.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
