// FontLibrary: finds font files by family name through fontconfig and keeps one TtfFont per family.
// The game's text uses DEFAULT_FAMILY unless it asks for another.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ttf_font.h"

namespace engine
{

class FontLibrary
{
public:
    static constexpr std::string_view DEFAULT_FAMILY = "DejaVu Sans";

    // The file fontconfig picks for the family. fontconfig always offers some font, so a pick of
    // another family counts as not found: false with MissingFontMessage in _error.
    static bool FindFontFile(std::string_view _family, std::string& _path, std::string& _error);
    // "no font found for 'DejaVu Sans': install fonts-dejavu-core", with the package to install.
    static std::string MissingFontMessage(std::string_view _family);

    explicit FontLibrary(TtfFont::Options _options = {}) : m_Options(_options) {}

    // The family's font, opened on first use; nullptr with the reason in _error.
    std::shared_ptr<TtfFont> Load(std::string_view _family, std::string& _error);
    // As Load, but throws std::runtime_error with the reason: for start-up, where a missing font is fatal.
    std::shared_ptr<TtfFont> LoadOrThrow(std::string_view _family);
    std::shared_ptr<TtfFont> Default() { return LoadOrThrow(DEFAULT_FAMILY); }

private:
    TtfFont::Options m_Options;
    std::map<std::string, std::shared_ptr<TtfFont>, std::less<>> m_Fonts;
};

}  // namespace engine
