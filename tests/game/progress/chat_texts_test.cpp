// The chat file: sound lines are read as written (comments, blank lines, line breaks, UTF-8 bytes),
// each kind of fault is refused with the file and the line, hostile text is bounded, and the
// shipped file gives both sides of every chat the story shows.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/progress/authored_data.h"
#include "game/progress/chat_texts.h"

namespace
{

namespace fs = std::filesystem;
using game::AuthoredData;
using game::AuthoredDataError;
using game::ChatTexts;

// Feeds chat text to the parser as in-memory strings and checks either the entries that come back
// or the AuthoredDataError that is thrown. Three table-driven tests pass a label in place of a
// real path, so the parser is exercised without touching the disk. The last two tests go through
// the loader instead: one reads the assets folder of the source tree, reached from the path of
// this source file, and the other writes small files into a temporary folder. A sound text yields
// a ChatTexts whose Find gives a pointer, null for an absent id, so each test checks the pointer
// or relies on a known entry before reading through it.
const fs::path SHIPPED_ASSETS = fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
// A label for error messages: the parser gets the text beside it, so nothing is opened under this
// name.
const std::string FILE_NAME = "assets/chat/chat.txt";

TEST(ChatTexts, SoundLinesAreReadAsWritten)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* id;
        std::string expected;
    };
    // The line break case holds a backslash followed by the letter n, two characters that become
    // one newline, while a backslash before another letter stays as it is. A real tab inside the
    // text becomes a space. The longest text has exactly TEXT_BYTES_MAX bytes and must pass; the
    // fault test below takes one byte more and must be refused.
    const Case cases[] = {
        {"a tab between", "me_01\tHello there!\n", "me_01", "Hello there!"},
        {"spaces between", "partner_33   See you soon.", "partner_33", "See you soon."},
        {"blanks around", "  \tme_12 \t Thank you!\t  \n", "me_12", "Thank you!"},
        {"a line break", "me_02\tFirst line\\nsecond line", "me_02", "First line\nsecond line"},
        {"a lone backslash", "me_02\tA back\\slash", "me_02", "A back\\slash"},
        {"a tab in the text", "me_02\tOne\ttwo", "me_02", "One two"},
        {"Windows line ends", "# note\r\nme_03\tHi!\r\npartner_03\tHey\r\n", "me_03", "Hi!"},
        {"UTF-8 kept as bytes", "partner_04\tCaf\xc3\xa9 cr\xc3\xa8me \xf0\x9f\x8d\xaa", "partner_04",
         "Caf\xc3\xa9 cr\xc3\xa8me \xf0\x9f\x8d\xaa"},
        {"comments and blank lines", "# the story\n\n   \n  # indented note\npartner_21\tWelcome!\n\n",
         "partner_21", "Welcome!"},
        {"a hash inside a text", "me_31\tTable #1 is ready", "me_31", "Table #1 is ready"},
        {"longest text", "me_11\t" + std::string(ChatTexts::TEXT_BYTES_MAX, 'a'), "me_11",
         std::string(ChatTexts::TEXT_BYTES_MAX, 'a')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ChatTexts chats = game::ParseChatTexts(c.text, FILE_NAME);
        // ASSERT stops the test here on a missing id, because the next line reads through the
        // pointer.
        ASSERT_NE(chats.Find(c.id), nullptr);
        EXPECT_EQ(*chats.Find(c.id), c.expected);
    }
}

TEST(ChatTexts, ALeftOutChatHasNoText)
{
    // One side without the other is no parse fault. Find answers null for it, which a caller can
    // tell apart from an empty text.
    const ChatTexts chats = game::ParseChatTexts("me_01\tOnly my side.\n", FILE_NAME);
    EXPECT_EQ(chats.Entries().size(), 1u);
    EXPECT_EQ(chats.Find("partner_01"), nullptr);
    EXPECT_EQ(chats.Find("me_02"), nullptr);
    EXPECT_TRUE(game::ParseChatTexts("", FILE_NAME).Empty());
    EXPECT_TRUE(game::ParseChatTexts("# nothing yet\n", FILE_NAME).Empty());
}

