// The chat file's reader on arbitrary text. A refused file raises AuthoredDataError naming the file
// and the line; an accepted one gives texts only to the story's chat ids, keeps each text within a
// bubble's bounds, and written back out in the file's own form it reads to the very same texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "game/progress/authored_data_error.h"
#include "game/progress/chat_texts.h"

namespace
{
constexpr const char* FILE_NAME = "chat/chat.txt";

// One "<id><TAB><text>" line a chat, line breaks written as "\n".
std::string Write(const game::ChatTexts& _chats)
{
    std::string file = "# written back\n";
    for (const auto& [id, text] : _chats.Entries())
    {
        file += id + "\t";
        for (const char c : text)
        {
            file += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        file += "\n";
    }
    return file;
}

void CheckTexts(const game::ChatTexts& _chats)
{
    for (const auto& [id, text] : _chats.Entries())
    {
        fuzz::Check(game::ChatTexts::IsChatId(id), "only the story's chat ids");
        fuzz::Check(_chats.Find(id) == &text, "every id is found");
        fuzz::Check(!text.empty() && text.size() <= game::ChatTexts::TEXT_BYTES_MAX, "text length");
        for (const char c : text)
        {
            const auto byte = static_cast<unsigned char>(c);
            fuzz::Check(c == '\n' || (byte >= 0x20 && byte != 0x7f), "no control character but a line break");
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    game::ChatTexts chats;
    try
    {
        chats = game::ParseChatTexts(fuzz::Text(_data, _size), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        fuzz::Check(std::string_view(_error.what()).starts_with(std::string(FILE_NAME) + ": "),
                    "a refusal names the file");
        return 0;
    }
    CheckTexts(chats);

    game::ChatTexts again;
    try
    {
        again = game::ParseChatTexts(Write(chats), FILE_NAME);
    }
    catch (const game::AuthoredDataError& _error)
    {
        fuzz::Check(false, std::string("the written file is refused: ") + _error.what());
    }
    fuzz::Check(again.Entries() == chats.Entries(), "the written file reads to the same texts");
    return 0;
}
