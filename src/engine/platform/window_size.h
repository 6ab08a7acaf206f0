// WindowSize: a window's size in points, and the "WIDTHxHEIGHT" text the command line gives it in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

struct WindowSize
{
    // Larger sides than this are typos, and no GL driver gives framebuffers that big.
    static constexpr int MAX_SIDE = 16384;

    int width = 0;
    int height = 0;

    // "720x1280" (an 'X' works too): two whole numbers 1..MAX_SIDE, no signs, spaces or other text.
    static std::optional<WindowSize> Parse(std::string_view _text);
    std::string ToString() const { return std::to_string(width) + "x" + std::to_string(height); }

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

}  // namespace engine
