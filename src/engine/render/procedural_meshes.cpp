// ProceduralMeshes: lathe sweeps for the round things, plus the torus and the boxes.
#include "engine/render/procedural_meshes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine
{

namespace
{

// Below this a profile point counts as lying on the axis, where one triangle of each band collapses.
constexpr float ON_AXIS = 1e-6f;
// How far a straight edge of the default meshes may stray from the curve it stands for, in mesh units.
// A unit-sized shape is drawn a hundred or two pixels across, so this is about the one-pixel step of an
// edge drawn without smoothing; smooth normals hide the facets inside the outline. Every triangle costs,
// even a tiny one, so small curves (a pot's rounded corner) get few steps and large ones more. The
// flat pastel look takes a slightly coarser outline well; software GL pays for every triangle.
constexpr float CHORD_TOLERANCE = 0.0075f;

constexpr std::array<std::string_view, 10> NAMES = {
    ProceduralMeshes::DISC,     ProceduralMeshes::RING, ProceduralMeshes::SHELL, ProceduralMeshes::BLOB,
    ProceduralMeshes::CYLINDER, ProceduralMeshes::BOX,  ProceduralMeshes::BOWL,  ProceduralMeshes::POT,
    ProceduralMeshes::CAPSULE,  ProceduralMeshes::TRAY,
};

// A profile point ready to sweep: with its normal in the (radius, height) plane and its v coordinate.
struct Sample
{
    float radius = 0.0f;
    float height = 0.0f;
    float normalRadius = 0.0f;
    float normalHeight = 0.0f;
    float v = 0.0f;
};

struct Geometry
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::shared_ptr<Mesh> Finish(std::string _name)
    {
        return Mesh::Create(std::move(_name), std::move(positions), std::move(normals), std::move(uvs),
                            std::move(indices));
    }
};

// Sweeps one smooth run of samples around the y axis. The seam column is repeated so uvs wrap.
void Revolve(const std::vector<Sample>& _run, int _segments, Geometry& _out)
{
    const auto base = static_cast<std::uint32_t>(_out.positions.size());
    const auto rows = static_cast<std::uint32_t>(_run.size());
    for (int column = 0; column <= _segments; ++column)
    {
        // The last column reuses the first angle exactly so the seam closes without a crack.
        const float angle =
            2.0f * Mathf::PI * static_cast<float>(column % _segments) / static_cast<float>(_segments);
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        const float u = static_cast<float>(column) / static_cast<float>(_segments);
        for (const Sample& sample : _run)
        {
            _out.positions.emplace_back(sample.radius * cosine, sample.height, sample.radius * sine);
            _out.normals.push_back(
                Vector3(sample.normalRadius * cosine, sample.normalHeight, sample.normalRadius * sine)
                    .Normalized());
            _out.uvs.emplace_back(u, sample.v);
        }
    }
    for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(_segments); ++column)
    {
        for (std::uint32_t row = 0; row + 1 < rows; ++row)
        {
            const std::uint32_t a = base + column * rows + row;  // this column, this sample
            const std::uint32_t b = a + 1;                       // this column, next sample
            const std::uint32_t c = b + rows;                    // next column, next sample
            const std::uint32_t d = a + rows;                    // next column, this sample
            if (_run[row].radius > ON_AXIS)
            {
                _out.indices.insert(_out.indices.end(), {a, b, d});
            }
            if (_run[row + 1].radius > ON_AXIS)
            {
                _out.indices.insert(_out.indices.end(), {b, c, d});
            }
        }
    }
}

// Steps that keep a curve of this radius within CHORD_TOLERANCE over _angle radians, at least _minimum.
// For an ellipse pass its larger semi-axis: its points move no faster than that with the angle.
int StepsFor(float _radius, float _angle, int _minimum)
{
    if (_radius <= CHORD_TOLERANCE)
    {
        return _minimum;
    }
    const float stepAngle = 2.0f * std::acos(1.0f - CHORD_TOLERANCE / _radius);
    // The small allowance keeps an angle that is a whole number of steps from rounding up.
    const int steps = static_cast<int>(std::ceil(std::abs(_angle) / stepAngle - 1e-3f));
    return Mathf::Max(steps, _minimum);
}

// Segments around a circle of this radius: a multiple of four, so there are vertices at its widest
// points on both axes (the bounds come out exact) and it looks the same from the front and the side.
int SegmentsAround(float _radius)
{
    const int steps = StepsFor(_radius, 2.0f * Mathf::PI, 8);
    return (steps + 3) / 4 * 4;
}

bool SamePoint(const ProceduralMeshes::ProfilePoint& _a, const ProceduralMeshes::ProfilePoint& _b)
{
    return std::abs(_a.radius - _b.radius) <= ON_AXIS && std::abs(_a.height - _b.height) <= ON_AXIS;
}

using Profile = std::vector<ProceduralMeshes::ProfilePoint>;

