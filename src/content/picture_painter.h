// PicturePainter: draws the game's flat pastel pictures in code: filled shapes from signed distances
// (anti-aliased over one pixel), laid over each other like paint. Coordinates are pixels with rows
// counted from the top, as in PixelImage. Text uses StrokeFont.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/render/pixel_image.h"

namespace content
{

class PicturePainter
{
public:
    using Point = engine::Vector2;

    PicturePainter(int _width, int _height) : m_Image(_width, _height) {}
    // Paints over a copy of _image.
    explicit PicturePainter(engine::PixelImage _image) : m_Image(std::move(_image)) {}

    int Width() const { return m_Image.width; }
    int Height() const { return m_Image.height; }
    // Hands the picture over; the painter is empty afterwards.
    engine::PixelImage Take() { return std::move(m_Image); }

    void Circle(Point _centre, float _radius, engine::Color32 _color);
    void Ellipse(Point _centre, Point _radii, engine::Color32 _color);
    // A circle's outline, _width wide, centred on _radius.
    void Ring(Point _centre, float _radius, float _width, engine::Color32 _color);
    // Centre and half size; corners of _corner pixels.
    void RoundedRect(Point _centre, Point _half, float _corner, engine::Color32 _color);
    // A straight stroke with round ends.
    void Line(Point _from, Point _to, float _width, engine::Color32 _color);
    // Any simple polygon (even-odd filled), corners in order.
    void Polygon(std::initializer_list<Point> _corners, engine::Color32 _color);
    void Polygon(const std::vector<Point>& _corners, engine::Color32 _color);
    // A five-pointed star, top point up; _inner is the inner corners' share of the radius.
    void Star(Point _centre, float _radius, float _inner, engine::Color32 _color);
    // A star's outline only.
    void StarOutline(Point _centre, float _radius, float _inner, float _width, engine::Color32 _color);
    // Words centred on _centre: _capHeight is the height of a capital, _weight the stroke width the
    // letters are spaced for; _outline widens the ink on each side, for an outline drawn under the words.
    void Text(std::string_view _text, Point _centre, float _capHeight, float _weight, engine::Color32 _color,
              float _outline = 0.0f);

    // The shape whose signed distance (negative inside) _distance gives, painted over what is there,
    // looked at only inside the box [_min, _max].
    template <class Distance>
    void Shape(Point _min, Point _max, Distance _distance, engine::Color32 _color);

    static float CircleDistance(Point _p, Point _centre, float _radius)
    {
        return Point::Distance(_p, _centre) - _radius;
    }
    static float SegmentDistance(Point _p, Point _from, Point _to);
    static float PolygonDistance(Point _p, const std::vector<Point>& _corners);

private:
    void Blend(int _x, int _y, engine::Color32 _color, float _coverage);

    engine::PixelImage m_Image;
};

template <class Distance>
void PicturePainter::Shape(Point _min, Point _max, Distance _distance, engine::Color32 _color)
{
    const int x0 = std::max(0, static_cast<int>(std::floor(_min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(_min.y)) - 1);
    const int x1 = std::min(m_Image.width - 1, static_cast<int>(std::ceil(_max.x)) + 1);
    const int y1 = std::min(m_Image.height - 1, static_cast<int>(std::ceil(_max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const float distance =
                _distance(Point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage > 0.0f)
            {
                Blend(x, y, _color, coverage);
            }
        }
    }
}

}  // namespace content
