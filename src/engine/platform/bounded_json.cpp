// BoundedJson: a SAX reader that builds the value itself with an explicit stack, so depth, size and
// list lengths are checked as the text is read and nothing recurses over it.
#include "engine/platform/bounded_json.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{
using Json = nlohmann::ordered_json;

// Field names and tokens are quoted this short inside paths and problems.
constexpr std::size_t SHOWN_NAME_BYTES = 40;

// Where _text would be cut to keep at most _maxBytes, backed off to a UTF-8 boundary.
std::size_t CutPoint(std::string_view _text, std::size_t _maxBytes)
{
    if (_text.size() <= _maxBytes)
    {
        return _text.size();
    }
    // The text is longer than _maxBytes here, so indexing at the cut is in range. For the bytes 61
    // C3 A9 and a limit of 2, the cut lands on the continuation byte A9 and backs off to 1,
    // dropping the split character whole.
    std::size_t cut = _maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0u) == 0x80u)
    {
        --cut;
    }
    return cut;
}

// Appends _text escaped as inside a JSON string, stopping once _out passes _outLimit.
void AppendEscaped(std::string& _out, std::string_view _text, std::size_t _outLimit)
{
    for (const char c : _text)
    {
        // Tested before each character, so _out can pass the limit by no more than one escape, six
        // bytes at the longest. Callers recognise a cut by the size being above the limit.
        if (_out.size() > _outLimit)
        {
            return;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            _out += '\\';
            _out += c;
        }
        else if (c == '\n')
        {
            _out += "\\n";
        }
        else if (c == '\t')
        {
            _out += "\\t";
        }
        else if (c == '\r')
        {
            _out += "\\r";
        }
        else if (byte < 0x20u || byte == 0x7Fu)
        {
            constexpr std::array<char, 16> HEX = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
            _out += "\\u00";
            _out += HEX[byte >> 4u];
            _out += HEX[byte & 0x0Fu];
        }
        else
        {
            _out += c;
        }
    }
}

// Builds the value from the parser's events; a false return stops the parser at once.
class BoundedBuilder
{
public:
    BoundedBuilder(const BoundedJson::Limits& _limits, Json& _root, BoundedJson::Refusal& _refusal)
        : m_Limits(_limits), m_Root(_root), m_Refusal(_refusal)
    {
        // Open refuses to go past maxDepth, so the stack never has to grow beyond this
        // reservation.
        m_Stack.reserve(_limits.maxDepth);
    }

    // These callbacks carry the names and signatures that the library's sax_parse calls. Scalars
    // all go through Add, containers through Open and Close.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool _value) { return Add(Json(_value)); }
    bool number_integer(Json::number_integer_t _value) { return Add(Json(_value)); }
    bool number_unsigned(Json::number_unsigned_t _value) { return Add(Json(_value)); }
    bool number_float(Json::number_float_t _value, const Json::string_t&) { return Add(Json(_value)); }
    bool string(Json::string_t& _value)
    {
        if (_value.size() > m_Limits.maxStringBytes)
        {
            return Refuse("a text of " + std::to_string(_value.size()) + " bytes is longer than the " +
                          std::to_string(m_Limits.maxStringBytes) + " allowed");
        }
        return Add(Json(std::move(_value)));
    }
    bool binary(Json::binary_t&) { return Refuse("holds binary data"); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& _key)
    {
        Frame& top = m_Stack.back();
        top.hasKey = false;  // a refused name is reported at its object
        if (_key.size() > m_Limits.maxStringBytes)
        {
            return Refuse("a field name of " + std::to_string(_key.size()) + " bytes is longer than the " +
                          std::to_string(m_Limits.maxStringBytes) + " allowed");
        }
        // The count covers the values already placed, so the field that would exceed the limit is
        // refused at its name, before its value is read.
        if (top.count >= m_Limits.maxObjectMembers)
        {
            return Refuse("holds more than " + std::to_string(m_Limits.maxObjectMembers) + " fields");
        }
        top.key = std::move(_key);
        top.hasKey = true;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t _position, const std::string& _lastToken,
                     const nlohmann::detail::exception& _error)
    {
        // The library's own message quotes the token whole; this one stays short.
        constexpr int NUMBER_OUT_OF_RANGE = 406;
        if (_error.id == NUMBER_OUT_OF_RANGE)
        {
            // Cut keeps a number with thousands of digits from filling the message.
            return Refuse("the number " + BoundedJson::Cut(_lastToken, SHOWN_NAME_BYTES) +
                          " is out of range");
        }
        std::string problem = "is not valid JSON at byte " + std::to_string(_position);
        if (m_Limits.quoteNearText && !_lastToken.empty())
        {
            // The token is the tail the parser stopped at, so its end is what matters.
            const std::string_view token(_lastToken);
            // A token of 100 bytes is quoted from byte 60 on. The min keeps the subtraction from
            // wrapping when the token is shorter than the quoted length.
            problem +=
                " (near " +
                BoundedJson::Quote(token.substr(token.size() - std::min(token.size(), SHOWN_NAME_BYTES)),
                                   SHOWN_NAME_BYTES) +
                ")";
        }
        return Refuse(problem);
    }

private:
    // One container that is still open. The stack runs from the outermost to the one being filled,
    // and so also spells out the path for a refusal.
    struct Frame
    {
        // Points into the tree under m_Root and owns nothing. It stays valid because only the
        // innermost container gains elements: a parent can move its children in memory only after
        // their frames are popped.
        Json* value = nullptr;
        // Values placed so far, counting a repeated field name each time it occurs.
        std::size_t count = 0;
        std::string key;
        bool hasKey = false;
    };

