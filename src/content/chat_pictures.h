// ChatPictures: the repayment story's speech bubbles, drawn in code from the chat texts and registered
// with the world's ResourceLoader under the paths the story loads them from ("Chat/img_chat_me_01",
// "Chat/img_chat_partner_01" ...). The partner's bubble is mint with its tail on the left, the
// player's pink with its tail on the right; the words are wrapped to fit in the stroke font.
// A chat the texts leave out gets no picture, so the story shows an empty bubble there.
// A picture is painted when the renderer first asks for its pixels, a few milliseconds each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine
{
class World;
}  // namespace engine

namespace game
{
class ChatTexts;
}  // namespace game

namespace content
{

class ChatPictures
{
public:
    // Shown at this size on the 1080 x 1920 reference screen.
    static constexpr int WIDTH = 760;
    static constexpr int HEIGHT = 300;
    // A capital this tall reads like 40 px type.
    static constexpr float CAP_HEIGHT = 30.0f;
    static constexpr float STROKE_WEIGHT = 5.0f;
    static constexpr float LINE_PITCH = 50.0f;
    // The room the words have inside the bubble's body.
    static constexpr float TEXT_WIDTH = 690.0f;
    static constexpr int MAX_LINES = 4;

    enum class SIDE
    {
        ME,
        PARTNER,
    };

    struct Layout
    {
        std::vector<std::string> lines;
        // True when the words did not all fit and the last line ends in "...".
        bool cut = false;
    };

    // The text broken into lines at spaces and at its own line breaks; a word too long for a line is
    // broken where it reaches the edge.
    static Layout LayoutText(std::string_view _text);
    // Width of a line in pixels.
    static float LineWidth(std::string_view _line);
    static engine::PixelImage Draw(SIDE _side, std::string_view _text);

    // Registers the picture of every chat _chats gives a text. The texts are copied.
    static void Register(engine::World& _world, const game::ChatTexts& _chats);
};

}  // namespace content
