// The --window value: two positive whole numbers around an 'x', nothing else.
#include <gtest/gtest.h>

#include "engine/platform/window_size.h"

namespace
{

// Parse is strict: the whole text must be digits, one 'x' in either case, then digits, or the
// result is empty. Each side must lie between 1 and 16384, and leading zeros change nothing.
// ToString writes the lower-case form, which Parse reads back to an equal size.
TEST(WindowSize, ParsesWellFormedSizesAndRefusesEverythingElse)
{
    struct Case
    {
        const char* text;
        std::optional<engine::WindowSize> expected;
    };
    // 16384 and 16385 sit on both sides of the limit. The row of twenty nines is too large even
    // for a 64-bit integer, so it must be refused and not wrap round to a small number.
    const Case cases[] = {
        {"720x1280", engine::WindowSize{720, 1280}},
        {"1X1", engine::WindowSize{1, 1}},
        {"0720x01280", engine::WindowSize{720, 1280}},
        {"16384x16384", engine::WindowSize{16384, 16384}},
        {"16385x100", std::nullopt},
        {"99999999999999999999x100", std::nullopt},
        {"0x1280", std::nullopt},
        {"720x0", std::nullopt},
        {"-720x1280", std::nullopt},
        {"+720x1280", std::nullopt},
        {"720x-1280", std::nullopt},
        {"720.5x1280", std::nullopt},
        {"720 x1280", std::nullopt},
        {" 720x1280", std::nullopt},
        {"720x1280 ", std::nullopt},
        {"720x1280x2", std::nullopt},
        {"720", std::nullopt},
        {"x1280", std::nullopt},
        {"720x", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {"720*1280", std::nullopt},
        {"widexhigh", std::nullopt},
    };
    for (const Case& c : cases)
    {
        // The quotes make leading and trailing spaces visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(engine::WindowSize::Parse(c.text), c.expected);
    }
}

TEST(WindowSize, PrintsTheFormItParses)
{
    const engine::WindowSize size{540, 960};
    EXPECT_EQ(size.ToString(), "540x960");
    // This ties the two functions together, so a change to the printed form that Parse cannot read
    // fails here.
    EXPECT_EQ(engine::WindowSize::Parse(size.ToString()), size);
}

}  // namespace
