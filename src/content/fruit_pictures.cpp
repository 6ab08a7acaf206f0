// The fruit icons and the finger hint. Each fruit is told apart by its outline as much as by colour:
// the strawberry a seeded heart with a leafy cap, the cherries a pair on stems, the lemon pointed at
// both ends, the orange round with a leaf, the apricot round with a blush and a crease, the chocolate a
// scored bar.
#include "content/fruit_pictures.h"

#include <cmath>
#include <cstddef>

#include "content/picture_painter.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"

namespace content
{
namespace
{

using engine::Color32;
using Point = PicturePainter::Point;

// Draws six 128 by 128 fruit icons and the wide finger hint out of filled shapes. Later shapes
// cover earlier ones, so a body is drawn as a larger dark shape first and its colour inside that,
// which leaves a rim. Coordinates are pixels with y growing downwards. Register gives the loader a
// path, a size and a callback per picture, and the callback runs DrawIcon or DrawFinger, so
// Register has to come before a sprite is loaded by its path.
constexpr Color32 OUTLINE{120, 78, 86, 255};
constexpr Color32 LEAF{86, 170, 84, 255};
constexpr Color32 LEAF_DARK{58, 128, 62, 255};
constexpr Color32 STEM{120, 86, 52, 255};
constexpr Color32 SHINE{255, 255, 255, 150};

void Strawberry(PicturePainter& _p)
{
    _p.Polygon({Point(64, 120), Point(18, 56), Point(26, 34), Point(64, 30), Point(102, 34), Point(110, 56)},
               OUTLINE);
    _p.Polygon({Point(64, 112), Point(24, 56), Point(30, 39), Point(64, 36), Point(98, 39), Point(104, 56)},
               Color32(232, 48, 72, 255));
    _p.Circle(Point(40, 48), 14.0f, Color32(232, 48, 72, 255));
    _p.Circle(Point(88, 48), 14.0f, Color32(232, 48, 72, 255));
    const Point seeds[] = {{44, 56}, {64, 54}, {84, 56}, {52, 72}, {76, 72}, {64, 88}, {40, 66}, {88, 66}};
    for (const Point& seed : seeds)
    {
        _p.Ellipse(seed, Point(3.0f, 4.5f), Color32(255, 228, 120, 255));
    }
    _p.Polygon({Point(30, 34), Point(50, 20), Point(64, 32), Point(78, 20), Point(98, 34), Point(64, 44)},
               LEAF);
    _p.Line(Point(64, 30), Point(64, 10), 6.0f, LEAF_DARK);
}

void Cherry(PicturePainter& _p)
{
    // The stems go first, so the cherries cover their lower ends; both start from (66, 18), which
    // joins the pair.
    _p.Line(Point(40, 84), Point(66, 18), 5.0f, STEM);
    _p.Line(Point(90, 88), Point(66, 18), 5.0f, STEM);
    _p.Ellipse(Point(80, 18), Point(18.0f, 8.0f), LEAF);
    for (const Point& centre : {Point(38, 90), Point(90, 94)})
    {
        _p.Circle(centre, 27.0f, OUTLINE);
        _p.Circle(centre, 23.0f, Color32(168, 16, 48, 255));
        _p.Circle(centre + Point(-9, -9), 6.0f, SHINE);
    }
}

void Choco(PicturePainter& _p)
{
    _p.RoundedRect(Point(64, 66), Point(48, 40), 10.0f, OUTLINE);
    _p.RoundedRect(Point(64, 66), Point(44, 36), 8.0f, Color32(110, 62, 38, 255));
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 2; ++row)
        {
            const Point centre(36.0f + 28.0f * static_cast<float>(column),
                               50.0f + 32.0f * static_cast<float>(row));
            // Centres fall at x = 36, 64, 92 and y = 50, 82. With half sizes of 11 and 12 the
            // squares leave 6 pixels between columns and 8 between rows, where the darker bar
            // shows as the scoring.
            _p.RoundedRect(centre, Point(11, 12), 4.0f, Color32(140, 84, 54, 255));
        }
    }
}

void Lemon(PicturePainter& _p)
{
    // All three dark shapes come before the yellow ones. Drawing each tip complete with its rim
    // after the body would put a dark line across the joint.
    _p.Ellipse(Point(64, 68), Point(50, 36), OUTLINE);
    _p.Circle(Point(12, 68), 8.0f, OUTLINE);
    _p.Circle(Point(116, 68), 8.0f, OUTLINE);
    _p.Ellipse(Point(64, 68), Point(46, 32), Color32(255, 222, 60, 255));
    _p.Circle(Point(14, 68), 5.0f, Color32(255, 222, 60, 255));
    _p.Circle(Point(114, 68), 5.0f, Color32(255, 222, 60, 255));
    _p.Ellipse(Point(50, 56), Point(14, 6), SHINE);
}

