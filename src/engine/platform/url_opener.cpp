// UrlOpener: the address rule, checked here once for every opener, and the current opener.
#include "engine/platform/url_opener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/recording_url_opener.h"

namespace engine
{

namespace
{

// How much of a refused address an error line shows.
constexpr std::size_t QUOTED_LENGTH = 200;

// The single holder of the current opener, built on first use. It starts as a recorder, and
// SetCurrent() turns null into a recorder too, so it never holds null and callers of Current()
// need no null test.
std::shared_ptr<UrlOpener>& CurrentOpener()
{
    static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    return opener;
}

// The byte must come in unsigned: where char is signed, bytes of 0x80 and up would be negative and
// count as control characters.
bool IsControlOrSpace(unsigned char _c)
{
    return _c <= 0x20 || _c == 0x7f;
}

// One line whatever the address holds, and never the whole of a huge one.
std::string Quoted(std::string_view _url)
{
    std::string shown(_url.substr(0, QUOTED_LENGTH));
    // Plain spaces stay readable while line breaks, tabs and other controls become '?', so a,
    // newline, b is logged as "a?b" and cannot split the log line.
    std::replace_if(
        shown.begin(), shown.end(),
        [](char _c) { return IsControlOrSpace(static_cast<unsigned char>(_c)) && _c != ' '; }, '?');
    if (_url.size() > QUOTED_LENGTH)
    {
        shown += "...";
    }
    return "\"" + shown + "\"";
}

bool StartsWithNoCase(std::string_view _text, std::string_view _prefix)
{
    // The size test has to come first, since this form of std::equal reads as many bytes from
    // _text as the prefix holds.
    return _text.size() >= _prefix.size() &&
           std::equal(_prefix.begin(), _prefix.end(), _text.begin(),
                      [](char _a, char _b) {
                          return std::tolower(static_cast<unsigned char>(_a)) ==
                                 std::tolower(static_cast<unsigned char>(_b));
                      });
}

// Letters, digits, '-', '.', '_' and percent escapes, bytes above ASCII for international names, and at
// least one letter or digit.
bool IsHostName(std::string_view _host)
{
    const auto named = [](char _c)
    {
        const auto c = static_cast<unsigned char>(_c);
        return std::isalnum(c) != 0 || c >= 0x80;
    };
    // The first test refuses an empty host, for which the second alone would be true, and one made
    // of marks only, such as "..".
    return std::any_of(_host.begin(), _host.end(), named) &&
           std::all_of(_host.begin(), _host.end(),
                       [](char _c)
                       {
                           const auto c = static_cast<unsigned char>(_c);
                           return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '%' ||
                                  c >= 0x80;
                       });
}

bool IsBracketedAddress(std::string_view _host)
{
    // More than two characters means something stands between the brackets, so "[]" fails. The
    // size test also keeps front() and back() off an empty view.
    return _host.size() > 2 && _host.front() == '[' && _host.back() == ']' &&
           std::all_of(
               _host.begin() + 1, _host.end() - 1,
               [](char _c)
               { return std::isxdigit(static_cast<unsigned char>(_c)) != 0 || _c == ':' || _c == '.'; });
}

bool IsPort(std::string_view _port)
{
    // An empty port passes, so a host followed by a bare colon is accepted.
    return _port.size() <= 5 &&
           std::all_of(_port.begin(), _port.end(),
                       [](char _c) { return std::isdigit(static_cast<unsigned char>(_c)) != 0; });
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view _url, std::string& _reason)
{
    if (_url.size() > MAX_URL_LENGTH)
    {
        _reason = "the address is longer than " + std::to_string(MAX_URL_LENGTH) + " bytes";
        return false;
    }
    // Runs over the whole address, path and query included, so a space there has to arrive already
    // escaped.
    if (std::any_of(_url.begin(), _url.end(),
                    [](char _c) { return IsControlOrSpace(static_cast<unsigned char>(_c)); }))
    {
        _reason = "the address holds spaces or control characters";
        return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(_url, "http://"))
    {
        rest = _url.substr(7);
    }
    else if (StartsWithNoCase(_url, "https://"))
    {
        rest = _url.substr(8);
    }
    else
    {
        _reason = "only http:// and https:// addresses are opened";
        return false;
    }
    // The authority runs to the path, query or fragment; a user name before '@' is not the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The authority "user:pw@host:8080" is cut to "host:8080", which then splits into host "host"
    // and port ":8080". The cut must come before the search for ':', or "user" would be taken for
    // the host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[')
    {
        // Colons are part of a bracketed address, so the port is looked for after ']': "[::1]:80"
        // gives host "[::1]" and port ":80". Without a ']' the whole text becomes the host, which
        // the host test then refuses.
        const std::size_t close = authority.find(']');
        host = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
        port = authority.substr(host.size());
    }
    else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!(IsHostName(host) || IsBracketedAddress(host)))
    {
        _reason = "the address names no host";
        return false;
    }
    // The port still carries its colon here. "[::1]80" leaves "80", which is refused for the
    // missing ':'.
    if (!port.empty() && (port.front() != ':' || !IsPort(port.substr(1))))
    {
        _reason = "the address has a bad port";
        return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view _url)
{
    std::string reason;
    if (!IsOpenable(_url, reason))
    {
        Log::Error("Cannot open the web address " + Quoted(_url) + ": " + reason);
        return false;
    }
    // IsOpenable() writes the reason only when it refuses, so it is still empty when Launch() gets
    // it to fill.
    if (!Launch(std::string(_url), reason))
    {
        Log::Error("Cannot open the web address " + Quoted(_url) + ": " + reason);
        return false;
    }
    return true;
}

std::shared_ptr<UrlOpener> UrlOpener::Current()
{
    return CurrentOpener();
}

// Current() hands out shared ownership, so a caller still holding the previous opener keeps it
// alive after the swap.
void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> _opener)
{
    CurrentOpener() = _opener != nullptr ? std::move(_opener) : std::make_shared<RecordingUrlOpener>();
}

}  // namespace engine
