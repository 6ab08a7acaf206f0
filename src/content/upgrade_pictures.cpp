// The upgrade pictures: each item drawn on a round badge, big and plain enough to tell at a glance.
#include <cmath>

#include "content/picture_painter.h"
#include "content/screen_pictures.h"
#include "engine/math/mathf.h"

namespace content
{
namespace
{

using engine::Color32;
using game::ACQUIRED_ITEM;
using Point = PicturePainter::Point;

// Outlines are made by painting a shape in INK and then a slightly smaller one in its own colour
// on top, so the INK call has to come first in each such pair.
constexpr Color32 INK{120, 78, 86, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 CREAM{255, 248, 236, 255};
constexpr Color32 PINK{255, 170, 196, 255};
constexpr Color32 DEEP_PINK{236, 110, 150, 255};
constexpr Color32 MINT{150, 220, 190, 255};
constexpr Color32 SKY{150, 196, 250, 255};
constexpr Color32 LEMON{255, 222, 110, 255};
constexpr Color32 LILAC{196, 170, 240, 255};
constexpr Color32 WOOD{210, 160, 110, 255};
constexpr Color32 GOLD{250, 196, 60, 255};
constexpr Color32 GOLD_DARK{210, 140, 30, 255};
constexpr Color32 STEEL{200, 206, 220, 255};
constexpr Color32 STEEL_DARK{150, 156, 176, 255};

// Paints the round background that every item sits on. It fills the middle of the picture, so it
// has to be painted before the item.
void Badge(PicturePainter& _painter)
{
    // A mostly transparent disc 4 units lower than the rim, so only a thin crescent shows below
    // it: it reaches y 256 where the rim ends at 252. Larger y is further down in all these
    // drawings.
    _painter.Circle(Point(128.0f, 132.0f), 124.0f, Color32(120, 78, 86, 60));
    _painter.Circle(Point(128.0f, 128.0f), 124.0f, Color32(250, 196, 210, 255));
    // The radius of 112 inside 124 leaves a pink rim 12 units wide.
    _painter.Circle(Point(128.0f, 128.0f), 112.0f, Color32(255, 246, 236, 255));
}

// Draws two shells with cream between them, every measure scaled from _width. For a width of 100,
// h is 20: the lower shell covers 5 to 31 below the centre, the cream 7 either side of it, and the
// upper shell 4 to 34 above, so the whole is about 65 high and sits slightly above _centre.
void Macaron(PicturePainter& _p, Point _centre, float _width, Color32 _shell, Color32 _cream)
{
    const float h = _width * 0.2f;
    _p.RoundedRect(_centre + Point(0.0f, h * 0.9f), Point(_width * 0.5f, h * 0.65f), h * 0.6f, _shell);
    // Painted between the two shells, so the cream overlaps the lower shell and the upper shell
    // overlaps the cream.
    _p.RoundedRect(_centre, Point(_width * 0.46f, h * 0.35f), h * 0.3f, _cream);
    _p.RoundedRect(_centre - Point(0.0f, h * 0.95f), Point(_width * 0.5f, h * 0.75f), h * 0.7f, _shell);
}

void Spatula(PicturePainter& _p)
{
    _p.Line(Point(80.0f, 200.0f), Point(140.0f, 120.0f), 22.0f, WOOD);
    // The blade follows the handle because its INK shape hides the handle's upper tip at (140,
    // 120).
    _p.Polygon({Point(128.0f, 118.0f), Point(158.0f, 60.0f), Point(200.0f, 84.0f), Point(150.0f, 136.0f)},
               INK);
    _p.Polygon({Point(136.0f, 116.0f), Point(162.0f, 68.0f), Point(190.0f, 86.0f), Point(150.0f, 128.0f)},
               PINK);
    _p.Line(Point(152.0f, 90.0f), Point(170.0f, 100.0f), 5.0f, WHITE);
}

void Pot(PicturePainter& _p)
{
    _p.RoundedRect(Point(128.0f, 150.0f), Point(70.0f, 50.0f), 24.0f, INK);
    // The fill is 6 units smaller each way and also 2 higher, which makes the outline 4 thick at
    // the top and 8 at the bottom.
    _p.RoundedRect(Point(128.0f, 148.0f), Point(64.0f, 44.0f), 20.0f, Color32(240, 150, 110, 255));
    // The two grips end at x 64 and 192, exactly where the fill begins, so they merge with the INK
    // outline and leave the fill clear.
    _p.Line(Point(48.0f, 128.0f), Point(64.0f, 128.0f), 14.0f, INK);
    _p.Line(Point(192.0f, 128.0f), Point(208.0f, 128.0f), 14.0f, INK);
    // The lid lies over the top edge of the body, which is at y 100, and so must follow it.
    _p.Ellipse(Point(128.0f, 100.0f), Point(74.0f, 16.0f), Color32(250, 190, 150, 255));
    _p.Circle(Point(128.0f, 82.0f), 10.0f, INK);
    _p.Line(Point(90.0f, 150.0f), Point(110.0f, 150.0f), 8.0f, Color32(255, 210, 180, 255));
}

void Oven(PicturePainter& _p)
{
    _p.RoundedRect(Point(128.0f, 132.0f), Point(78.0f, 70.0f), 16.0f, INK);
    _p.RoundedRect(Point(128.0f, 132.0f), Point(72.0f, 64.0f), 12.0f, Color32(255, 204, 184, 255));
    // The window repeats the outline method inside the body: 52 by 34 in INK, then 46 by 28 in the
    // glow colour, leaving a frame of 6.
    _p.RoundedRect(Point(128.0f, 150.0f), Point(52.0f, 34.0f), 10.0f, INK);
    _p.RoundedRect(Point(128.0f, 150.0f), Point(46.0f, 28.0f), 8.0f, Color32(255, 200, 100, 255));
    // The knobs sit 36 units apart around the centre line, each a white dot of radius 5 on an INK
    // disc of 9, which leaves a ring of 4.
    for (const float x : {92.0f, 128.0f, 164.0f})
    {
        _p.Circle(Point(x, 90.0f), 9.0f, INK);
        _p.Circle(Point(x, 90.0f), 5.0f, WHITE);
    }
    _p.Line(Point(96.0f, 110.0f), Point(160.0f, 110.0f), 6.0f, Color32(240, 150, 140, 255));
}

// Both posters share the frame and the pin; _second chooses the paper colour and the motif.
void Poster(PicturePainter& _p, bool _second)
{
    _p.RoundedRect(Point(128.0f, 130.0f), Point(62.0f, 80.0f), 6.0f, INK);
    _p.RoundedRect(Point(128.0f, 130.0f), Point(56.0f, 74.0f), 4.0f,
                   _second ? Color32(214, 236, 255, 255) : CREAM);
    if (_second)
    {
        // A tower of macarons under a star.
        Macaron(_p, Point(128.0f, 176.0f), 70.0f, MINT, WHITE);
        // This one reaches down to about y 163 while the one below starts at about 152, so the
        // tower has to be painted from the bottom up for each macaron to rest on the next.
        Macaron(_p, Point(128.0f, 144.0f), 60.0f, LEMON, WHITE);
        _p.Star(Point(128.0f, 94.0f), 22.0f, 0.5f, GOLD);
    }
    else
    {
        Macaron(_p, Point(128.0f, 126.0f), 80.0f, PINK, WHITE);
        _p.Line(Point(96.0f, 178.0f), Point(160.0f, 178.0f), 8.0f, DEEP_PINK);
    }
    // The pin comes last so that it lies over the top edge of the paper at y 56.
    _p.Circle(Point(128.0f, 58.0f), 8.0f, DEEP_PINK);
}

void ColorBottleStand(PicturePainter& _p)
{
    // The shelf's top edge is at y 182, which is also where the bottle outlines end, so moving
    // either one opens a gap or an overlap.
    _p.RoundedRect(Point(128.0f, 192.0f), Point(80.0f, 10.0f), 5.0f, WOOD);
    const Color32 colours[3] = {Color32(240, 90, 100, 255), Color32(90, 140, 230, 255),
                                Color32(250, 210, 60, 255)};
    for (int index = 0; index < 3; ++index)
    {
        // Gives centres at 80, 128 and 176. The outlines are 40 wide, so 8 units stay free between
        // neighbours; a fourth bottle would need a smaller step as well as another colour.
        const float x = 80.0f + 48.0f * static_cast<float>(index);
        _p.RoundedRect(Point(x, 146.0f), Point(20.0f, 36.0f), 10.0f, INK);
        // Set 2 units lower than its outline, so the INK is 6 thick at the shoulder and 2 at the
        // base.
        _p.RoundedRect(Point(x, 148.0f), Point(16.0f, 32.0f), 8.0f, colours[index]);
        _p.RoundedRect(Point(x, 102.0f), Point(8.0f, 12.0f), 3.0f, INK);
        // The partly transparent white lets the bottle's colour show through the highlight.
        _p.Line(Point(x - 8.0f, 132.0f), Point(x - 8.0f, 160.0f), 4.0f, Color32(255, 255, 255, 150));
    }
}

void ToolRack(PicturePainter& _p)
{
    _p.Line(Point(50.0f, 72.0f), Point(206.0f, 72.0f), 12.0f, WOOD);
    // A whisk, a ladle and a spoon hang from it.
    _p.Line(Point(84.0f, 72.0f), Point(84.0f, 120.0f), 8.0f, STEEL_DARK);
    _p.Ellipse(Point(84.0f, 160.0f), Point(20.0f, 42.0f), STEEL_DARK);
    // The whisk is hollowed out by painting over its middle with the badge's face colour. This
    // must stay equal to the inner disc in Badge, or a patch of another colour appears between the
    // wires.
    _p.Ellipse(Point(84.0f, 160.0f), Point(14.0f, 36.0f), Color32(255, 246, 236, 255));
    // The middle wire has to follow the hollowing, which would otherwise cover it.
    _p.Line(Point(84.0f, 122.0f), Point(84.0f, 198.0f), 3.0f, STEEL_DARK);
    _p.Line(Point(128.0f, 72.0f), Point(128.0f, 164.0f), 8.0f, STEEL);
    _p.Circle(Point(128.0f, 178.0f), 20.0f, STEEL);
    _p.Line(Point(172.0f, 72.0f), Point(172.0f, 160.0f), 8.0f, WOOD);
    _p.Ellipse(Point(172.0f, 176.0f), Point(14.0f, 22.0f), WOOD);
    // The hooks are painted after all three tools so that they cover the rail and the tops of the
    // shafts; their x values must match the shafts'.
    for (const float x : {84.0f, 128.0f, 172.0f})
    {
        _p.Circle(Point(x, 72.0f), 6.0f, INK);
    }
}

// Stacks four macarons from the bottom up, each narrower than the one beneath. Their heights
// overlap, for example the second reaches down to about y 176 and the first starts at about 149,
// so changing the order would put lower ones in front.
void MultiColorMacaron(PicturePainter& _p)
{
    Macaron(_p, Point(128.0f, 186.0f), 110.0f, LILAC, WHITE);
    Macaron(_p, Point(128.0f, 146.0f), 96.0f, MINT, WHITE);
    Macaron(_p, Point(128.0f, 108.0f), 82.0f, LEMON, WHITE);
    Macaron(_p, Point(128.0f, 74.0f), 66.0f, PINK, WHITE);
}

void CompositeCream(PicturePainter& _p)
{
    // A swirl of two creams in a cup.
    _p.Polygon({Point(78.0f, 150.0f), Point(178.0f, 150.0f), Point(162.0f, 212.0f), Point(94.0f, 212.0f)},
               INK);
    _p.Polygon({Point(86.0f, 156.0f), Point(170.0f, 156.0f), Point(156.0f, 206.0f), Point(100.0f, 206.0f)},
               SKY);
    // The cream is layered from low and wide to high and narrow, with half-widths 58, 42, 30 and
    // 16. The first layer hides the cup's rim at y 150, and the centres shift left and right of
    // 128 to suggest a swirl.
    _p.Ellipse(Point(128.0f, 142.0f), Point(58.0f, 20.0f), PINK);
    _p.Ellipse(Point(118.0f, 118.0f), Point(42.0f, 18.0f), Color32(255, 236, 170, 255));
    _p.Ellipse(Point(134.0f, 96.0f), Point(30.0f, 15.0f), PINK);
    _p.Ellipse(Point(126.0f, 76.0f), Point(16.0f, 12.0f), Color32(255, 236, 170, 255));
    _p.Circle(Point(150.0f, 60.0f), 10.0f, Color32(230, 60, 80, 255));
}

// Works from back to front: ears and body go first because the head overlaps both, then the
// muzzle, and the eyes and nose on top of that.
void Doll(PicturePainter& _p)
{
    const Color32 fur{220, 170, 130, 255};
    const Color32 light{245, 214, 184, 255};
    _p.Circle(Point(86.0f, 70.0f), 22.0f, fur);
    _p.Circle(Point(170.0f, 70.0f), 22.0f, fur);
    _p.Circle(Point(128.0f, 172.0f), 52.0f, fur);
    _p.Circle(Point(128.0f, 180.0f), 30.0f, light);
    _p.Circle(Point(128.0f, 104.0f), 48.0f, fur);
    _p.Ellipse(Point(128.0f, 118.0f), Point(20.0f, 15.0f), light);
    _p.Circle(Point(110.0f, 96.0f), 6.0f, INK);
    _p.Circle(Point(146.0f, 96.0f), 6.0f, INK);
    _p.Circle(Point(128.0f, 112.0f), 6.0f, INK);
    // The two triangles mirror each other about x 128 and meet at (128, 156), forming a bow just
    // below the head, which ends at y 152.
    _p.Polygon({Point(104.0f, 146.0f), Point(128.0f, 156.0f), Point(104.0f, 166.0f)}, DEEP_PINK);
    _p.Polygon({Point(152.0f, 146.0f), Point(128.0f, 156.0f), Point(152.0f, 166.0f)}, DEEP_PINK);
}

void Casher(PicturePainter& _p)
{
    _p.RoundedRect(Point(128.0f, 168.0f), Point(84.0f, 38.0f), 10.0f, INK);
    _p.RoundedRect(Point(128.0f, 168.0f), Point(78.0f, 32.0f), 8.0f, MINT);
    _p.RoundedRect(Point(150.0f, 92.0f), Point(40.0f, 26.0f), 6.0f, INK);
    _p.RoundedRect(Point(150.0f, 92.0f), Point(34.0f, 20.0f), 4.0f, Color32(220, 250, 230, 255));
    // Joins the display, whose outline ends at y 118, to the body, whose outline starts at 130.
    _p.Line(Point(150.0f, 118.0f), Point(150.0f, 132.0f), 10.0f, INK);
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // The keys are centred at x 80, 102, 124 and 146 and at y 152 and 174. Each is 16 by
            // 14, so the gaps are 6 across and 8 down, and the last column ends at x 154, clear of
            // the gold button that starts at 176.
            _p.RoundedRect(
                Point(80.0f + 22.0f * static_cast<float>(column), 152.0f + 22.0f * static_cast<float>(row)),
                Point(8.0f, 7.0f), 3.0f, CREAM);
        }
    }
    _p.Circle(Point(188.0f, 164.0f), 12.0f, GOLD);
}

void BagOfPowder(PicturePainter& _p)
{
    const Color32 sack{245, 232, 214, 255};
    _p.Polygon({Point(78.0f, 96.0f), Point(178.0f, 96.0f), Point(196.0f, 206.0f), Point(60.0f, 206.0f)}, INK);
    _p.Polygon({Point(86.0f, 102.0f), Point(170.0f, 102.0f), Point(186.0f, 200.0f), Point(70.0f, 200.0f)},
               sack);
    // The neck has the sack's own colour and no outline, and it covers part of the INK edge along
    // the top of the sack.
    _p.Polygon({Point(92.0f, 100.0f), Point(108.0f, 60.0f), Point(148.0f, 60.0f), Point(164.0f, 100.0f)},
               sack);
    // The tie hides the joint between the neck, which ends at y 100, and the sack's fill, which
    // starts at 102.
    _p.Line(Point(92.0f, 98.0f), Point(164.0f, 98.0f), 8.0f, DEEP_PINK);
    _p.Star(Point(128.0f, 152.0f), 30.0f, 0.5f, GOLD);
    _p.Circle(Point(92.0f, 56.0f), 8.0f, WHITE);
    _p.Circle(Point(166.0f, 48.0f), 6.0f, WHITE);
}

void Table(PicturePainter& _p)
{
    // The legs go first, so the cloth, which hangs down to y 150, covers their upper ends at 130.
    _p.Line(Point(84.0f, 130.0f), Point(74.0f, 206.0f), 12.0f, WOOD);
    _p.Line(Point(172.0f, 130.0f), Point(182.0f, 206.0f), 12.0f, WOOD);
    _p.Ellipse(Point(128.0f, 116.0f), Point(90.0f, 26.0f), INK);
    _p.Ellipse(Point(128.0f, 114.0f), Point(84.0f, 21.0f), CREAM);
    // The cloth covers the front half of the table top; only the part above y 118 stays visible.
    _p.Polygon({Point(44.0f, 118.0f), Point(212.0f, 118.0f), Point(200.0f, 150.0f), Point(56.0f, 150.0f)},
               PINK);
    _p.Line(Point(56.0f, 150.0f), Point(200.0f, 150.0f), 6.0f, WHITE);
    _p.Ellipse(Point(128.0f, 100.0f), Point(18.0f, 8.0f), WHITE);
    _p.Line(Point(128.0f, 98.0f), Point(128.0f, 78.0f), 6.0f, MINT);
    // The flower hides the upper end of the stem at y 78, so it is painted after it.
    _p.Circle(Point(128.0f, 72.0f), 10.0f, DEEP_PINK);
}

void MacaronBoxDecoration(PicturePainter& _p)
{
    _p.RoundedRect(Point(128.0f, 156.0f), Point(84.0f, 52.0f), 10.0f, INK);
    _p.RoundedRect(Point(128.0f, 156.0f), Point(78.0f, 46.0f), 8.0f, PINK);
    // The ribbons run exactly from edge to edge of the pink fill, 156 plus or minus 46 down and
    // 128 plus or minus 78 across; resizing the box means changing these ends too.
    _p.Line(Point(128.0f, 110.0f), Point(128.0f, 202.0f), 14.0f, LEMON);
    _p.Line(Point(50.0f, 156.0f), Point(206.0f, 156.0f), 14.0f, LEMON);
    // The bow.
    _p.Polygon({Point(128.0f, 108.0f), Point(88.0f, 80.0f), Point(92.0f, 124.0f)}, GOLD);
    _p.Polygon({Point(128.0f, 108.0f), Point(168.0f, 80.0f), Point(164.0f, 124.0f)}, GOLD);
    // The knot covers the point (128, 108) where both loops of the bow meet, so it comes after
    // them.
    _p.Circle(Point(128.0f, 108.0f), 12.0f, GOLD_DARK);
}

void Trophy(PicturePainter& _p)
{
    // The handles are whole rings; the cup painted next hides their inner sides.
    _p.Ring(Point(78.0f, 100.0f), 20.0f, 10.0f, GOLD_DARK);
    _p.Ring(Point(178.0f, 100.0f), 20.0f, 10.0f, GOLD_DARK);
    _p.Polygon({Point(74.0f, 64.0f), Point(182.0f, 64.0f), Point(160.0f, 140.0f), Point(96.0f, 140.0f)},
               GOLD_DARK);
    _p.Polygon({Point(82.0f, 70.0f), Point(174.0f, 70.0f), Point(154.0f, 134.0f), Point(102.0f, 134.0f)},
               GOLD);
    _p.Line(Point(128.0f, 140.0f), Point(128.0f, 176.0f), 16.0f, GOLD_DARK);
    _p.RoundedRect(Point(128.0f, 194.0f), Point(46.0f, 16.0f), 6.0f, WOOD);
    _p.Star(Point(128.0f, 100.0f), 22.0f, 0.5f, Color32(255, 240, 170, 255));
}

}  // namespace

