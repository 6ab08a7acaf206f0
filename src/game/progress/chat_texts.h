// ChatTexts: the lines of the repayment story's chats, one for each side (the player, "me", and the
// partner) of each chat number. They are read from a plain text file, one line a chat:
//
//   # comments and blank lines are skipped
//   me_21<TAB>Welcome in! What can we bake for you?
//   partner_21<TAB>Oh, nothing today. I came to see my oven!
//
// The id is "me_" or "partner_" and one of the story's chat numbers; a tab (or spaces) separates it
// from the text, which runs to the end of the line. "\n" in a text breaks the line in the bubble. Texts
// are kept as the bytes they are (UTF-8 passes through untouched). A chat the file leaves out is not
// a fault: its picture is simply not drawn, and the story shows an empty bubble there.
//
// The file may be damaged or hostile: its size, its lines and its texts are bounded, and every fault
// is refused with the file's name and the line's number.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace game
{

class ChatTexts
{
public:
    static constexpr std::string_view ME_PREFIX = "me_";
    static constexpr std::string_view PARTNER_PREFIX = "partner_";
    // Every chat number the story's scripts show.
    static constexpr std::array<std::string_view, 13> CHAT_NUMBERS = {
        "01", "02", "03", "04", "11", "12", "13", "21", "22", "23", "31", "32", "33"};
    // The story loads a chat's pictures from "Chat/img_chat_" + id, e.g. "Chat/img_chat_me_01".
    static constexpr std::string_view PICTURE_BASE = "Chat/img_chat_";

    // Far above a story's worth of short lines, so a damaged or hostile file cannot stall the start-up.
    static constexpr std::size_t FILE_BYTES_MAX = 64 * 1024;
    static constexpr std::size_t LINE_BYTES_MAX = 1024;
    // A bubble holds a few short lines; a text longer than this is a mistake.
    static constexpr std::size_t TEXT_BYTES_MAX = 240;

    // The text of an id ("me_01"), or nullptr when the file has no such line.
    const std::string* Find(std::string_view _id) const;
    // Every id the file gives a text, with its text.
    const std::map<std::string, std::string, std::less<>>& Entries() const { return m_Texts; }
    bool Empty() const { return m_Texts.empty(); }

    // Whether _id is "me_" or "partner_" followed by one of CHAT_NUMBERS.
    static bool IsChatId(std::string_view _id);
    static std::string PicturePath(std::string_view _id);

private:
    friend ChatTexts ParseChatTexts(std::string_view _text, const std::string& _fileName);

    std::map<std::string, std::string, std::less<>> m_Texts;
};

// Reads the chat file's text; throws AuthoredDataError ("<file>: line <n>: ...") at the first fault.
ChatTexts ParseChatTexts(std::string_view _text, const std::string& _fileName);

}  // namespace game
