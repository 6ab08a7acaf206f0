// Bounded JSON reading: hostile nesting, sizes, texts and numbers are refused with a short message
// naming where, without recursion; excerpts of any value stay short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/bounded_json.h"
#include "store_temp_directory.h"

namespace
{

using engine::BoundedJson;
using Json = nlohmann::ordered_json;

// Builds _depth openings, a single 0, and as many closings, so Nested(2) gives [[0]]. The loops
// keep the helper itself free of recursion at 70,000 levels, and other brackets can be passed to
// nest objects.
std::string Nested(std::size_t _depth, const std::string& _open = "[", const std::string& _close = "]")
{
    std::string text;
    // The extra byte is for the 0 in the middle.
    text.reserve(_depth * (_open.size() + _close.size()) + 1);
    for (std::size_t i = 0; i < _depth; ++i)
    {
        text += _open;
    }
    text += "0";
    for (std::size_t i = 0; i < _depth; ++i)
    {
        text += _close;
    }
    return text;
}

// Bounds low enough that a table entry can sit exactly on one or go one past it in a few
// characters. Tests that need a wider bound raise it on their own copy.
BoundedJson::Limits Small()
{
    BoundedJson::Limits limits;
    limits.maxBytes = 1024 * 1024;
    limits.maxDepth = 4;
    limits.maxStringBytes = 8;
    limits.maxArrayItems = 3;
    limits.maxObjectMembers = 2;
    return limits;
}

// Uses the JSON library's own parser as the reference. The table includes the largest unsigned and
// the smallest signed 64-bit integers, which would lose digits if read as doubles, and a repeated
// key, which must resolve the way the library resolves it.
TEST(BoundedJson, ValuesWithinTheLimitsReadAsTheLibraryReadsThem)
{
    const std::string texts[] = {
        R"({"a":[1,-2,3.5],"b":{"c":"x\u00e9\n","d":null}})",
        R"([true,false,18446744073709551615,-9223372036854775808])",
        R"("plain")",
        R"({"z":1,"a":2,"z":3})",
        "  7  ",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        BoundedJson::Limits limits = Small();
        // The second text has four entries and the fourth writes three fields, which the small
        // bounds of 3 and 2 would refuse. The depth bound of 4 is left as it is.
        limits.maxStringBytes = 100;
        limits.maxArrayItems = 100;
        limits.maxObjectMembers = 100;
        Json value;
        BoundedJson::Refusal refusal;
        ASSERT_TRUE(BoundedJson::Parse(text, limits, value, refusal)) << refusal.Describe();
        EXPECT_EQ(value, Json::parse(text));
        EXPECT_EQ(value.dump(), Json::parse(text).dump());  // key order kept too
    }
}

// Pairs inputs exactly at a bound with inputs one past it. An empty problem marks a text that must
// be accepted; otherwise the path has to name the place of the first offending value.
TEST(BoundedJson, EachLimitRefusesTheFirstValuePastItAndSaysWhere)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string path;
        std::string problem;
    };
    // Paths join field names with dots and put array positions in brackets. A field name that is
    // too long is reported at the object holding it, so that path stops at a. Byte positions count
    // from 1: in {"a":[1,} the stray brace is byte 9. The oversized text is all spaces, so getting
    // the size message rather than a syntax one shows that length is checked first.
    const Case cases[] = {
        {"depth at the bound", Nested(4), "", ""},
        {"depth past the bound", Nested(5), "[0][0][0][0]", "nests deeper than 4 levels"},
        {"deep objects", Nested(5, "{\"k\":", "}"), "k.k.k.k", "nests deeper than 4 levels"},
        {"70,000 levels", Nested(70000), "[0][0][0][0]", "nests deeper than 4 levels"},
        {"entries at the bound", "[1,2,3]", "", ""},
        {"entries past the bound", "[1,2,3,4]", "[3]", "more than 3 entries"},
        {"fields at the bound", R"({"a":1,"b":2})", "", ""},
        {"fields past the bound", R"({"a":{"b":1,"c":2,"d":3}})", "a", "more than 2 fields"},
        {"text at the bound", R"({"a":"12345678"})", "", ""},
        {"text past the bound", R"({"a":[0,"123456789"]})", "a[1]", "text of 9 bytes"},
        {"field name past the bound", R"({"a":{"123456789":0}})", "a", "field name of 9 bytes"},
        {"number past a double", R"({"a":[1,1e400]})", "a[1]", "the number 1e400 is out of range"},
        {"negative number past a double", "-1e999", "", "the number -1e999 is out of range"},
        {"broken text", R"({"a":[1,})", "a[1]", "not valid JSON at byte 9 (near \"1,}\")"},
        {"trailing junk", "[1] x", "", "not valid JSON"},
        {"empty text", "", "", "not valid JSON"},
        {"whole text past the bound", std::string(1024 * 1024 + 1, ' '), "",
         "1048577 bytes, more than the 1048576"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Json value;
        BoundedJson::Refusal refusal;
        const bool parsed = BoundedJson::Parse(c.text, Small(), value, refusal);
        if (c.problem.empty())
        {
            EXPECT_TRUE(parsed) << refusal.Describe();
            continue;
        }
        EXPECT_FALSE(parsed);
        // A refused text must not leave a partly built value behind for the caller.
        EXPECT_TRUE(value.is_null());
        EXPECT_EQ(refusal.path, c.path);
        // Searched for as a part, because the table holds only the telling piece of some messages.
        EXPECT_NE(refusal.problem.find(c.problem), std::string::npos) << refusal.problem;
        // With an empty path the refusal concerns the text or its top value, and the description
        // is the bare problem. Otherwise it reads like "at a[1]: " followed by the problem.
        EXPECT_EQ(refusal.Describe(),
                  c.path.empty() ? refusal.problem : "at " + c.path + ": " + refusal.problem);
    }
}