// Quarter-ellipse steps from angle _from to _to (radians) about (_centreRadius, _centreHeight), ends
// included.
void AddArc(Profile& _profile, float _centreRadius, float _centreHeight, float _radiusScale,
            float _heightScale, float _from, float _to, bool _skipFirst)
{
    const int steps = StepsFor(Mathf::Max(std::abs(_radiusScale), std::abs(_heightScale)), _to - _from, 2);
    for (int step = _skipFirst ? 1 : 0; step <= steps; ++step)
    {
        const float angle = std::lerp(_from, _to, static_cast<float>(step) / static_cast<float>(steps));
        float radius = _centreRadius + _radiusScale * std::cos(angle);
        if (std::abs(radius) < 1e-5f)
        {
            radius = 0.0f;  // lands exactly on the axis, so the pole closes
        }
        _profile.push_back({radius, _centreHeight + _heightScale * std::sin(angle)});
    }
}

}  // namespace

std::span<const std::string_view> ProceduralMeshes::Names()
{
    return NAMES;
}

std::shared_ptr<const Mesh> ProceduralMeshes::Get(std::string_view _name)
{
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    if (const auto found = cache.find(_name); found != cache.end())
    {
        return found->second;
    }
    std::shared_ptr<const Mesh> mesh;
    const std::string name(_name);
    // Half a unit across the axis for most; the segments around follow the size, like the profile steps.
    const int around = SegmentsAround(0.5f);
    if (_name == DISC)
    {
        mesh = Disc(name, 0.5f, around);
    }
    else if (_name == RING)
    {
        // The tube's cross-section is a circle as well.
        mesh = Ring(name, 0.4f, 0.1f, around, SegmentsAround(0.1f));
    }
    else if (_name == SHELL)
    {
        mesh = Shell(name, 0.5f, 0.3f, around);
    }
    else if (_name == BLOB)
    {
        mesh = Mesh::CreateUvSphere(name, 0.5f, around, around / 2);
    }
    else if (_name == CYLINDER)
    {
        mesh = Cylinder(name, 0.5f, 1.0f, around);
    }
    else if (_name == BOX)
    {
        mesh = Mesh::CreateBox(name, Vector3::One());
    }
    else if (_name == BOWL)
    {
        mesh = Bowl(name, 0.5f, 0.35f, 0.04f, around);
    }
    else if (_name == POT)
    {
        mesh = Pot(name, 0.5f, 0.6f, 0.04f, around);
    }
    else if (_name == CAPSULE)
    {
        mesh = Capsule(name, 0.25f, 1.0f, SegmentsAround(0.25f));
    }
    else if (_name == TRAY)
    {
        mesh = Tray(name, Vector3(1.0f, 0.06f, 0.7f));
    }
    else
    {
        Log::Error("ProceduralMeshes: no mesh called '" + name + "'");
        return nullptr;
    }
    cache.emplace(name, mesh);
    return mesh;
}

std::shared_ptr<Mesh> ProceduralMeshes::Lathe(std::string _name, const std::vector<ProfilePoint>& _profile,
                                              int _segments)
{
    const int segments = Mathf::Max(_segments, 3);
    // v runs along the whole profile by length; creases add nothing.
    std::vector<float> lengths(_profile.size(), 0.0f);
    for (std::size_t i = 1; i < _profile.size(); ++i)
    {
        const float dr = _profile[i].radius - _profile[i - 1].radius;
        const float dh = _profile[i].height - _profile[i - 1].height;
        lengths[i] = lengths[i - 1] + std::sqrt(dr * dr + dh * dh);
    }
    const float total = lengths.empty() || lengths.back() <= 0.0f ? 1.0f : lengths.back();

    Geometry geometry;
    std::vector<Sample> run;
    std::size_t start = 0;
    while (start < _profile.size())
    {
        // A run ends where the next point repeats this one (a crease) or the profile ends.
        std::size_t end = start + 1;
        while (end < _profile.size() && !SamePoint(_profile[end - 1], _profile[end]))
        {
            ++end;
        }
        run.clear();
        for (std::size_t i = start; i < end; ++i)
        {
            const ProfilePoint& previous = _profile[i > start ? i - 1 : i];
            const ProfilePoint& next = _profile[i + 1 < end ? i + 1 : i];
            // Outside is on the right of the direction of travel.
            float normalRadius = next.height - previous.height;
            float normalHeight = -(next.radius - previous.radius);
            if (_profile[i].radius <= ON_AXIS)
            {
                // A smooth surface of revolution meets its axis square on.
                normalRadius = 0.0f;
                normalHeight = normalHeight >= 0.0f ? 1.0f : -1.0f;
            }
            const float length = std::sqrt(normalRadius * normalRadius + normalHeight * normalHeight);
            run.push_back({_profile[i].radius, _profile[i].height, normalRadius / length,
                           normalHeight / length, lengths[i] / total});
        }
        if (run.size() >= 2)
        {
            Revolve(run, segments, geometry);
        }
        start = end;
    }
    return geometry.Finish(std::move(_name));
}

