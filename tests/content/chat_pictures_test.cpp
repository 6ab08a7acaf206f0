// The speech bubbles: every shipped chat fits its bubble in the stroke font, long or hostile texts are
// wrapped and cut within the bubble, the two sides look different (tail and colour), and the main
// scene registers a picture for exactly the chats the texts give.
#include "content/chat_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/main_scene.h"
#include "content/stroke_font.h"
#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/resource_loader.h"
#include "game/foundation/string_define.h"
#include "game/progress/authored_data.h"
#include "game/progress/chat_texts.h"
#include "game/progress/save_data_manager.h"

namespace
{

namespace fs = std::filesystem;
using content::ChatPictures;

const fs::path SHIPPED_ASSETS = fs::path(__FILE__).parent_path() / ".." / ".." / "assets";

const game::AuthoredData& Shipped()
{
    static const game::AuthoredData data = game::AuthoredData::Load(SHIPPED_ASSETS);
    return data;
}

bool StartsInsideASequence(const std::string& _line)
{
    return !_line.empty() && (static_cast<unsigned char>(_line.front()) & 0xC0) == 0x80;
}

TEST(ChatPictures, EveryShippedChatFitsItsBubbleInTheStrokeFont)
{
    const game::ChatTexts& chats = Shipped().Chats;
    ASSERT_FALSE(chats.Empty());
    for (const auto& [id, text] : chats.Entries())
    {
        SCOPED_TRACE(id + ": " + text);
        for (const char character : text)
        {
            EXPECT_TRUE(character == '\n' || content::StrokeFont::HasGlyph(character))
                << "no letter for '" << character << "'";
        }
        const ChatPictures::Layout layout = ChatPictures::LayoutText(text);
        EXPECT_FALSE(layout.cut);
        EXPECT_FALSE(layout.lines.empty());
        // Short enough to read at a glance, in even lines: no word left alone on the last.
        EXPECT_LE(layout.lines.size(), 3u);
        float shortest = ChatPictures::TEXT_WIDTH;
        float longest = 0.0f;
        for (const std::string& line : layout.lines)
        {
            shortest = std::min(shortest, ChatPictures::LineWidth(line));
            longest = std::max(longest, ChatPictures::LineWidth(line));
        }
        EXPECT_GE(shortest, longest * 0.4f);
    }
}

TEST(ChatPictures, TextIsWrappedAndCutToTheBubble)
{
    const std::string sentence = "We baked a batch of lemon shells today ";
    std::string longText;
    while (longText.size() < game::ChatTexts::TEXT_BYTES_MAX)
    {
        longText += sentence;
    }
    std::string longUtf8;
    for (int i = 0; i < 80; ++i)
    {
        longUtf8 += "\xc3\xa9";  // an e with an accent, two bytes, not in the font
        longUtf8 += "ab";
    }
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // empty: only the bounds are checked
        bool cut;
    };
    const Case cases[] = {
        {"one short line", "Hello!", {"Hello!"}, false},
        {"spaces collapse", "  Hello   there  ", {"Hello there"}, false},
        {"its own line breaks", "Hello!\nHow are you?", {"Hello!", "How are you?"}, false},
        {"an empty line kept out", "Hello!\n\nBye.", {"Hello!", "Bye."}, false},
        {"nothing to say", "", {}, false},
        {"a long sentence wraps", sentence + sentence, {}, false},
        {"too long for the bubble", longText, {}, true},
        {"one endless word", std::string(300, 'm'), {}, true},
        {"an endless word of UTF-8", longUtf8, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ChatPictures::Layout layout = ChatPictures::LayoutText(c.text);
        if (!c.lines.empty() || c.text.empty())
        {
            EXPECT_EQ(layout.lines, c.lines);
        }
        else
        {
            EXPECT_GT(layout.lines.size(), 1u);
        }
        EXPECT_EQ(layout.cut, c.cut);
        EXPECT_LE(layout.lines.size(), static_cast<std::size_t>(ChatPictures::MAX_LINES));
        for (const std::string& line : layout.lines)
        {
            EXPECT_LE(ChatPictures::LineWidth(line), ChatPictures::TEXT_WIDTH) << line;
            EXPECT_FALSE(StartsInsideASequence(line)) << "a character was split";
        }
        if (c.cut)
        {
            EXPECT_EQ(layout.lines.back().substr(layout.lines.back().size() - 3), "...");
        }
    }
}

// A pixel's colour summed, to tell the bubbles' paint apart.
int Brightness(const engine::PixelImage& _image, int _x, int _y)
{
    const engine::Color32 pixel = _image.Pixel(_x, _y);
    return pixel.r + pixel.g + pixel.b;
}

TEST(ChatPictures, TheSidesHaveTheirOwnTailAndColour)
{
    const engine::PixelImage partner = ChatPictures::Draw(ChatPictures::SIDE::PARTNER, "Hi!");
    const engine::PixelImage me = ChatPictures::Draw(ChatPictures::SIDE::ME, "Hi!");
    for (const engine::PixelImage* image : {&partner, &me})
    {
        ASSERT_EQ(image->width, ChatPictures::WIDTH);
        ASSERT_EQ(image->height, ChatPictures::HEIGHT);
        // Corners stay clear; the middle of the body is solid.
        EXPECT_EQ(image->Pixel(2, 2).a, 0);
        EXPECT_EQ(image->Pixel(ChatPictures::WIDTH - 3, 2).a, 0);
        EXPECT_EQ(image->Pixel(ChatPictures::WIDTH / 2, 40).a, 255);
    }
    // The tail hangs below the body: on the left for the partner, on the right for the player.
    const int tailY = 262;
    const int left = 92;
    const int right = ChatPictures::WIDTH - 1 - left;
    EXPECT_GT(partner.Pixel(left, tailY).a, 200);
    EXPECT_LT(partner.Pixel(right, tailY).a, 100);
    EXPECT_GT(me.Pixel(right, tailY).a, 200);
    EXPECT_LT(me.Pixel(left, tailY).a, 100);
    // Mint against pink.
    const engine::Color32 mint = partner.Pixel(ChatPictures::WIDTH / 2, 40);
    const engine::Color32 pink = me.Pixel(ChatPictures::WIDTH / 2, 40);
    EXPECT_GT(mint.g, mint.r);
    EXPECT_GT(pink.r, pink.g);
}

TEST(ChatPictures, WordsAreInkedInTheMiddleOfTheBody)
{
    auto inked = [](const engine::PixelImage& _image)
    {
        int count = 0;
        for (int y = 0; y < _image.height; ++y)
        {
            for (int x = 0; x < _image.width; ++x)
            {
                count += Brightness(_image, x, y) < 300 && _image.Pixel(x, y).a == 255 ? 1 : 0;
            }
        }
        return count;
    };
    const engine::PixelImage blank = ChatPictures::Draw(ChatPictures::SIDE::ME, "");
    const engine::PixelImage one = ChatPictures::Draw(ChatPictures::SIDE::ME, "Hello");
    const engine::PixelImage two = ChatPictures::Draw(ChatPictures::SIDE::ME, "Hello\nHello");
    EXPECT_EQ(inked(blank), 0);
    EXPECT_GT(inked(one), 500);
    // A word of one upright stroke measures nothing but is still written.
    EXPECT_GT(inked(ChatPictures::Draw(ChatPictures::SIDE::ME, "I Hello")), inked(one) + 100);
    // Twice the words, about twice the ink: the second line is drawn, not lost.
    EXPECT_NEAR(static_cast<double>(inked(two)) / inked(one), 2.0, 0.1);
}

struct StoredWorld
{
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    StoredWorld() { game::SaveDataManager::Install(std::make_shared<engine::MemoryPreferenceStore>()); }
    ~StoredWorld() { game::SaveDataManager::DestroyInstance(); }
};

TEST(ChatPictures, TheMainSceneRegistersThePicturesOfTheChatsItHas)
{
    StoredWorld shop;
    game::AuthoredData data = Shipped();
    data.Chats = game::ParseChatTexts("partner_21\tHello, neighbour!\n", "chat.txt");
    content::MainScene::Register(shop.world, data);
    shop.world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_MAIN);
    engine::ResourceLoader& loader = engine::ResourceLoader::For(shop.world);
    const std::shared_ptr<const engine::Sprite> bubble = loader.LoadSprite("Chat/img_chat_partner_21");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->width, ChatPictures::WIDTH);
    EXPECT_EQ(bubble->height, ChatPictures::HEIGHT);
    // A chat the texts leave out has no picture: the story shows an empty bubble.
    EXPECT_EQ(loader.LoadSprite("Chat/img_chat_me_21"), nullptr);
    EXPECT_TRUE(shop.capture->Lines(engine::LogLevel::ERROR).empty());
}

TEST(ChatPictures, EveryShippedChatHasItsPicture)
{
    engine::World world{std::make_unique<engine::ManualClock>()};
    ChatPictures::Register(world, Shipped().Chats);
    engine::ResourceLoader& loader = engine::ResourceLoader::For(world);
    for (std::string_view number : game::ChatTexts::CHAT_NUMBERS)
    {
        for (const std::string base : {"Chat/img_chat_me_", "Chat/img_chat_partner_"})
        {
            const std::string path = base + std::string(number);
            SCOPED_TRACE(path);
            EXPECT_NE(loader.LoadSprite(path), nullptr);
        }
    }
}

}  // namespace
