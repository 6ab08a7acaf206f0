// The speech bubbles: a soft shadow, an outlined body with its tail, and the words word by word (each
// word is stroked only over its own box, which keeps a bubble to a few milliseconds).
#include "content/chat_pictures.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "content/picture_painter.h"
#include "content/stroke_font.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "game/progress/chat_texts.h"

namespace content
{
namespace
{

using engine::Color32;
using Point = PicturePainter::Point;

// Lays out and paints the story's chat bubbles. Register hands the loader one paint callback per
// chat; when it runs, Draw starts from the side's cached background, LayoutText wraps the words,
// and DrawLine places them line by line. Wrapping and drawing both measure with LineWidth, so a
// line that fits when broken also fits when painted. Shapes are signed distance functions,
// negative inside, which lets one function serve the shadow, the edge and the fill by adding an
// offset.
constexpr float SCALE = ChatPictures::CAP_HEIGHT / StrokeFont::CAP_HEIGHT;
// The stroke weight in font units, because TextWidth measures in those; LineWidth scales the
// result back to pixels.
constexpr float WEIGHT_UNITS = ChatPictures::STROKE_WEIGHT / SCALE;
constexpr const char* ELLIPSIS = "...";

constexpr Color32 INK{92, 56, 69, 255};
constexpr Color32 SHADOW{120, 78, 86, 60};

struct BubbleLook
{
    Color32 fill;
    Color32 edge;
    // The tail's corners for a tail on the left; the player's bubble mirrors them.
    bool tailLeft;
};

BubbleLook LookOf(ChatPictures::SIDE _side)
{
    if (_side == ChatPictures::SIDE::PARTNER)
    {
        return {Color32(228, 247, 238, 255), Color32(116, 192, 160, 255), true};
    }
    return {Color32(255, 234, 240, 255), Color32(236, 142, 172, 255), false};
}

// The body: rows 10..238 across the picture, well rounded.
constexpr Point BODY_CENTRE{ChatPictures::WIDTH * 0.5f, 124.0f};
// Leaves 12 pixels at each side, so the body spans x 12 to 748. A full 690 pixel line spans 35 to
// 725, which keeps 23 pixels clear of the outline.
constexpr Point BODY_HALF{ChatPictures::WIDTH * 0.5f - 12.0f, 114.0f};
constexpr float BODY_CORNER = 70.0f;
constexpr float EDGE_WIDTH = 6.0f;
constexpr float SHADOW_DROP = 8.0f;

// Signed distance to a rounded rectangle: negative inside, zero on the outline. At the centre qx
// is -298 and qy is -44, so the result is -44 - 70 = -114, the distance to the top or bottom edge.
// On row 10 above the centre qy is 70, which gives 0.
float BodyDistance(Point _p)
{
    const float qx = std::abs(_p.x - BODY_CENTRE.x) - (BODY_HALF.x - BODY_CORNER);
    const float qy = std::abs(_p.y - BODY_CENTRE.y) - (BODY_HALF.y - BODY_CORNER);
    const Point outside(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside.Magnitude() + std::min(std::max(qx, qy), 0.0f) - BODY_CORNER;
}

// The two upper corners on row 200 lie inside the body, which ends at row 238, so the tail
// overlaps it; the tip reaches row 286. Mirroring turns the tip's x of 58 into 702.
std::vector<Point> TailCorners(bool _left)
{
    std::vector<Point> corners = {Point(120.0f, 200.0f), Point(215.0f, 200.0f), Point(58.0f, 286.0f)};
    if (!_left)
    {
        for (Point& corner : corners)
        {
            corner.x = static_cast<float>(ChatPictures::WIDTH) - corner.x;
        }
    }
    return corners;
}

// How many bytes the UTF-8 sequence starting at _text[_at] takes (1 for a stray byte).
std::size_t SequenceLength(std::string_view _text, std::size_t _at)
{
    // Starting at 1 guarantees that a caller stepping by the result moves forward even on
    // malformed text.
    std::size_t length = 1;
    while (_at + length < _text.size() && (static_cast<unsigned char>(_text[_at + length]) & 0xC0) == 0x80)
    {
        ++length;
    }
    return length;
}

// Removes one whole UTF-8 character: trailing continuation bytes first, then the lead byte. For
// the bytes C3 A9 the loop takes A9 and the last step C3. Popping a single byte could leave half a
// character behind. Empty text is left alone.
void DropLastSequence(std::string& _text)
{
    while (!_text.empty() && (static_cast<unsigned char>(_text.back()) & 0xC0) == 0x80)
    {
        _text.pop_back();
    }
    if (!_text.empty())
    {
        _text.pop_back();
    }
}

// Keeps empty parts: "a  b" split at spaces gives "a", "" and "b", and empty text gives one empty
// part. The parts are views into _text, which must outlive them.
std::vector<std::string_view> Split(std::string_view _text, char _separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= _text.size())
    {
        const std::size_t end = std::min(_text.find(_separator, start), _text.size());
        parts.push_back(_text.substr(start, end - start));
        // At the last part end equals the size, so start passes it and the loop stops. A trailing
        // separator still yields a final empty part.
        start = end + 1;
    }
    return parts;
}

// Fills lines greedily. Word adds to the open line or closes it and starts another; a line reaches
// the list only through EndLine, so call that once more after the last word.
class LineBreaker
{
public:
    explicit LineBreaker(float _width) : m_Width(_width) {}

