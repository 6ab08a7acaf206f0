// FontLibrary: the fontconfig query (like fc-match) and the per-family cache.
#include "engine/render/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace engine
{

namespace
{

// Turns a family name into an open font by asking fontconfig for its best match and accepting it
// only when the family is the one asked for. Load checks the cache, then runs FindFontFile and
// opens the file it names; LoadOrThrow wraps Load and turns the error text into an exception.
// Fontconfig patterns are held in owning pointers, so every early return frees them.
struct PatternDeleter
{
    void operator()(FcPattern* _pattern) const { FcPatternDestroy(_pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool SameFamily(std::string_view _a, std::string_view _b)
{
    // The size test must come first, since std::equal reads as many characters from the second
    // name as the first one has. The casts matter because tolower is undefined for negative char
    // values.
    return _a.size() == _b.size() && std::equal(_a.begin(), _a.end(), _b.begin(),
                                                [](char _x, char _y) {
                                                    return std::tolower(static_cast<unsigned char>(_x)) ==
                                                           std::tolower(static_cast<unsigned char>(_y));
                                                });
}

}  // namespace

std::string FontLibrary::MissingFontMessage(std::string_view _family)
{
    // substr stops at the end of a shorter name, so short families simply do not match. The prefix
    // test is case-sensitive, unlike SameFamily.
    const bool dejaVu = _family.substr(0, 6) == "DejaVu";
    return "no font found for '" + std::string(_family) + "': install " +
           (dejaVu ? std::string("fonts-dejavu-core") : std::string("a font package that provides it"));
}

bool FontLibrary::FindFontFile(std::string_view _family, std::string& _path, std::string& _error)
{
    // Repeated calls are fine: fontconfig does nothing more once its configuration is loaded.
    if (FcInit() == FcFalse)
    {
        _error = "fontconfig could not start, so no font can be found for '" + std::string(_family) + "'";
        return false;
    }
    // A string_view need not end in a NUL, which FcNameParse relies on, hence the copy.
    const std::string query(_family);
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
    if (pattern == nullptr)
    {
        _error = MissingFontMessage(_family);
        return false;
    }
    // The family asked for, without any style the query carried (as in "DejaVu Sans:bold").
    FcChar8* asked = nullptr;
    // Has to be read before the substitutions below, which can add fallback families to the same
    // pattern. The text is copied because the pattern owns it.
    const std::string wanted = FcPatternGetString(pattern.get(), FC_FAMILY, 0, &asked) == FcResultMatch
                                   ? std::string(reinterpret_cast<const char*>(asked))
                                   : query;
    // FcFontMatch expects both substitutions to have been applied to the pattern, the
    // configuration's rules before the defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (match == nullptr || result != FcResultMatch)
    {
        _error = MissingFontMessage(_family);
        return false;
    }
    bool familyMatches = false;
    FcChar8* family = nullptr;
    // A font can carry several family names, for example in different languages, so one equal name
    // among them is enough.
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i)
    {
        familyMatches = familyMatches || SameFamily(reinterpret_cast<const char*>(family), wanted);
    }
    FcChar8* file = nullptr;
    if (!familyMatches || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
    {
        _error = MissingFontMessage(_family);
        return false;
    }
    // Copied here because the string belongs to the match, which is freed on return.
    _path = reinterpret_cast<const char*>(file);
    return true;
}

std::shared_ptr<TtfFont> FontLibrary::Load(std::string_view _family, std::string& _error)
{
    // Keys are compared exactly, so two spellings that differ only in case get separate entries,
    // even though both may lead to the same file.
    if (const auto found = m_Fonts.find(_family); found != m_Fonts.end())
    {
        return found->second;
    }
    std::string path;
    if (!FindFontFile(_family, path, _error))
    {
        return nullptr;
    }
    std::shared_ptr<TtfFont> font = TtfFont::Open(path, std::string(_family), _error, m_Options);
    // Only successes are kept, so a family that failed is looked up again on the next call.
    if (font != nullptr)
    {
        m_Fonts.emplace(std::string(_family), font);
    }
    return font;
}

std::shared_ptr<TtfFont> FontLibrary::LoadOrThrow(std::string_view _family)
{
    std::string error;
    std::shared_ptr<TtfFont> font = Load(_family, error);
    if (font == nullptr)
    {
        throw std::runtime_error(error);
    }
    return font;
}

}  // namespace engine
