// GlShaderSources: the GLSL of the renderer's two programs, the lit one for meshes and the UI one for
// screen-pixel quads. Each comes in two builds: with a texture, and without one for plain colours (most
// surfaces and UI panels). Software GL pays for every texture fetch and every interpolated value on every
// pixel and triangle, so the plain build leaves both out.
#pragma once

#include <string>

namespace engine
{

class GlShaderProgram;

class GlShaderSources
{
public:
    static const char* const LIT_VERTEX_SHADER;
    static const char* const LIT_FRAGMENT_SHADER;
    static const char* const UI_VERTEX_SHADER;
    static const char* const UI_FRAGMENT_SHADER;

    // Compiles and links one build of a program; false with the compiler's log in _error.
    static bool BuildVariant(GlShaderProgram& _program, const char* _vertex, const char* _fragment,
                             bool _textured, std::string& _error);
};

}  // namespace engine