void Orange(PicturePainter& _p)
{
    _p.Circle(Point(64, 70), 48.0f, OUTLINE);
    _p.Circle(Point(64, 70), 44.0f, Color32(255, 136, 20, 255));
    const Point dimples[] = {{48, 62}, {74, 56}, {60, 84}, {84, 80}, {42, 88}, {88, 100}};
    for (const Point& dimple : dimples)
    {
        _p.Circle(dimple, 2.5f, Color32(230, 110, 10, 255));
    }
    _p.Ellipse(Point(82, 20), Point(20, 9), LEAF);
    _p.Line(Point(64, 26), Point(66, 14), 5.0f, STEM);
}

void Apricot(PicturePainter& _p)
{
    _p.Circle(Point(64, 70), 44.0f, OUTLINE);
    _p.Circle(Point(64, 70), 40.0f, Color32(255, 196, 110, 255));
    _p.Circle(Point(80, 84), 24.0f, Color32(250, 150, 100, 200));
    _p.Line(Point(60, 32), Point(52, 104), 3.0f, Color32(226, 150, 84, 255));
    _p.Ellipse(Point(52, 22), Point(14, 7), LEAF);
}

}  // namespace

engine::PixelImage FruitPictures::DrawIcon(game::FRUIT_TYPE _type)
{
    PicturePainter painter(ICON_SIZE, ICON_SIZE);
    switch (_type)
    {
        case game::FRUIT_TYPE::APRICOT:
            Apricot(painter);
            break;
        case game::FRUIT_TYPE::CHERRY:
            Cherry(painter);
            break;
        case game::FRUIT_TYPE::CHOCO:
            Choco(painter);
            break;
        case game::FRUIT_TYPE::LEMON:
            Lemon(painter);
            break;
        case game::FRUIT_TYPE::ORANGE:
            Orange(painter);
            break;
        case game::FRUIT_TYPE::STRAWBERRY:
        // The count value shares the strawberry, so each named value draws something; a number
        // outside the enum matches no case and leaves the painter as it was made.
        case game::FRUIT_TYPE::TYPE_MAX_COUNT:
            Strawberry(painter);
            break;
    }
    return painter.Take();
}

engine::PixelImage FruitPictures::DrawFinger()
{
    // A dashed arc from the box to the pot, and a pointing hand at its start.
    PicturePainter painter(FINGER_WIDTH, FINGER_HEIGHT);
    const Color32 arrow(255, 255, 255, 235);
    constexpr int DASHES = 9;
    for (int i = 0; i < DASHES; ++i)
    {
        // Each dash fills 0.6 of its step. For i = 4, t runs from 0.444 to 0.511, so x goes from
        // about 214 to 233 near the top of the arc; the last dash ends near x = 358, at the back
        // of the arrow head.
        const float t0 = static_cast<float>(i) / DASHES;
        const float t1 = t0 + 0.6f / DASHES;
        auto at = [](float _t)
        { return Point(90.0f + 280.0f * _t, 110.0f - 80.0f * std::sin(3.14159265f * _t)); };
        painter.Line(at(t0), at(t1), 14.0f, OUTLINE);
        painter.Line(at(t0), at(t1), 8.0f, arrow);
    }
    painter.Polygon({Point(400, 110), Point(356, 84), Point(364, 128)}, OUTLINE);
    painter.Polygon({Point(392, 110), Point(360, 92), Point(366, 122)}, arrow);
    // The hand: a palm with the index finger pointing up.
    painter.RoundedRect(Point(70, 150), Point(40, 34), 18.0f, OUTLINE);
    // Both outlines are laid before both fills, so palm and finger merge into one hand without a
    // dark line where they overlap, between y = 116 and 146.
    painter.RoundedRect(Point(58, 100), Point(14, 46), 12.0f, OUTLINE);
    painter.RoundedRect(Point(70, 150), Point(35, 29), 15.0f, Color32(255, 224, 196, 255));
    painter.RoundedRect(Point(58, 100), Point(9, 41), 8.0f, Color32(255, 224, 196, 255));
    return painter.Take();
}

void FruitPictures::Register(engine::World& _world)
{
    engine::ResourceLoader& loader = engine::ResourceLoader::For(_world);
    for (std::size_t i = 0; i < ICON.size(); ++i)
    {
        // The index is the fruit type's value, so ICON has to keep the enum's order or a path gets
        // another fruit's drawing.
        const auto type = static_cast<game::FRUIT_TYPE>(i);
        // The type is captured by value because the callback can outlive this turn of the loop,
        // and the size given here has to match the painter's in DrawIcon.
        loader.RegisterPicture(ICON[i], ICON_SIZE, ICON_SIZE, [type] { return DrawIcon(type); });
    }
    loader.RegisterPicture(FINGER, FINGER_WIDTH, FINGER_HEIGHT, [] { return DrawFinger(); });
}

}  // namespace content
