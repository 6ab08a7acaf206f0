// ProceduralMeshes: the shapes the kitchen is built from, made in code: disc, ring (torus), shell (the
// flattened dome of a macaron shell), blob (sphere), cylinder, box, bowl and pot (lathe profiles),
// capsule and tray (a flat box). Get(name) builds each once and hands out the shared copy.
//
// Sizes are about one unit across. Things that stand on the counter (disc, shell, bowl, pot, tray) rest
// on y = 0, centred on the y axis; the others are centred on the origin. Every mesh follows the Mesh
// winding rule (Cross(b - a, c - a) points out of the surface) and has unit normals and uvs.
// The shared copies live for the whole run; Get is for the main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace engine
{

class ProceduralMeshes
{
public:
    static constexpr std::string_view DISC = "disc";
    static constexpr std::string_view RING = "ring";
    static constexpr std::string_view SHELL = "shell";
    static constexpr std::string_view BLOB = "blob";
    static constexpr std::string_view CYLINDER = "cylinder";
    static constexpr std::string_view BOX = "box";
    static constexpr std::string_view BOWL = "bowl";
    static constexpr std::string_view POT = "pot";
    static constexpr std::string_view CAPSULE = "capsule";
    static constexpr std::string_view TRAY = "tray";

    // Every name Get knows.
    static std::span<const std::string_view> Names();
    // The shared mesh for a name, built on first use; nullptr with an error line for an unknown name.
    static std::shared_ptr<const Mesh> Get(std::string_view _name);

    // A point of a lathe profile: distance from the y axis and height. Two equal points in a row make a
    // sharp crease there (each side gets its own normals).
    struct ProfilePoint
    {
        float radius = 0.0f;
        float height = 0.0f;
    };

    // Sweeps the profile once around the y axis. The outside of the surface is on the right of the
    // direction of travel in the (radius, height) plane, so a profile that starts on the axis at the
    // bottom, goes out, up and back to the axis at the top makes a closed solid.
    static std::shared_ptr<Mesh> Lathe(std::string _name, const std::vector<ProfilePoint>& _profile,
                                       int _segments);

    // The builders behind Get, for other sizes. The curved stretches of their profiles get as many steps
    // as their size needs to keep the outline true to about a pixel; Get picks the segments around the
    // same way.
    static std::shared_ptr<Mesh> Disc(std::string _name, float _radius, int _segments);
    static std::shared_ptr<Mesh> Ring(std::string _name, float _radius, float _tubeRadius, int _segments,
                                      int _sides);
    static std::shared_ptr<Mesh> Shell(std::string _name, float _radius, float _height, int _segments);
    static std::shared_ptr<Mesh> Cylinder(std::string _name, float _radius, float _height, int _segments);
    static std::shared_ptr<Mesh> Bowl(std::string _name, float _radius, float _height, float _wall,
                                      int _segments);
    static std::shared_ptr<Mesh> Pot(std::string _name, float _radius, float _height, float _wall,
                                     int _segments);
    // _height is the whole length, caps included.
    static std::shared_ptr<Mesh> Capsule(std::string _name, float _radius, float _height, int _segments);
    // A box resting on y = 0.
    static std::shared_ptr<Mesh> Tray(std::string _name, Vector3 _size);
};

}  // namespace engine
