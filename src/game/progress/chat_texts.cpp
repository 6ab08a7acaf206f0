// Reading the chat file: one pass over the bytes, every line and text bounded before it is kept.
#include "game/progress/chat_texts.h"

#include <algorithm>

#include "engine/platform/bounded_json.h"
#include "game/progress/authored_data_error.h"

namespace game
{

namespace
{

// How much of an id an error line quotes.
constexpr std::size_t SHOWN_BYTES = 40;

bool IsBlank(char _c)
{
    return _c == ' ' || _c == '\t';
}

// Control characters other than the tab have no place in a bubble and often mean a binary file.
bool IsControl(char _c)
{
    const auto byte = static_cast<unsigned char>(_c);
    return (byte < 0x20 && _c != '\t') || byte == 0x7f;
}

// Returns a view into the same bytes, so the result lives only as long as the text it came from.
// An all-blank input shrinks to an empty view, and each loop tests for that first because front
// and back need at least one byte.
std::string_view Trim(std::string_view _text)
{
    while (!_text.empty() && IsBlank(_text.front()))
    {
        _text.remove_prefix(1);
    }
    while (!_text.empty() && IsBlank(_text.back()))
    {
        _text.remove_suffix(1);
    }
    return _text;
}

std::string NumberList()
{
    std::string list;
    for (std::string_view number : ChatTexts::CHAT_NUMBERS)
    {
        // The separator goes in front of every number but the first, which gives "01 02 03" with
        // no blank at either end.
        list += list.empty() ? "" : " ";
        list += number;
    }
    return list;
}

// Carries the file name and the current line number, so a fault found at any depth of the parse
// names its place. The name is held by reference and must outlive the reader.
class LineReader
{
public:
    explicit LineReader(const std::string& _fileName) : m_FileName(_fileName) {}

    void SetLine(std::size_t _number) { m_Line = _number; }

    [[noreturn]] void Fail(const std::string& _problem) const
    {
        throw AuthoredDataError(m_FileName + ": line " + std::to_string(m_Line) + ": " + _problem);
    }

    // "\n" becomes a line break; every other byte stays as it is.
    std::string Unescape(std::string_view _text) const
    {
        std::string text;
        text.reserve(_text.size());
        for (std::size_t i = 0; i < _text.size(); ++i)
        {
            if (IsControl(_text[i]))
            {
                Fail("the text holds a control character (byte " +
                     std::to_string(static_cast<unsigned char>(_text[i])) +
                     "); write \"\\n\" for a line break");
            }
            // The bounds test lets a lone backslash at the end of the text through as itself. A
            // backslash has no escape of its own: two of them followed by an n give one backslash
            // and a line break.
            if (_text[i] == '\\' && i + 1 < _text.size() && _text[i + 1] == 'n')
            {
                text += '\n';
                ++i;
                continue;
            }
            // A tab inside the text gets past IsControl and is stored as a single space.
            text += _text[i] == '\t' ? ' ' : _text[i];
        }
        return text;
    }

private:
    const std::string& m_FileName;
    std::size_t m_Line = 0;
};

}  // namespace

const std::string* ChatTexts::Find(std::string_view _id) const
{
    // The map's transparent comparison takes the view as it is, without building a string. The
    // pointer returned leads into the map, so it must not be kept longer than this object.
    const auto found = m_Texts.find(_id);
    return found == m_Texts.end() ? nullptr : &found->second;
}

bool ChatTexts::IsChatId(std::string_view _id)
{
    for (std::string_view prefix : {ME_PREFIX, PARTNER_PREFIX})
    {
        if (_id.substr(0, prefix.size()) == prefix)
        {
            const std::string_view number = _id.substr(prefix.size());
            // The whole remainder has to match an entry: "me_01" passes, while "me_1" and "me_011"
            // do not.
            return std::find(CHAT_NUMBERS.begin(), CHAT_NUMBERS.end(), number) != CHAT_NUMBERS.end();
        }
    }
    return false;
}

std::string ChatTexts::PicturePath(std::string_view _id)
{
    return std::string(PICTURE_BASE) + std::string(_id);
}

ChatTexts ParseChatTexts(std::string_view _text, const std::string& _fileName)
{
    LineReader reader(_fileName);
    // Checked before any line is scanned. It throws directly, since Fail would add a line number
    // when no line has been read yet.
    if (_text.size() > ChatTexts::FILE_BYTES_MAX)
    {
        throw AuthoredDataError(_fileName + ": is larger than the " +
                                std::to_string(ChatTexts::FILE_BYTES_MAX) + " bytes allowed");
    }
    ChatTexts chats;
    // Keeps the line where each id first appeared, so that the error for a repeated id can point
    // back to it.
    std::map<std::string, std::size_t, std::less<>> lineOfId;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < _text.size())
    {
        std::size_t end = _text.find('\n', start);
        if (end == std::string_view::npos)
        {
            // A last line without a newline runs to the end of the text; start then lands one past
            // the size and the loop ends.
            end = _text.size();
        }
        std::string_view line = _text.substr(start, end - start);
        start = end + 1;
        // Counted before any skip, so comments and blank lines keep the numbers an editor shows.
        reader.SetLine(++lineNumber);
        if (line.size() > ChatTexts::LINE_BYTES_MAX)
        {
            reader.Fail("is " + std::to_string(line.size()) + " bytes long; a line may hold at most " +
                        std::to_string(ChatTexts::LINE_BYTES_MAX));
        }
        // Files saved on Windows end their lines with a carriage return.
        if (!line.empty() && line.back() == '\r')
        {
            // This has to come before Trim, which does not count the carriage return as blank.
            // Left in place, it would reach Unescape as a control character and the line would be
            // refused.
            line.remove_suffix(1);
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#')
        {
            continue;
        }

        // With no blank in the line the id takes all of it and rest stays empty, which is refused
        // further down.
        const auto idEnd = std::find_if(line.begin(), line.end(), IsBlank);
        const std::string_view id = line.substr(0, static_cast<std::size_t>(idEnd - line.begin()));
        const std::string_view rest = Trim(line.substr(id.size()));
        if (!ChatTexts::IsChatId(id))
        {
            reader.Fail(engine::BoundedJson::Quote(id, SHOWN_BYTES) +
                        " is not a chat of the story; ids are me_ or partner_ and one of " + NumberList());
        }
        // On a repeated id emplace changes nothing and hands back the first entry, whose line
        // number goes into the message.
        if (const auto [earlier, added] = lineOfId.emplace(std::string(id), lineNumber); !added)
        {
            reader.Fail(std::string(id) + " already has its text on line " + std::to_string(earlier->second));
        }
        if (rest.empty())
        {
            reader.Fail(std::string(id) + " has no text (leave the line out for an empty bubble)");
        }
        std::string text = reader.Unescape(rest);
        // Measured after unescaping, so each written "\n" counts as one byte instead of two.
        if (text.size() > ChatTexts::TEXT_BYTES_MAX)
        {
            reader.Fail("the text of " + std::string(id) + " is " + std::to_string(text.size()) +
                        " bytes long; a bubble takes at most " + std::to_string(ChatTexts::TEXT_BYTES_MAX));
        }
        chats.m_Texts.emplace(std::string(id), std::move(text));
    }
    return chats;
}

}  // namespace game