// Puts a huge piece into each part of a message in turn: the path, the quoted number, and the
// excerpt near a syntax error. None of them may be copied into the description at full length.
TEST(BoundedJson, RefusalsOfHugeNamesAndTokensStayShort)
{
    const std::string hugeName(1024 * 1024, 'n');
    const std::string hugeNumber = "1" + std::string(400, '0') + "e400";
    const std::string hugeBadToken = "[\"" + std::string(100000, 'x') + "\x01\"]";
    BoundedJson::Limits limits;
    // Raised above the size of the inputs, so that they get past the length checks and fail on the
    // number or the control character instead.
    limits.maxBytes = 2 * 1024 * 1024;
    limits.maxStringBytes = 2 * 1024 * 1024;
    for (const std::string& text : {"{\"" + hugeName + "\":[1e400]}", "[" + hugeNumber + "]", hugeBadToken})
    {
        Json value;
        BoundedJson::Refusal refusal;
        ASSERT_FALSE(BoundedJson::Parse(text, limits, value, refusal));
        // On failure only the first 300 bytes are printed, so an overlong description does not
        // flood the log.
        EXPECT_LT(refusal.Describe().size(), 200u) << refusal.Describe().substr(0, 300);
    }
}

// Short values must come out exactly as the library dumps them. Long ones are cut at the limit and
// get three dots, whether they are large through depth, through width or through one long text.
TEST(BoundedJson, ExcerptsMatchTheTextWhenShortAndStayBoundedWhenNot)
{
    const Json small = Json::parse(R"({"a":[1,2.5,"q\"\n"],"b":{},"c":[],"d":null,"e":true})");
    EXPECT_EQ(BoundedJson::Excerpt(small, 1000), small.dump());
    EXPECT_EQ(BoundedJson::Excerpt(Json("x"), 10), "\"x\"");

    // Built by hand, far deeper than any parse allows: the excerpt must not walk it recursively.
    Json deep = Json::array();
    Json* inner = &deep;
    for (int i = 0; i < 100000; ++i)
    {
        inner->push_back(Json::array());
        // The pointer stays valid because items are added only to the innermost array, so the
        // arrays that hold it are not resized again.
        inner = &inner->back();
    }
    Json wide = Json::array();
    for (int i = 0; i < 100000; ++i)
    {
        wide.push_back(i);
    }
    const Json longText = Json(std::string(1000000, 'y'));
    // Pointers avoid copying the values into the list; copying the deep one would recurse through
    // its 100,000 levels.
    for (const Json* value : std::vector<const Json*>{&deep, &wide, &longText})
    {
        const std::string excerpt = BoundedJson::Excerpt(*value, 60);
        // The limit of 60 covers the excerpt itself, and the three dots come on top.
        EXPECT_LE(excerpt.size(), 63u) << excerpt;
        EXPECT_EQ(excerpt.substr(excerpt.size() - 3), "...");
    }
    // The ten characters kept are the bracket, five digits and four commas.
    EXPECT_EQ(BoundedJson::Excerpt(wide, 10), "[0,1,2,3,4...");
}

// The limits count bytes of the source text, not the quotes or dots added around it. A text
// exactly as long as the limit comes back without dots.
TEST(BoundedJson, QuotesAndCutsNeverSplitACharacterOrPassAControlCharacter)
{
    // The control character is written out as an escape, so it cannot reach a terminal or log raw.
    EXPECT_EQ(BoundedJson::Quote("a\"b\\c\x01", 100), "\"a\\\"b\\\\c\\u0001\"");
    EXPECT_EQ(BoundedJson::Quote("abcdef", 3), "\"abc\"...");
    EXPECT_EQ(BoundedJson::Cut("abcdef", 6), "abcdef");
    EXPECT_EQ(BoundedJson::Cut("abcdef", 4), "abcd...");
    // "é" is two bytes: a cut through it backs off to before it.
    EXPECT_EQ(BoundedJson::Cut("ab\xc3\xa9z", 3), "ab...");
    EXPECT_EQ(BoundedJson::Quote("ab\xc3\xa9z", 3), "\"ab\"...");
}

// The limit is inclusive: 100 bytes pass a limit of 100. Each failure is told apart by its
// message, so a wrong type of path is not mistaken for a missing file.
TEST(BoundedJson, ReadsWholeSmallFilesAndRefusesLargeOnesAndNonFiles)
{
    enginetest::StoreTempDirectory directory;
    const std::filesystem::path file = directory.Path() / "data.json";
    std::string text;
    std::string problem;

    enginetest::WriteFile(file, std::string(100, 'a'));
    ASSERT_TRUE(BoundedJson::ReadFile(file, 100, text, problem)) << problem;
    EXPECT_EQ(text, std::string(100, 'a'));

    enginetest::WriteFile(file, std::string(200 * 1024, 'a'));
    EXPECT_FALSE(BoundedJson::ReadFile(file, 100 * 1024, text, problem));
    EXPECT_NE(problem.find("larger than the 102400 bytes"), std::string::npos) << problem;
    // The text still held the 100 bytes of the earlier read, so this shows that a refusal clears
    // it.
    EXPECT_TRUE(text.empty());

    EXPECT_FALSE(BoundedJson::ReadFile(directory.Path(), 100, text, problem));
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
    // A device that yields bytes without end has to be refused for what it is, before any attempt
    // to read it to its end.
    EXPECT_FALSE(BoundedJson::ReadFile("/dev/zero", 100, text, problem));
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
    EXPECT_FALSE(BoundedJson::ReadFile(directory.Path() / "missing.json", 100, text, problem));
    EXPECT_NE(problem.find("cannot be read"), std::string::npos) << problem;
}

}  // namespace
