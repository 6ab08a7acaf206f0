// GlShaderSources: the GLSL of the renderer's two programs, the lit one for meshes and the UI one for
// screen-pixel quads. Each comes in builds with a texture and without one for plain colours (most
// surfaces and UI panels); the lit one also lights per vertex or per pixel. Software GL pays for every
// texture fetch, every interpolated value and every instruction on every pixel, so each build leaves out
// what it does not need.
#pragma once

#include <string>

namespace engine
{

class GlShaderProgram;

class GlShaderSources
{
public:
    // The lit program's lighting, given to both of its stages: it runs in one or the other.
    static const char* const LIT_LIGHTING;
    static const char* const LIT_VERTEX_SHADER;
    static const char* const LIT_FRAGMENT_SHADER;
    static const char* const UI_VERTEX_SHADER;
    static const char* const UI_FRAGMENT_SHADER;

    // What a build has, or-ed together.
    static constexpr unsigned TEXTURED = 1u;
    // Lit programs only: lighting worked out at every pixel rather than at the vertices.
    static constexpr unsigned PER_PIXEL_LIGHT = 2u;

    // Compiles and links one build of a program, _shared going before each stage's own source; false with
    // the compiler's log in _error.
    static bool BuildVariant(GlShaderProgram& _program, const char* _shared, const char* _vertex,
                             const char* _fragment, unsigned _features, std::string& _error);
};

}  // namespace engine