TEST(ChatTexts, EachKindOfFaultIsRefusedWithFileAndLine)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> named;
    };
    const std::string good = "# chats\nme_01\tHello!\n";
    const Case cases[] = {
        {"unknown number", good + "me_05\tHi", {"line 3", "\"me_05\"", "01 02 03 04 11"}},
        {"unknown side", good + "them_01\tHi", {"line 3", "\"them_01\""}},
        {"no number", "partner_\tHi", {"line 1", "\"partner_\""}},
        {"number without its zero", "me_1\tHi", {"line 1", "\"me_1\""}},
        {"case matters", "Me_01\tHi", {"line 1", "\"Me_01\""}},
        {"no separator", "me_01Hello", {"line 1", "\"me_01Hello\""}},
        {"a text alone", good + "\nHello, how are you?", {"line 4", "\"Hello,\""}},
        {"no text", good + "partner_01", {"line 3", "partner_01", "no text"}},
        {"only blanks after the id", good + "partner_01 \t ", {"line 3", "partner_01", "no text"}},
        {"twice", good + "me_01\tAgain", {"line 3", "me_01", "line 2"}},
        {"text too long",
         "me_11\t" + std::string(ChatTexts::TEXT_BYTES_MAX + 1, 'a'),
         {"line 1", "me_11", std::to_string(ChatTexts::TEXT_BYTES_MAX + 1),
          std::to_string(ChatTexts::TEXT_BYTES_MAX)}},
        {"line too long",
         good + "# " + std::string(ChatTexts::LINE_BYTES_MAX, '#'),
         {"line 3", std::to_string(ChatTexts::LINE_BYTES_MAX)}},
        {"a control character", "me_01\tHel\x01lo", {"line 1", "control character", "byte 1"}},
        {"a NUL byte", std::string("me_01\tHel\0lo", 12), {"line 1", "control character", "byte 0"}},
        {"a carriage return inside", "me_01\tHel\rlo", {"line 1", "control character"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            game::ParseChatTexts(c.text, FILE_NAME);
            // Reached when no exception came, so a fault that is silently accepted fails the case.
            ADD_FAILURE() << "parsed";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            // A search backwards from position 0 can match at the very start and nowhere else, so
            // this tests for a prefix.
            EXPECT_EQ(message.rfind(FILE_NAME + ": ", 0), 0u) << message;
            // The message has to fit one log line, even when the faulty text held line breaks.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            for (const std::string& part : c.named)
            {
                EXPECT_NE(message.find(part), std::string::npos) << message << "\n  lacks: " << part;
            }
        }
    }
}

