// ProceduralSprites: shapes drawn from signed distances, so every edge is anti-aliased over one pixel.
#include "engine/render/procedural_sprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine
{

namespace
{

// The face is designed on a 128-pixel grid and scaled to the requested size.
constexpr float FACE_GRID = 128.0f;
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 FEATURE_COLOR{70, 46, 40, 255};
constexpr Color32 CHEEK_COLOR{240, 150, 160, 255};

// How much of a pixel a shape covers, from the signed distance (negative inside) at the pixel centre.
float Coverage(float _signedDistance)
{
    // A centre half a pixel inside the edge (-0.5) gives 1, one on the edge 0.5, one half a pixel
    // outside 0. The ramp is one pixel wide only if the distance is in pixels, so callers working
    // in other units must scale first.
    return Mathf::Clamp01(0.5f - _signedDistance);
}

float CircleDistance(Vector2 _point, Vector2 _centre, float _radius)
{
    return Vector2::Distance(_point, _centre) - _radius;
}

float SegmentDistance(Vector2 _point, Vector2 _from, Vector2 _to)
{
    const Vector2 along = _to - _from;
    const float lengthSquared = along.SqrMagnitude();
    // t is where the point projects onto the segment, clamped so points past an end measure to
    // that end. From (48, 90) to (80, 90), the point (90, 90) gives 42 / 32, clamped to 1, and a
    // distance of 10. A zero-length segment takes t = 0 instead of dividing by zero.
    const float t =
        lengthSquared > 0.0f ? Mathf::Clamp01(Vector2::Dot(_point - _from, along) / lengthSquared) : 0.0f;
    return Vector2::Distance(_point, _from + along * t);
}

// Distance to the arc of a circle that lies within _halfAngle radians of the direction _middle.
float ArcDistance(Vector2 _point, Vector2 _centre, float _radius, Vector2 _middle, float _halfAngle)
{
    const Vector2 offset = _point - _centre;
    const float length = offset.Magnitude();
    // A larger cosine means a smaller angle, so this tests the angle without computing it; _middle
    // must have unit length. A point exactly on the centre has no direction and falls through to
    // the end points, which are _radius away as well.
    if (length > 0.0f && Vector2::Dot(offset / length, _middle) >= std::cos(_halfAngle))
    {
        return std::abs(length - _radius);
    }
    // Past the ends: the nearest end point.
    const float sine = std::sin(_halfAngle);
    const float cosine = std::cos(_halfAngle);
    // The two ends are _middle rotated by plus and minus _halfAngle.
    const Vector2 endA(_middle.x * cosine - _middle.y * sine, _middle.x * sine + _middle.y * cosine);
    const Vector2 endB(_middle.x * cosine + _middle.y * sine, -_middle.x * sine + _middle.y * cosine);
    return std::min(Vector2::Distance(_point, _centre + endA * _radius),
                    Vector2::Distance(_point, _centre + endB * _radius));
}

float RoundedBoxDistance(Vector2 _point, Vector2 _centre, Vector2 _half, float _radius)
{
    // _half includes the rounded corners. Taking _radius off leaves an inner box, and the shape is
    // everything within _radius of it. With half 64 and radius 32, the pixel centre (0.5, 0.5) has
    // qx = qy = 31.5, so its distance is about 44.5 - 32 = 12.5, well outside.
    const float qx = std::abs(_point.x - _centre.x) - (_half.x - _radius);
    const float qy = std::abs(_point.y - _centre.y) - (_half.y - _radius);
    const Vector2 outside(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The second term is non-zero only when both q values are negative, inside the inner box,
    // where the first term is zero.
    return outside.Magnitude() + std::min(std::max(qx, qy), 0.0f) - _radius;
}

Color32 Blend(Color32 _under, Color32 _over, float _amount)
{
    auto mix = [_amount](std::uint8_t _a, std::uint8_t _b)
    {
        return static_cast<std::uint8_t>(
            std::lround(std::lerp(static_cast<float>(_a), static_cast<float>(_b), _amount)));
    };
    // Alpha comes from _under alone, so painting a feature never changes the outline of what lies
    // below it.
    return {mix(_under.r, _over.r), mix(_under.g, _over.g), mix(_under.b, _over.b), _under.a};
}

// A white shape whose alpha is the coverage of _distance(pixel centre).
template <class Distance>
PixelImage WhiteShape(int _size, Distance _distance)
{
    const int size = std::max(_size, 1);
    PixelImage image(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            const float alpha =
                Coverage(_distance(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
            // Colour stays white even where alpha is 0, so only alpha varies across an edge.
            image.SetPixel(x, y,
                           Color32(255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255.0f))));
        }
    }
    return image;
}

bool ParseMood(std::string_view _key, int& _mood)
{
    if (_key.substr(0, ProceduralSprites::FACE_PREFIX.size()) != ProceduralSprites::FACE_PREFIX)
    {
        return false;
    }
    const std::string_view digits = _key.substr(ProceduralSprites::FACE_PREFIX.size());
    // Exactly one digit below MOOD_COUNT is accepted: "proc:face:3" passes, while "proc:face:4",
    // "proc:face:12" and a bare prefix fail. _mood is written only on success.
    if (digits.size() != 1 || digits[0] < '0' || digits[0] >= '0' + ProceduralSprites::MOOD_COUNT)
    {
        return false;
    }
    _mood = digits[0] - '0';
    return true;
}

}  // namespace

bool ProceduralSprites::Generate(std::string_view _key, PixelImage& _out)
{
    int mood = 0;
    if (_key == SOLID)
    {
        _out = Solid(SOLID_SIZE);
    }
    else if (_key == ROUNDED)
    {
        _out = RoundedRect(SHAPE_SIZE, static_cast<float>(ROUNDED_RADIUS));
    }
    else if (_key == CIRCLE)
    {
        _out = Circle(SHAPE_SIZE);
    }
    else if (_key == STAR)
    {
        _out = Star(SHAPE_SIZE);
    }
    else if (ParseMood(_key, mood))
    {
        _out = Face(SHAPE_SIZE, mood);
    }
    else
    {
        return false;
    }
    return true;
}

std::shared_ptr<const Sprite> ProceduralSprites::GetSprite(std::string_view _key)
{
    // std::less<> lets find take the string_view directly, so a cache hit builds no std::string.
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    if (const auto found = cache.find(_key); found != cache.end())
    {
        return found->second;
    }
    int mood = 0;
    // This must accept the same keys as Generate, or a sprite could be handed out whose texture
    // key yields no pixels. The mood is parsed only to validate the key.
    const bool known =
        _key == SOLID || _key == ROUNDED || _key == CIRCLE || _key == STAR || ParseMood(_key, mood);
    if (!known)
    {
        Log::Error("ProceduralSprites: no procedural picture '" + std::string(_key) + "'");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(_key);
    sprite->textureKey = std::string(_key);
    // These sizes must match the ones Generate draws at for the same key.
    sprite->width = _key == SOLID ? SOLID_SIZE : SHAPE_SIZE;
    sprite->height = sprite->width;
    if (_key == ROUNDED)
    {
        // A border of 32 on each side of a 128-pixel picture leaves 64 pixels in the middle to
        // stretch.
        const auto border = static_cast<float>(ROUNDED_RADIUS);
        sprite->border = Vector4(border, border, border, border);
    }
    cache.emplace(std::string(_key), sprite);
    return sprite;
}

PixelImage ProceduralSprites::Solid(int _size)
{
    const int size = std::max(_size, 1);
    PixelImage image(size, size);
    std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{255});
    return image;
}

PixelImage ProceduralSprites::RoundedRect(int _size, float _radius)
{
    const float half = static_cast<float>(std::max(_size, 1)) * 0.5f;
    // A radius above half would turn the inner box inside out; at exactly half the shape becomes a
    // circle.
    const float radius = Mathf::Clamp(_radius, 0.0f, half);
    return WhiteShape(
        _size, [half, radius](Vector2 _point)
        { return RoundedBoxDistance(_point, Vector2(half, half), Vector2(half, half), radius); });
}

PixelImage ProceduralSprites::Circle(int _size)
{
    // Uses the same minimum size as WhiteShape, so the circle still fits its image when _size is
    // zero or negative.
    const float half = static_cast<float>(std::max(_size, 1)) * 0.5f;
    return WhiteShape(_size,
                      [half](Vector2 _point) { return CircleDistance(_point, Vector2(half, half), half); });
}

PixelImage ProceduralSprites::Star(int _size)
{
    constexpr int POINTS = 5;
    constexpr int CORNERS = POINTS * 2;
    constexpr float INNER_RATIO = 0.47f;
    const float half = static_cast<float>(std::max(_size, 1)) * 0.5f;
    const Vector2 centre(half, half);
    Vector2 corners[CORNERS];
    for (int i = 0; i < CORNERS; ++i)
    {
        // Rows grow downwards, so -90 degrees is straight up.
        const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * Mathf::DEG2RAD;
        // Even corners are the tips and odd ones the notches, 36 degrees apart. At size 128 the
        // tips lie 64 pixels from the centre and the notches about 30.
        const float radius = (i % 2 == 0) ? half : half * INNER_RATIO;
        corners[i] = centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
    }
    // Capturing corners by reference works because WhiteShape finishes calling the lambda before
    // it returns.
    return WhiteShape(_size,
                      [&corners](Vector2 _point)
                      {
                          float nearest = Mathf::INFINITY_VALUE;
                          bool inside = false;
                          // j trails i by one and starts at the last corner, so the first pass
                          // covers the closing edge. An edge with a.y equal to b.y can never pass
                          // the crossing test, which keeps the division below from dividing by
                          // zero.
                          for (int i = 0, j = CORNERS - 1; i < CORNERS; j = i++)
                          {
                              const Vector2 a = corners[i];
                              const Vector2 b = corners[j];
                              nearest = std::min(nearest, SegmentDistance(_point, a, b));
                              // Even-odd crossings of a ray towards +x.
                              if ((a.y > _point.y) != (b.y > _point.y) &&
                                  _point.x < (b.x - a.x) * (_point.y - a.y) / (b.y - a.y) + a.x)
                              {
                                  inside = !inside;
                              }
                          }
                          // The segment distances carry no sign; an odd number of crossings means
                          // inside, which Coverage expects as negative.
                          return inside ? -nearest : nearest;
                      });
}

PixelImage ProceduralSprites::Face(int _size, int _mood)
{
    const int size = std::max(_size, 1);
    const int mood = Mathf::Clamp(_mood, 0, MOOD_COUNT - 1);
    const float scale = static_cast<float>(size) / FACE_GRID;
    constexpr float STROKE = 2.5f;  // half the line width, in grid units
    const Vector2 up(0.0f, -1.0f);
    const Vector2 down(0.0f, 1.0f);

    PixelImage image(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Work in grid units; distances are scaled back to pixels for the coverage.
            const Vector2 p((static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale);
            const float head = Coverage(CircleDistance(p, Vector2(64.0f, 64.0f), 64.0f) * scale);
            Color32 color = WHITE;

            if (mood == 3)
            {
                // Closed, smiling eyes and rosy cheeks.
                for (const float eyeX : {44.0f, 84.0f})
                {
                    // ArcDistance measures to a line without thickness; subtracting STROKE widens
                    // it to 5 grid units. This arc peaks at y = 50 and bends down at both ends.
                    const float eye = ArcDistance(p, Vector2(eyeX, 60.0f), 10.0f, up, 1.1f) - STROKE;
                    color = Blend(color, FEATURE_COLOR, Coverage(eye * scale));
                    // The cheeks sit at x = 30 and 98, mirrored about the face's centre line at
                    // 64.
                    const float cheek = CircleDistance(p, Vector2(eyeX < 64.0f ? 30.0f : 98.0f, 80.0f), 9.0f);
                    // The 0.6 caps the tint, so full coverage over white takes green from 255 to
                    // 192, not to the cheek colour's 150.
                    color = Blend(color, CHEEK_COLOR, 0.6f * Coverage(cheek * scale));
                }
                // A wide open grin: the lower half of a disc.
                const Vector2 mouthCentre(64.0f, 78.0f);
                // The larger of two signed distances is the overlap of their shapes. The second is
                // negative only below the mouth centre, which cuts off the disc's upper half.
                const float grin = std::max(CircleDistance(p, mouthCentre, 24.0f), mouthCentre.y - p.y);
                color = Blend(color, FEATURE_COLOR, Coverage(grin * scale));
            }
            else
            {
                for (const float eyeX : {44.0f, 84.0f})
                {
                    color = Blend(color, FEATURE_COLOR,
                                  Coverage(CircleDistance(p, Vector2(eyeX, 54.0f), 8.0f) * scale));
                }
                float mouth = 0.0f;
                if (mood == 0)
                {
                    // The circle's centre lies below the mouth, so the arc peaks at y = 84 and its
                    // ends drop to about 91.5: a frown.
                    mouth = ArcDistance(p, Vector2(64.0f, 112.0f), 28.0f, up, 0.75f);
                }
                else if (mood == 1)
                {
                    mouth = SegmentDistance(p, Vector2(48.0f, 90.0f), Vector2(80.0f, 90.0f));
                }
                else
                {
                    // Here the centre lies above, so the arc bottoms out at y = 92 with its ends
                    // raised to about 82.5: a smile.
                    mouth = ArcDistance(p, Vector2(64.0f, 64.0f), 28.0f, down, 0.85f);
                }
                color = Blend(color, FEATURE_COLOR, Coverage((mouth - STROKE) * scale));
            }
            // Set last, because the blends carried along the opaque alpha of WHITE; this cuts
            // everything to the head's outline.
            color.a = static_cast<std::uint8_t>(std::lround(head * 255.0f));
            image.SetPixel(x, y, color);
        }
    }
    return image;
}

}  // namespace engine