std::shared_ptr<Mesh> ProceduralMeshes::Disc(std::string _name, float _radius, int _segments)
{
    // Travelling inwards puts the outside on top.
    return Lathe(std::move(_name), {{_radius, 0.0f}, {0.0f, 0.0f}}, _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Ring(std::string _name, float _radius, float _tubeRadius,
                                             int _segments, int _sides)
{
    const int sides = Mathf::Max(_sides, 3);
    // The tube's cross-section, counter-clockwise in the (radius, height) plane so its outside faces out;
    // the first point is repeated at the end for the uv seam.
    std::vector<Sample> circle;
    for (int side = 0; side <= sides; ++side)
    {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(side % sides) / static_cast<float>(sides);
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        circle.push_back({_radius + _tubeRadius * cosine, _tubeRadius * sine, cosine, sine,
                          static_cast<float>(side) / static_cast<float>(sides)});
    }
    Geometry geometry;
    Revolve(circle, Mathf::Max(_segments, 3), geometry);
    return geometry.Finish(std::move(_name));
}

std::shared_ptr<Mesh> ProceduralMeshes::Shell(std::string _name, float _radius, float _height, int _segments)
{
    // A flat base, a slightly bulging foot, and the dome.
    const float foot = _height * 0.2f;
    const float base = _radius * 0.92f;
    const float domeBase = _radius * 0.96f;
    Profile profile = {{0.0f, 0.0f},           {base, 0.0f},     {base, 0.0f},
                       {_radius, foot * 0.5f}, {domeBase, foot}, {domeBase, foot}};
    AddArc(profile, 0.0f, foot, domeBase, _height - foot, 0.0f, Mathf::PI * 0.5f, true);
    return Lathe(std::move(_name), profile, _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Cylinder(std::string _name, float _radius, float _height,
                                                 int _segments)
{
    const float half = _height * 0.5f;
    return Lathe(
        std::move(_name),
        {{0.0f, -half}, {_radius, -half}, {_radius, -half}, {_radius, half}, {_radius, half}, {0.0f, half}},
        _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Bowl(std::string _name, float _radius, float _height, float _wall,
                                             int _segments)
{
    const float base = _radius * 0.5f;
    const float curve = _radius - base;
    // Outside: the flat bottom, then a quarter ellipse about (base, height) from (base, 0) up to the rim.
    Profile profile = {{0.0f, 0.0f}};
    AddArc(profile, base, _height, curve, _height, -Mathf::PI * 0.5f, 0.0f, false);
    // The rim, then the inside wall back down to the inner floor.
    profile.push_back({_radius, _height});
    profile.push_back({_radius - _wall, _height});
    profile.push_back({_radius - _wall, _height});
    AddArc(profile, base - _wall, _height, curve, _height - _wall, 0.0f, -Mathf::PI * 0.5f, true);
    profile.push_back({0.0f, _wall});
    return Lathe(std::move(_name), profile, _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Pot(std::string _name, float _radius, float _height, float _wall,
                                            int _segments)
{
    const float corner = _radius * 0.1f;
    const float innerCorner = corner * 0.6f;
    const float inner = _radius - _wall;
    // Outside: the bottom, a rounded edge, the straight wall.
    Profile profile = {{0.0f, 0.0f}};
    AddArc(profile, _radius - corner, corner, corner, corner, -Mathf::PI * 0.5f, 0.0f, false);
    profile.push_back({_radius, _height});
    // The rim.
    profile.push_back({_radius, _height});
    profile.push_back({inner, _height});
    profile.push_back({inner, _height});
    // Inside: down the wall, round the inner edge, across the floor.
    AddArc(profile, inner - innerCorner, _wall + innerCorner, innerCorner, innerCorner, 0.0f,
           -Mathf::PI * 0.5f, false);
    profile.push_back({0.0f, _wall});
    return Lathe(std::move(_name), profile, _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Capsule(std::string _name, float _radius, float _height,
                                                int _segments)
{
    const float halfStraight = Mathf::Max(_height * 0.5f - _radius, 0.0f);
    Profile profile;
    AddArc(profile, 0.0f, -halfStraight, _radius, _radius, -Mathf::PI * 0.5f, 0.0f, false);
    AddArc(profile, 0.0f, halfStraight, _radius, _radius, 0.0f, Mathf::PI * 0.5f, halfStraight <= 0.0f);
    return Lathe(std::move(_name), profile, _segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Tray(std::string _name, Vector3 _size)
{
    auto mesh = std::make_shared<Mesh>(*Mesh::CreateBox(_name, _size));
    std::vector<Vector3> positions = mesh->Positions();
    for (Vector3& position : positions)
    {
        position.y += _size.y * 0.5f;
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetName(std::move(_name));
    return mesh;
}

}  // namespace engine