    std::vector<std::string> lines;
    // Whether a word had to be broken because no line could hold it.
    bool brokeAWord = false;

    void Word(std::string_view _word)
    {
        // The joined text is measured as a whole, so the space and the gaps between letters count
        // towards the width.
        const std::string joined = m_Line.empty() ? std::string(_word) : m_Line + " " + std::string(_word);
        if (ChatPictures::LineWidth(joined) <= m_Width)
        {
            m_Line = joined;
            return;
        }
        EndLine();
        if (ChatPictures::LineWidth(_word) <= m_Width)
        {
            m_Line = std::string(_word);
            return;
        }
        brokeAWord = true;
        // Too long for any line: broken where it reaches the edge.
        for (std::size_t at = 0; at < _word.size();)
        {
            const std::size_t length = SequenceLength(_word, at);
            const std::string longer = m_Line + std::string(_word.substr(at, length));
            // A character goes onto an empty line even if it is too wide by itself; without that
            // test the loop would close empty lines forever. When the line is full, the same
            // character is tried again on a fresh one.
            if (!m_Line.empty() && ChatPictures::LineWidth(longer) > m_Width)
            {
                EndLine();
                continue;
            }
            // The tail end of a broken word stays in the open line, so the next word can still
            // join it.
            m_Line = longer;
            at += length;
        }
    }