    // Places _value where the parser is now and returns where it went.
    Json* Place(Json&& _value)
    {
        // An empty stack means this is the top-level value.
        if (m_Stack.empty())
        {
            m_Root = std::move(_value);
            return &m_Root;
        }
        Frame& top = m_Stack.back();
        ++top.count;
        if (top.value->is_array())
        {
            top.value->push_back(std::move(_value));
            return &top.value->back();
        }
        // A repeated name finds its existing slot, so the last value wins: {"a":1,"a":2} leaves a
        // as 2, with a count of 2.
        Json& slot = (*top.value)[top.key];
        slot = std::move(_value);
        return &slot;
    }

    bool CheckRoom()
    {
        // Only arrays are checked here; an object's limit was already applied in key(), and a
        // top-level value has no container to fill.
        if (!m_Stack.empty() && m_Stack.back().value->is_array() &&
            m_Stack.back().count >= m_Limits.maxArrayItems)
        {
            return Refuse("holds more than " + std::to_string(m_Limits.maxArrayItems) + " entries");
        }
        return true;
    }

    bool Add(Json&& _value)
    {
        if (!CheckRoom())
        {
            return false;
        }
        Place(std::move(_value));
        return true;
    }

    bool Open(Json&& _container)
    {
        // The stack holds the levels already open, so with maxDepth 1 the text [[1]] is refused at
        // its second bracket, before anything is placed for it.
        if (m_Stack.size() >= m_Limits.maxDepth)
        {
            return Refuse("nests deeper than " + std::to_string(m_Limits.maxDepth) + " levels");
        }
        if (!CheckRoom())
        {
            return false;
        }
        Frame frame;
        // Placing must come before pushing, because Place takes the top frame as the parent. The
        // container goes in empty and is filled where it lies.
        frame.value = Place(std::move(_container));
        m_Stack.push_back(std::move(frame));
        return true;
    }

    bool Close()
    {
        // The container already sits in the tree, so closing it only drops the frame.
        m_Stack.pop_back();
        return true;
    }

    // The path of the value being read: each level's field name or entry number. Below the top the
    // entry being read is already counted; at the top it is the one about to be added.
    std::string Path() const
    {
        std::string path;
        for (std::size_t level = 0; level < m_Stack.size(); ++level)
        {
            const Frame& frame = m_Stack[level];
            if (frame.value->is_array())
            {
                // If a Name is refused inside the fourth entry of RecipeList, the array's count is
                // already 4 and gives [3], so the path reads RecipeList[3].Name. If the fourth
                // entry itself is refused, the array is the top frame with a count of 3, which
                // gives [3] as well.
                const bool top = level + 1 == m_Stack.size();
                // Appended piece by piece: GCC 12 at -O2 warns (-Wrestrict) about the chained form.
                path += '[';
                path += std::to_string(top ? frame.count : frame.count - 1);
                path += ']';
            }
            else if (frame.hasKey)
            {
                if (!path.empty())
                {
                    path += '.';
                }
                // Cutting each name, together with the depth limit, bounds the length of the whole
                // path.
                path += BoundedJson::Cut(frame.key, SHOWN_NAME_BYTES);
            }
        }
        return path;
    }

    bool Refuse(std::string _problem)
    {
        // The path is taken now, while the stack still describes the place of the refusal.
        m_Refusal.path = Path();
        m_Refusal.problem = std::move(_problem);
        return false;
    }

    const BoundedJson::Limits& m_Limits;
    Json& m_Root;
    BoundedJson::Refusal& m_Refusal;
    std::vector<Frame> m_Stack;
};
}  // namespace

std::string BoundedJson::Refusal::Describe() const
{
    return path.empty() ? problem : "at " + path + ": " + problem;
}