// Paints the badge and then one item over it on a fresh canvas, so calls do not affect each other.
// The switch has no default: MAX_COUNT, or a value without a case, gives the bare badge, and a new
// item needs both a drawing function and a case here.
engine::PixelImage ScreenPictures::DrawUpgrade(ACQUIRED_ITEM _item)
{
    PicturePainter painter(UPGRADE_SIZE, UPGRADE_SIZE);
    Badge(painter);
    switch (_item)
    {
        case ACQUIRED_ITEM::SPATULA:
            Spatula(painter);
            break;
        case ACQUIRED_ITEM::POT:
            Pot(painter);
            break;
        case ACQUIRED_ITEM::OVEN:
            Oven(painter);
            break;
        case ACQUIRED_ITEM::POSTER_1:
            Poster(painter, false);
            break;
        case ACQUIRED_ITEM::COLOR_BOTTLE_STAND:
            ColorBottleStand(painter);
            break;
        case ACQUIRED_ITEM::MULTI_COLOR_MACARON:
            MultiColorMacaron(painter);
            break;
        case ACQUIRED_ITEM::POSTER_2:
            Poster(painter, true);
            break;
        case ACQUIRED_ITEM::KITTIN_TOOL_RACK:
            ToolRack(painter);
            break;
        case ACQUIRED_ITEM::COMPOSITE_CREAM:
            CompositeCream(painter);
            break;
        case ACQUIRED_ITEM::DOLL:
            Doll(painter);
            break;
        case ACQUIRED_ITEM::CASHER:
            Casher(painter);
            break;
        case ACQUIRED_ITEM::BAG_OF_POWDER_UPGRADE:
            BagOfPowder(painter);
            break;
        case ACQUIRED_ITEM::TABLE:
            Table(painter);
            break;
        case ACQUIRED_ITEM::MACARON_BOX_DECORATION:
            MacaronBoxDecoration(painter);
            break;
        case ACQUIRED_ITEM::TROPHY:
            Trophy(painter);
            break;
        case ACQUIRED_ITEM::MAX_COUNT:
            break;
    }
    return painter.Take();
}

}  // namespace content
