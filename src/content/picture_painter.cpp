// PicturePainter: paint laid over paint ("over" compositing with straight alpha).
#include "content/picture_painter.h"

#include <limits>

#include "content/stroke_font.h"
#include "engine/math/mathf.h"

namespace content
{

using engine::Color32;

// Projects the point onto the segment's line and clamps the result to the two ends, so a point
// beyond an end is measured to that end. This is what gives strokes their round caps.
float PicturePainter::SegmentDistance(Point _p, Point _from, Point _to)
{
    const Point along = _to - _from;
    const float lengthSquared = along.SqrMagnitude();
    // A segment whose ends coincide has no direction to divide by; t stays 0 and the distance is
    // to that single point.
    const float t =
        lengthSquared > 0.0f ? std::clamp(Point::Dot(_p - _from, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Point::Distance(_p, _from + along * t);
}

// The size is the distance to the nearest edge; the sign comes from counting how many edges a ray
// towards positive x crosses, an odd count meaning inside. With no corners the loop is skipped and
// the largest float comes back, which reads as far outside.
float PicturePainter::PolygonDistance(Point _p, const std::vector<Point>& _corners)
{
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    const std::size_t count = _corners.size();
    // j trails i by one and starts at the last corner, so the closing edge is included without
    // repeating the first corner in the list.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++)
    {
        const Point a = _corners[i];
        const Point b = _corners[j];
        nearest = std::min(nearest, SegmentDistance(_p, a, b));
        // The strict comparison on both ends makes a corner exactly at the ray's height count as
        // below it, so an edge pair passing through it is crossed once. It also rejects level
        // edges, so the division never sees b.y - a.y equal to 0.
        if ((a.y > _p.y) != (b.y > _p.y) && _p.x < (b.x - a.x) * (_p.y - a.y) / (b.y - a.y) + a.x)
        {
            inside = !inside;
        }
    }
    return inside ? -nearest : nearest;
}

void PicturePainter::Blend(int _x, int _y, Color32 _color, float _coverage)
{
    const Color32 under = m_Image.Pixel(_x, _y);
    // An opaque 200 at half coverage over an opaque 100 gives srcA 0.5, outA 1 and a channel of
    // 150. Over a fully transparent pixel the channel stays 200 and only the alpha drops, to 128,
    // so soft edges don't pick up the hidden colour beneath.
    const float srcA = static_cast<float>(_color.a) / 255.0f * _coverage;
    const float dstA = static_cast<float>(under.a) / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    // Nothing visible above or below: leave the pixel, as mix would divide by zero.
    if (outA <= 0.0f)
    {
        return;
    }
    auto mix = [&](std::uint8_t _src, std::uint8_t _dst)
    {
        const float value =
            (static_cast<float>(_src) * srcA + static_cast<float>(_dst) * dstA * (1.0f - srcA)) / outA;
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    m_Image.SetPixel(_x, _y,
                     Color32(mix(_color.r, under.r), mix(_color.g, under.g), mix(_color.b, under.b),
                             static_cast<std::uint8_t>(std::lround(outA * 255.0f))));
}

void PicturePainter::Circle(Point _centre, float _radius, Color32 _color)
{
    const Point reach(_radius, _radius);
    Shape(
        _centre - reach, _centre + reach, [&](Point _p) { return CircleDistance(_p, _centre, _radius); },
        _color);
}

void PicturePainter::Ellipse(Point _centre, Point _radii, Color32 _color)
{
    // The distance is measured in a space where the ellipse is a unit circle, then scaled back by
    // the smaller radius. It is zero on the outline but only approximate elsewhere: with radii 20
    // and 10, a point 1 pixel past the long end gives 0.5, so the edge is softer there. Both radii
    // must be above zero.
    const float smaller = std::min(_radii.x, _radii.y);
    Shape(
        _centre - _radii, _centre + _radii,
        [&](Point _p)
        {
            const Point q((_p.x - _centre.x) / _radii.x, (_p.y - _centre.y) / _radii.y);
            return (q.Magnitude() - 1.0f) * smaller;
        },
        _color);
}

void PicturePainter::Ring(Point _centre, float _radius, float _width, Color32 _color)
{
    // The band reaches half the width to either side of the radius: radius 10 and width 4 paint
    // from 8 to 12, so the box has to reach 12.
    const float outer = _radius + _width * 0.5f;
    const Point reach(outer, outer);
    Shape(
        _centre - reach, _centre + reach,
        [&](Point _p) { return std::abs(Point::Distance(_p, _centre) - _radius) - _width * 0.5f; }, _color);
}

void PicturePainter::RoundedRect(Point _centre, Point _half, float _corner, Color32 _color)
{
    // A corner larger than the shorter half side would turn the inner box inside out; clamped, it
    // gives a pill shape instead.
    const float corner = std::clamp(_corner, 0.0f, std::min(_half.x, _half.y));
    Shape(
        _centre - _half, _centre + _half,
        [&](Point _p)
        {
            // Offsets from the box left after taking the corner radius off each side. With half
            // size 20 by 10 and corner 4, a point 20 right of the centre has qx 4 and qy -6, so
            // the result is 4 + 0 - 4 = 0, exactly on the edge.
            const float qx = std::abs(_p.x - _centre.x) - (_half.x - corner);
            const float qy = std::abs(_p.y - _centre.y) - (_half.y - corner);
            const Point outside(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside.Magnitude() + std::min(std::max(qx, qy), 0.0f) - corner;
        },
        _color);
}

void PicturePainter::Line(Point _from, Point _to, float _width, Color32 _color)
{
    const float half = _width * 0.5f;
    const Point low(std::min(_from.x, _to.x) - half, std::min(_from.y, _to.y) - half);
    const Point high(std::max(_from.x, _to.x) + half, std::max(_from.y, _to.y) + half);
    Shape(
        low, high, [&](Point _p) { return SegmentDistance(_p, _from, _to) - half; }, _color);
}

void PicturePainter::Polygon(std::initializer_list<Point> _corners, Color32 _color)
{
    Polygon(std::vector<Point>(_corners), _color);
}

void PicturePainter::Polygon(const std::vector<Point>& _corners, Color32 _color)
{
    // Fewer than three corners enclose no area; returning here also keeps front() off an empty
    // list.
    if (_corners.size() < 3)
    {
        return;
    }
    Point low = _corners.front();
    Point high = _corners.front();
    for (const Point& corner : _corners)
    {
        low = Point(std::min(low.x, corner.x), std::min(low.y, corner.y));
        high = Point(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    Shape(
        low, high, [&](Point _p) { return PolygonDistance(_p, _corners); }, _color);
}

namespace
{
std::vector<PicturePainter::Point> StarCorners(PicturePainter::Point _centre, float _radius, float _inner)
{
    std::vector<PicturePainter::Point> corners;
    for (int i = 0; i < 10; ++i)
    {
        // Rows grow downwards, so -90 degrees points up.
        const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * engine::Mathf::DEG2RAD;
        // Even steps are tips and odd steps are inner corners, 36 degrees apart; ten of them close
        // the star.
        const float radius = i % 2 == 0 ? _radius : _radius * _inner;
        corners.emplace_back(_centre.x + std::cos(angle) * radius, _centre.y + std::sin(angle) * radius);
    }
    return corners;
}
}  // namespace

void PicturePainter::Star(Point _centre, float _radius, float _inner, Color32 _color)
{
    Polygon(StarCorners(_centre, _radius, _inner), _color);
}

void PicturePainter::StarOutline(Point _centre, float _radius, float _inner, float _width, Color32 _color)
{
    const std::vector<Point> corners = StarCorners(_centre, _radius, _inner);
    const Point reach(_radius + _width, _radius + _width);
    // Taking the absolute value drops the inside sign, so the band straddles the edge, half its
    // width on each side.
    Shape(
        _centre - reach, _centre + reach,
        [&](Point _p) { return std::abs(PolygonDistance(_p, corners)) - _width * 0.5f; }, _color);
}

void PicturePainter::Text(std::string_view _text, Point _centre, float _capHeight, float _weight,
                          Color32 _color, float _outline)
{
    // Pixels per unit of the font's grid. Lengths are divided by it on the way into StrokeFont and
    // multiplied by it on the way out, because Shape needs pixel distances for its one-pixel soft
    // edge.
    const float scale = _capHeight / StrokeFont::CAP_HEIGHT;
    const float weight = _weight / scale;
    const float width = StrokeFont::TextWidth(_text, weight) * scale;
    const float left = _centre.x - width * 0.5f;
    const float baseline = _centre.y + _capHeight * 0.5f;
    // The outline widens the ink but is kept out of the weight used for spacing, so an outlined
    // pass and a plain pass of the same words line up letter for letter.
    const float ink = (_weight * 0.5f + _outline) / scale;
    const float margin = _weight + _outline;
    // Descenders reach a third of a capital below the baseline.
    Shape(
        Point(left - margin, baseline - _capHeight - margin),
        Point(left + width + margin, baseline + _capHeight / 3.0f + margin),
        [&](Point _p)
        {
            // Flips the vertical axis: rows grow downwards, while the grid's y grows upwards from
            // the baseline.
            const engine::Vector2 grid((_p.x - left) / scale, (baseline - _p.y) / scale);
            return (StrokeFont::Distance(_text, grid, weight) - ink) * scale;
        },
        _color);
}

}  // namespace content
