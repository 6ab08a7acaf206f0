// The screens' pictures: flat pastel shapes with soft outlines, the words in the stroke font.
#include "content/screen_pictures.h"

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "content/picture_painter.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/procedural_sprites.h"
#include "game/progress/upgrade_table.h"

namespace content
{
namespace
{

using engine::Color32;
using Point = PicturePainter::Point;

constexpr Color32 OUTLINE{120, 78, 86, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
// Same red, green and blue as OUTLINE with alpha 70 of 255, about 27 percent, so shadows and
// outlines keep one hue. Change both together.
constexpr Color32 SHADOW{120, 78, 86, 70};

// Paints one star, lit or unlit. Both states share the centre and the radii 60 and 50, so swapping
// one picture for the other doesn't make the star jump or change size. Only the lit one has a
// shadow and a highlight.
engine::PixelImage Star(bool _on)
{
    PicturePainter painter(ScreenPictures::STAR_SIZE, ScreenPictures::STAR_SIZE);
    const Point centre(64.0f, 68.0f);
    if (_on)
    {
        // Layers go from back to front: the shadow sits 4 pixels lower so its bottom edge stays
        // visible, the 60 star becomes a rim around the 50 star, and the small pale one shifted up
        // and left reads as shine.
        painter.Star(centre + Point(0.0f, 4.0f), 60.0f, 0.5f, SHADOW);
        painter.Star(centre, 60.0f, 0.5f, Color32(232, 160, 40, 255));
        painter.Star(centre, 50.0f, 0.5f, Color32(255, 214, 90, 255));
        painter.Star(centre + Point(-8.0f, -8.0f), 22.0f, 0.5f, Color32(255, 240, 170, 255));
    }
    else
    {
        painter.Star(centre, 60.0f, 0.5f, Color32(205, 190, 196, 255));
        painter.Star(centre, 50.0f, 0.5f, Color32(236, 228, 232, 255));
    }
    return painter.Take();
}

// Paints the caption for one rank. _rank must be 0 to 3, because it indexes both RANK_WORDS and
// COLORS; Register passes exactly those values.
engine::PixelImage RankText(int _rank)
{
    static constexpr Color32 COLORS[4] = {
        {130, 160, 210, 255}, {110, 190, 120, 255}, {250, 150, 70, 255}, {250, 100, 150, 255}};
    PicturePainter painter(ScreenPictures::RANK_TEXT_WIDTH, ScreenPictures::RANK_TEXT_HEIGHT);
    const char* words = ScreenPictures::RANK_WORDS[static_cast<std::size_t>(_rank)];
    // 360 is half of the 720 width, while 76 lies above the middle of the 180 height, which leaves
    // room for the shadow 6 pixels lower.
    const Point centre(360.0f, 76.0f);
    constexpr float CAP = 84.0f;
    constexpr float WEIGHT = 15.0f;
    // The same words are painted four times with a last argument that falls from 12 to 8 to the
    // default. Each later pass leaves the edge of the one before it showing: dark outline, white
    // band, coloured core. Reordering them would bury the colour.
    painter.Text(words, centre + Point(0.0f, 6.0f), CAP, WEIGHT, SHADOW, 12.0f);
    painter.Text(words, centre, CAP, WEIGHT, OUTLINE, 12.0f);
    painter.Text(words, centre, CAP, WEIGHT, WHITE, 8.0f);
    painter.Text(words, centre, CAP, WEIGHT, COLORS[_rank]);
    if (_rank == 3)
    {
        // Sparkles for a perfect order.
        for (const Point at : {Point(40.0f, 40.0f), Point(680.0f, 50.0f), Point(660.0f, 150.0f)})
        {
            painter.Star(at, 22.0f, 0.35f, Color32(255, 205, 70, 255));
        }
    }
    return painter.Take();
}

// Builds a face in two stages: a dark disc from the painter, then the engine's face for the mood
// blended over it pixel by pixel. _mood must be 0 to 3, since it indexes TINTS.
engine::PixelImage Face(int _mood)
{
    static constexpr Color32 TINTS[4] = {
        {176, 204, 244, 255}, {252, 226, 150, 255}, {255, 190, 204, 255}, {255, 196, 110, 255}};
    constexpr int SIZE = ScreenPictures::FACE_SIZE;
    constexpr int BORDER = 8;
    PicturePainter painter(SIZE, SIZE);
    // The disc is centred in the 192 square with a 4 pixel margin. The shadow, 4 lower, ends at
    // 100 + 92 = 192, right at the bottom edge, so a larger radius or shift would be cut off.
    painter.Circle(Point(96.0f, 100.0f), 92.0f, SHADOW);
    painter.Circle(Point(96.0f, 96.0f), 92.0f, OUTLINE);
    // Painting has to be finished here, because the loop below reads and writes the pixels of the
    // taken image directly.
    engine::PixelImage face = painter.Take();
    // The engine's face, tinted by the mood's colour, inside the outline.
    const engine::PixelImage features = engine::ProceduralSprites::Face(SIZE - 2 * BORDER, _mood);
    // The face is asked for at 192 - 16 = 176 pixels and placed 8 in from each side. One that
    // fills its square has radius 88, which leaves a 4 pixel ring of the 92 disc as outline.
    const Color32 tint = TINTS[_mood];
    for (int y = 0; y < features.height; ++y)
    {
        for (int x = 0; x < features.width; ++x)
        {
            const Color32 pixel = features.Pixel(x, y);
            // Fully transparent pixels, such as the corners around the face, leave the disc
            // underneath untouched.
            if (pixel.a == 0)
            {
                continue;
            }
            const float alpha = static_cast<float>(pixel.a) / 255.0f;
            const Color32 under = face.Pixel(x + BORDER, y + BORDER);
            // Multiplies the feature by the tint, then mixes it over the pixel below by alpha.
            // White takes the full tint and black stays black. For feature 255, tint 176, under
            // 120 and alpha 128/255, that is 176 * 0.502 + 120 * 0.498, which rounds to 148.
            auto channel = [alpha](std::uint8_t _feature, std::uint8_t _tint, std::uint8_t _under)
            {
                const float tinted = static_cast<float>(_feature) * static_cast<float>(_tint) / 255.0f;
                return static_cast<std::uint8_t>(
                    std::lround(tinted * alpha + static_cast<float>(_under) * (1.0f - alpha)));
            };
            // The larger of the two alphas is kept, so a half transparent edge of the face can't
            // punch a hole in the opaque disc.
            face.SetPixel(x + BORDER, y + BORDER,
                          Color32(channel(pixel.r, tint.r, under.r), channel(pixel.g, tint.g, under.g),
                                  channel(pixel.b, tint.b, under.b), std::max(under.a, pixel.a)));
        }
    }
    return face;
}

engine::PixelImage ProgressIcon(bool _done)
{
    PicturePainter painter(ScreenPictures::PROGRESS_SIZE, ScreenPictures::PROGRESS_SIZE);
    const Point centre(48.0f, 48.0f);
    if (_done)
    {
        // A pink button with a tick.
        painter.Circle(centre + Point(0.0f, 3.0f), 42.0f, SHADOW);
        painter.Circle(centre, 42.0f, Color32(240, 130, 160, 255));
        painter.Circle(centre, 35.0f, Color32(255, 182, 200, 255));
        // Both strokes of the tick meet at (43, 63). Move that point in both lines or the tick
        // comes apart.
        painter.Line(Point(30.0f, 50.0f), Point(43.0f, 63.0f), 10.0f, WHITE);
        painter.Line(Point(43.0f, 63.0f), Point(68.0f, 34.0f), 10.0f, WHITE);
    }
    else
    {
        painter.Circle(centre, 40.0f, Color32(222, 206, 212, 255));
        painter.Circle(centre, 32.0f, Color32(248, 242, 244, 255));
    }
    return painter.Take();
}

engine::PixelImage Cursor()
{
    // Points down at the current play's icon.
    PicturePainter painter(ScreenPictures::CURSOR_SIZE, ScreenPictures::CURSOR_SIZE);
    // y grows downward here, so two corners at 12 and one at 56 make a tip that points down. The
    // smaller triangle on top leaves 5 pixels of outline above it and 10 at the tip.
    painter.Polygon({Point(8.0f, 12.0f), Point(56.0f, 12.0f), Point(32.0f, 56.0f)}, OUTLINE);
    painter.Polygon({Point(16.0f, 17.0f), Point(48.0f, 17.0f), Point(32.0f, 46.0f)},
                    Color32(255, 140, 170, 255));
    return painter.Take();
}

engine::PixelImage Coin()
{
    PicturePainter painter(ScreenPictures::COIN_SIZE, ScreenPictures::COIN_SIZE);
    const Point centre(48.0f, 48.0f);
    // The shadow reaches 48 + 3 + 44 = 95 of the 96 pixels, so the coin can't grow without being
    // clipped.
    painter.Circle(centre + Point(0.0f, 3.0f), 44.0f, SHADOW);
    painter.Circle(centre, 44.0f, Color32(226, 150, 40, 255));
    painter.Circle(centre, 37.0f, Color32(255, 204, 80, 255));
    painter.Ring(centre, 28.0f, 4.0f, Color32(236, 170, 50, 255));
    painter.Star(centre, 18.0f, 0.5f, Color32(255, 240, 170, 255));
    return painter.Take();
}

// Paints a rounded rectangle in the edge colour over the whole picture and a smaller one in the
// fill colour on it. _corner should be more than 8, as the inner corner is 8 less to follow the
// outer curve.
engine::PixelImage RoundedBackground(int _width, int _height, float _corner, Color32 _fill, Color32 _edge)
{
    PicturePainter painter(_width, _height);
    const Point half(static_cast<float>(_width) * 0.5f, static_cast<float>(_height) * 0.5f);
    painter.RoundedRect(half, half, _corner, _edge);
    // Moving the fill up by 3 makes the bottom edge thicker, like a raised lip. At height 480 the
    // fill runs from 8 to 466, which leaves 8 pixels above and 14 below.
    painter.RoundedRect(half - Point(0.0f, 3.0f), half - Point(8.0f, 11.0f), _corner - 8.0f, _fill);
    return painter.Take();
}

}  // namespace

std::string ScreenPictures::UpgradePath(game::ACQUIRED_ITEM _item)
{
    std::string name(game::AcquiredItemName(_item));
    for (char& character : name)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char may be signed.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return "Upgrade/img_get_" + name;
}

void ScreenPictures::Register(engine::World& _world)
{
    // Each picture is painted only when the renderer first needs its pixels, so headless runs paint none.
    engine::ResourceLoader& loader = engine::ResourceLoader::For(_world);
    // The size given here must equal the size of the image the function later returns, which is
    // why registration and painting use the same constants.
    loader.RegisterPicture(STAR_ON, STAR_SIZE, STAR_SIZE, [] { return Star(true); });
    loader.RegisterPicture(STAR_OFF, STAR_SIZE, STAR_SIZE, [] { return Star(false); });
    for (int rank = 0; rank < 4; ++rank)
    {
        // rank is captured by value because the painting runs later, when the loop variable no
        // longer exists. Captions and faces share the loop since both come in fours.
        loader.RegisterPicture(RANK_TEXT[static_cast<std::size_t>(rank)], RANK_TEXT_WIDTH, RANK_TEXT_HEIGHT,
                               [rank] { return RankText(rank); });
        loader.RegisterPicture(FACE[static_cast<std::size_t>(rank)], FACE_SIZE, FACE_SIZE,
                               [rank] { return Face(rank); });
    }
    loader.RegisterPicture(PROGRESS_DONE, PROGRESS_SIZE, PROGRESS_SIZE, [] { return ProgressIcon(true); });
    loader.RegisterPicture(PROGRESS_NOT_DONE, PROGRESS_SIZE, PROGRESS_SIZE,
                           [] { return ProgressIcon(false); });
    loader.RegisterPicture(PROGRESS_CURSOR, CURSOR_SIZE, CURSOR_SIZE, [] { return Cursor(); });
    loader.RegisterPicture(COIN, COIN_SIZE, COIN_SIZE, [] { return Coin(); });
    loader.RegisterPicture(PANEL, PANEL_WIDTH, PANEL_HEIGHT,
                           []
                           {
                               return RoundedBackground(PANEL_WIDTH, PANEL_HEIGHT, 64.0f,
                                                        Color32(255, 250, 244, 255),
                                                        Color32(242, 176, 192, 255));
                           });
    // A corner of 80 is half the 160 height, so the button's outer shape ends in half circles.
    loader.RegisterPicture(BUTTON, BUTTON_WIDTH, BUTTON_HEIGHT,
                           []
                           {
                               return RoundedBackground(BUTTON_WIDTH, BUTTON_HEIGHT, 80.0f,
                                                        Color32(255, 170, 196, 255),
                                                        Color32(214, 110, 146, 255));
                           });
    // Walks the enum as the integers from 0 up to MAX_COUNT, so the items must stay contiguous. A
    // new item is registered without a change here, but DrawUpgrade has to be able to draw it.
    for (int item = 0; item < static_cast<int>(game::ACQUIRED_ITEM::MAX_COUNT); ++item)
    {
        const auto type = static_cast<game::ACQUIRED_ITEM>(item);
        loader.RegisterPicture(UpgradePath(type), UPGRADE_SIZE, UPGRADE_SIZE,
                               [type] { return DrawUpgrade(type); });
    }
}

void ScreenPictures::ResolveUpgradeImages(engine::World& _world, game::UpgradeTable& _table)
{
    engine::ResourceLoader& loader = engine::ResourceLoader::For(_world);
    for (game::UpgradeData& row : _table.UpgradeList)
    {
        // The lookup uses the table's own ImageName, not UpgradePath, so the two spellings must
        // agree for a row to get the picture painted for its item. The row is a reference, so the
        // sprite lands in the table itself.
        row.Image = loader.LoadSprite(row.ImageName);
    }
}

}  // namespace content