bool BoundedJson::Parse(std::string_view _text, const Limits& _limits, Json& _value, Refusal& _refusal)
{
    // Both outputs are reset first, so a refusal for size also leaves a null value and no path
    // from an earlier call.
    _value = nullptr;
    _refusal = Refusal{};
    if (_text.size() > _limits.maxBytes)
    {
        _refusal.problem = "is " + std::to_string(_text.size()) + " bytes, more than the " +
                           std::to_string(_limits.maxBytes) + " allowed";
        return false;
    }
    BoundedBuilder builder(_limits, _value, _refusal);
    // The true makes the parser insist that the text ends after the value, so trailing characters
    // are an error; the false makes comments an error too.
    const bool parsed = Json::sax_parse(_text.begin(), _text.end(), &builder,
                                        nlohmann::json::input_format_t::json, true, false);
    if (!parsed)
    {
        // Keeps the promise of a reason even if the parser stops without a callback having
        // recorded one.
        if (_refusal.problem.empty())
        {
            _refusal.problem = "is not valid JSON";
        }
        // The partial value is freed here, while its depth is still bounded.
        _value = nullptr;
    }
    return parsed;
}

bool BoundedJson::ReadFile(const std::filesystem::path& _file, std::size_t _maxBytes, std::string& _text,
                           std::string& _problem)
{
    _text.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_file, error);
    if (error)
    {
        _problem = "cannot be read (" + error.message() + ")";
        return false;
    }
    // A device or a pipe in the file's place could feed bytes for ever.
    if (!std::filesystem::is_regular_file(status))
    {
        _problem = "cannot be read (not a regular file)";
        return false;
    }
    std::ifstream in(_file, std::ios::binary);
    if (!in)
    {
        _problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    std::array<char, 64 * 1024> chunk{};
    while (in)
    {
        // The last read usually comes up short and sets the stream's fail state. gcount still
        // tells how many bytes arrived, so the tail is appended before the loop ends.
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        _text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // The limit is applied to bytes actually read, not to a size asked for beforehand, so a
        // file that grows during the read is stopped as well.
        if (_text.size() > _maxBytes)
        {
            _text.clear();
            _problem = "is larger than the " + std::to_string(_maxBytes) + " bytes allowed";
            return false;
        }
    }
    // Reaching the end sets eof and fail but not bad, so bad singles out a real read error.
    if (in.bad())
    {
        _text.clear();
        _problem = "cannot be read";
        return false;
    }
    return true;
}

std::string BoundedJson::Excerpt(const Json& _value, std::size_t _maxBytes)
{
    struct Frame
    {
        const Json* node;
        Json::const_iterator next;
    };
    std::string out;
    std::vector<Frame> stack;
    // The value to write next; null means the top frame must move on to its next child or close.
    // For {"a":[1,2]} the rounds write {"a": then [ then 1 then ,2 then ] and }.
    const Json* pending = &_value;
    while (out.size() <= _maxBytes)
    {
        if (pending != nullptr)
        {
            if (pending->is_object() || pending->is_array())
            {
                out += pending->is_object() ? '{' : '[';
                stack.push_back(Frame{pending, pending->cbegin()});
            }
            else if (pending->is_string())
            {
                out += '"';
                // The limit is passed on, so a huge text adds only about _maxBytes before the
                // outer loop stops.
                AppendEscaped(out, pending->get_ref<const std::string&>(), _maxBytes);
                out += '"';
            }
            else
            {
                out += pending->dump();  // a number, a boolean or null: no recursion
            }
            pending = nullptr;
        }
        if (stack.empty())
        {
            break;
        }
        Frame& top = stack.back();
        // Closing uses the round up, so the parent's next child is handled by the following one.
        if (top.next == top.node->cend())
        {
            out += top.node->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (top.next != top.node->cbegin())
        {
            out += ',';
        }
        if (top.node->is_object())
        {
            out += '"';
            AppendEscaped(out, top.next.key(), _maxBytes);
            out += "\":";
        }
        pending = &*top.next;
        // Advanced before the child is written, so the frame is ready to continue when the child's
        // own frame has been popped.
        ++top.next;
    }
    if (out.size() > _maxBytes || !stack.empty())
    {
        return Cut(out, _maxBytes);
    }
    return out;
}

std::string BoundedJson::Quote(std::string_view _text, std::size_t _maxBytes)
{
    std::string escaped;
    // Escaping never shortens a text, so input beyond _maxBytes + 1 could not appear in the result
    // and is not scanned.
    AppendEscaped(escaped, _text.substr(0, CutPoint(_text, _maxBytes + 1)), _maxBytes);
    // The second test covers a cut that backed off to a character boundary. With a limit of 4,
    // abcd followed by a two-byte character escapes to just abcd, which fits, yet text was lost.
    const bool cut = escaped.size() > _maxBytes || _text.size() > _maxBytes;
    std::string quoted = "\"" + escaped.substr(0, CutPoint(escaped, _maxBytes)) + "\"";
    // The dots go outside the closing quote, so they cannot be taken for part of the text.
    return cut ? quoted + "..." : quoted;
}

std::string BoundedJson::Cut(std::string_view _text, std::size_t _maxBytes)
{
    if (_text.size() <= _maxBytes)
    {
        return std::string(_text);
    }
    // The dots come on top of the limit, so the result can be _maxBytes + 3 bytes long.
    return std::string(_text.substr(0, CutPoint(_text, _maxBytes))) + "...";
}

}  // namespace engine