// What a fuzzer would try: huge files, huge lines, a huge id, binary noise. Each is refused or read
// within the bounds, with a short message and no crash.
TEST(ChatTexts, HostileTextIsBounded)
{
    std::string noise;
    for (int i = 0; i < 4096; ++i)
    {
        // Since 131 is odd, each run of 256 steps gives every byte value once, and 4096 steps
        // repeat that 16 times. The first values are 7, 138 and 13, so a control character already
        // stands at the start.
        noise += static_cast<char>((i * 131 + 7) % 256);
    }
    std::string manyLines;
    // Each round adds two bytes and may overshoot its limit by one. The 64 bytes held back leave
    // room for the 17 bytes of the last line, so the whole stays within the file bound.
    while (manyLines.size() < ChatTexts::FILE_BYTES_MAX - 64)
    {
        manyLines += "#\n";
    }
    manyLines += "me_01\tStill read.";
    struct Case
    {
        const char* what;
        std::string text;
        bool refused;
    };
    // The sizes aim at one bound at a time. The huge id makes a line of 5 + (LINE_BYTES_MAX - 10)
    // + 3 bytes, two under the line bound, so the id itself has to be refused. The last case makes
    // 6 + (LINE_BYTES_MAX - 7) + 1, exactly the bound, and its spaces all belong to the separator.
    const Case cases[] = {
        {"past the file bound", std::string(ChatTexts::FILE_BYTES_MAX + 1, '\n'), true},
        {"one endless line", std::string(ChatTexts::FILE_BYTES_MAX, 'x'), true},
        {"a huge id", "me_01" + std::string(ChatTexts::LINE_BYTES_MAX - 10, '1') + "\tHi", true},
        {"binary noise", noise, true},
        {"many short lines within the bound", manyLines, false},
        {"a line at the bound", "me_01\t" + std::string(ChatTexts::LINE_BYTES_MAX - 7, ' ') + "x", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        try
        {
            const ChatTexts chats = game::ParseChatTexts(c.text, FILE_NAME);
            EXPECT_FALSE(c.refused) << "parsed";
            // Both accepted cases end in a me_01 entry, so finding it shows that the parser read
            // through to the end.
            EXPECT_NE(chats.Find("me_01"), nullptr);
        }
        catch (const AuthoredDataError& _error)
        {
            EXPECT_TRUE(c.refused) << _error.what();
            // With at most 199 bytes besides the file name, a message cannot grow with the input
            // it complains about.
            EXPECT_LT(std::string(_error.what()).size(), FILE_NAME.size() + 200) << _error.what();
        }
    }
}

// The id is appended unchanged to a fixed prefix. The story screen looks its pictures up by these
// strings, so a change here leaves chat sides empty.
TEST(ChatTexts, PicturePathsAreTheStorysPaths)
{
    EXPECT_EQ(ChatTexts::PicturePath("me_01"), "Chat/img_chat_me_01");
    EXPECT_EQ(ChatTexts::PicturePath("partner_33"), "Chat/img_chat_partner_33");
}

TEST(ShippedChats, EveryChatOfTheStoryHasBothSides)
{
    const ChatTexts chats = AuthoredData::Load(SHIPPED_ASSETS).Chats;
    // Together with the loop below, which finds each expected id, the count rules out any surplus
    // entry.
    EXPECT_EQ(chats.Entries().size(), 2 * ChatTexts::CHAT_NUMBERS.size());
    for (std::string_view number : ChatTexts::CHAT_NUMBERS)
    {
        for (std::string_view side : {ChatTexts::ME_PREFIX, ChatTexts::PARTNER_PREFIX})
        {
            const std::string id = std::string(side) + std::string(number);
            SCOPED_TRACE(id);
            ASSERT_NE(chats.Find(id), nullptr);
            EXPECT_FALSE(chats.Find(id)->empty());
        }
    }
    // The story tells the two debts by their amounts.
    EXPECT_NE(chats.Find("partner_22")->find("100"), std::string::npos);
    // The amount alone is looked for, so the wording around it may change freely.
    EXPECT_NE(chats.Find("partner_02")->find("1000"), std::string::npos);
}

// The loader reads the file from the assets folder; a missing or unreadable file stops the start-up
// like any other data file, with the file named.
struct ChatFolder : ::testing::Test
{
    fs::path dir;

    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // path is valid to copy after the call.
        std::string pattern = (fs::temp_directory_path() / "macaron-chat-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ChatFolder, TheLoaderNamesTheFileOfAFault)
{
    struct Case
    {
        const char* what;
        bool write;
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"missing", false, "", "cannot be read"},
        {"too big", true, std::string(ChatTexts::FILE_BYTES_MAX + 1, '#'), "larger than"},
        {"bad line", true, "me_01\tHi\nnonsense\n", "line 2"},
    };
    const fs::path file = dir / "chat.txt";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one path, so a file left by an earlier case must not stand in for a
        // missing one. Removing an absent file is no error.
        fs::remove(file);
        if (c.write)
        {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the loader opens the file. Binary mode keeps them unchanged.
            std::ofstream(file, std::ios::binary) << c.text;
        }
        try
        {
            AuthoredData::LoadChats(file);
            ADD_FAILURE() << "loaded";
        }
        catch (const AuthoredDataError& _error)
        {
            const std::string message = _error.what();
            // The loader puts the path it was given in front, where the parser tests see their
            // label.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    std::ofstream(file, std::ios::binary) << "partner_13\tMy treat!\n";
    // The loaded object is a temporary that lives until the comparison is done, so the pointer
    // from Find must not be kept beyond this statement.
    EXPECT_EQ(*AuthoredData::LoadChats(file).Find("partner_13"), "My treat!");
}

}  // namespace