    void EndLine()
    {
        if (!m_Line.empty())
        {
            lines.push_back(std::move(m_Line));
            // A moved-from string has unspecified contents, so it is cleared before the next word
            // is added.
            m_Line.clear();
        }
    }

private:
    float m_Width;
    std::string m_Line;
};

// Runs of spaces collapse, because empty words are skipped, and blank paragraphs leave no line,
// because EndLine ignores an empty one. The lines are copies and do not depend on _text.
LineBreaker BreakLines(std::string_view _text, float _width)
{
    LineBreaker breaker(_width);
    for (std::string_view paragraph : Split(_text, '\n'))
    {
        for (std::string_view word : Split(paragraph, ' '))
        {
            if (!word.empty())
            {
                breaker.Word(word);
            }
        }
        breaker.EndLine();
    }
    return breaker;
}

// Narrower steps tried for even lines, so a last line is not left with one short word.
constexpr float BALANCE_STEP = 12.0f;

void DrawLine(PicturePainter& _painter, const std::string& _line, float _centreY)
{
    const float left = BODY_CENTRE.x - ChatPictures::LineWidth(_line) * 0.5f;
    std::string before;
    for (std::string_view word : Split(_line, ' '))
    {
        const float width = ChatPictures::LineWidth(word);
        // "I" is a single upright stroke and measures 0 wide, so it is the letters that count.
        const bool inked = std::any_of(word.begin(), word.end(),
                                       [](char _c) { return _c != ' ' && StrokeFont::HasGlyph(_c); });
        if (inked)
        {
            // The word's offset is the width of the line up to and including it, less its own
            // width. This keeps the spacing the line was measured with, although each word is
            // painted separately.
            const float start =
                before.empty() ? 0.0f : ChatPictures::LineWidth(before + " " + std::string(word)) - width;
            _painter.Text(word, Point(left + start + width * 0.5f, _centreY), ChatPictures::CAP_HEIGHT,
                          ChatPictures::STROKE_WEIGHT, INK);
        }
        // Grows for words without ink too, so the words after them keep their place.
        before += (before.empty() ? "" : " ") + std::string(word);
    }
}

// The empty bubble of a side. It never changes, so each side's is painted once per run and copied.
const engine::PixelImage& Background(ChatPictures::SIDE _side)
{
    static std::array<engine::PixelImage, 2> painted;
    engine::PixelImage& image = painted[_side == ChatPictures::SIDE::PARTNER ? 1 : 0];
    // An image that is not empty has already been painted in this run.
    if (!image.Empty())
    {
        return image;
    }
    const BubbleLook look = LookOf(_side);
    const std::vector<Point> tail = TailCorners(look.tailLeft);
    Point tailLow = tail.front();
    Point tailHigh = tail.front();
    for (const Point& corner : tail)
    {
        tailLow = Point(std::min(tailLow.x, corner.x), std::min(tailLow.y, corner.y));
        tailHigh = Point(std::max(tailHigh.x, corner.x), std::max(tailHigh.y, corner.y));
    }
    // Body and tail as one shape. The tail is never nearer than its box, so most pixels skip it.
    auto bubble = [&](Point _p)
    {
        const float body = BodyDistance(_p);
        const Point outside(std::max({tailLow.x - _p.x, _p.x - tailHigh.x, 0.0f}),
                            std::max({tailLow.y - _p.y, _p.y - tailHigh.y, 0.0f}));
        if (outside.Magnitude() >= body)
        {
            return body;
        }
        return std::min(body, PicturePainter::PolygonDistance(_p, tail));
    };
    const Point low(0.0f, 0.0f);
    const Point high(static_cast<float>(ChatPictures::WIDTH), static_cast<float>(ChatPictures::HEIGHT));

    PicturePainter painter(ChatPictures::WIDTH, ChatPictures::HEIGHT);
    // Sampling 8 rows higher moves the shadow 8 rows down, and adding 2 shrinks it by 2 pixels.
    // The body's lower edge at row 238 therefore casts a shadow down to row 244.
    painter.Shape(
        low, high, [&](Point _p) { return bubble(Point(_p.x, _p.y - SHADOW_DROP)) + 2.0f; }, SHADOW);
    painter.Shape(low, high, bubble, look.edge);
    // Adding to the distance pulls the shape inwards by 6 pixels. The fill is painted last, over
    // the edge colour, which stays visible as a rim.
    painter.Shape(
        low, high, [&](Point _p) { return bubble(_p) + EDGE_WIDTH; }, look.fill);

    image = painter.Take();
    return image;
}

}  // namespace

float ChatPictures::LineWidth(std::string_view _line)
{
    return StrokeFont::TextWidth(_line, WEIGHT_UNITS) * SCALE;
}

// Wraps at the full width first to learn how many lines are needed, then narrows or cuts.
// Narrowing is skipped for a single line, for a text with a broken word and for one over
// MAX_LINES, where the widest measure keeps the most words.
ChatPictures::Layout ChatPictures::LayoutText(std::string_view _text)
{
    LineBreaker breaker = BreakLines(_text, TEXT_WIDTH);
    // The narrowest measure that takes no more lines evens them out.
    if (!breaker.brokeAWord && breaker.lines.size() > 1 &&
        breaker.lines.size() <= static_cast<std::size_t>(MAX_LINES))
    {
        // Tries 678, 666 and so on down to 354, and keeps the last width that needs no extra line
        // and breaks no word.
        for (float width = TEXT_WIDTH - BALANCE_STEP; width > TEXT_WIDTH * 0.5f; width -= BALANCE_STEP)
        {
            LineBreaker narrower = BreakLines(_text, width);
            if (narrower.brokeAWord || narrower.lines.size() > breaker.lines.size())
            {
                break;
            }
            breaker = std::move(narrower);
        }
    }
    Layout layout;
    layout.lines = std::move(breaker.lines);
    if (layout.lines.size() > static_cast<std::size_t>(MAX_LINES))
    {
        layout.lines.resize(static_cast<std::size_t>(MAX_LINES));
        layout.cut = true;
        std::string& last = layout.lines.back();
        // Characters are dropped until the dots fit too. If nothing remains, the line is just the
        // dots.
        while (!last.empty() && LineWidth(last + ELLIPSIS) > TEXT_WIDTH)
        {
            DropLastSequence(last);
        }
        // Avoids a gap before the dots, as in "word ...".
        while (!last.empty() && last.back() == ' ')
        {
            last.pop_back();
        }
        last += ELLIPSIS;
    }
    return layout;
}

engine::PixelImage ChatPictures::Draw(SIDE _side, std::string_view _text)
{
    PicturePainter painter(Background(_side));
    const Layout layout = LayoutText(_text);
    if (layout.lines.empty())
    {
        // Returning here also keeps size() - 1 below from wrapping around, since the size is
        // unsigned.
        return painter.Take();
    }
    // Centres the block of lines on the body: three lines fall at 74, 124 and 174, four at 49, 99,
    // 149 and 199.
    const float firstY = BODY_CENTRE.y - LINE_PITCH * 0.5f * static_cast<float>(layout.lines.size() - 1);
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
    {
        DrawLine(painter, layout.lines[i], firstY + LINE_PITCH * static_cast<float>(i));
    }
    return painter.Take();
}

void ChatPictures::Register(engine::World& _world, const game::ChatTexts& _chats)
{
    engine::ResourceLoader& loader = engine::ResourceLoader::For(_world);
    for (const auto& [id, text] : _chats.Entries())
    {
        // rfind with position 0 can match only at the start, so this is a prefix test. An id
        // without the partner prefix counts as the player's.
        const SIDE side = id.rfind(game::ChatTexts::PARTNER_PREFIX, 0) == 0 ? SIDE::PARTNER : SIDE::ME;
        // The callback runs later, when the pixels are wanted, so it carries its own text and does
        // not refer back to _chats.
        loader.RegisterPicture(game::ChatTexts::PicturePath(id), WIDTH, HEIGHT,
                               [side, text = text] { return Draw(side, text); });
    }
}

}  // namespace content
