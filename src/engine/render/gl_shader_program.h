// GlShaderProgram: a linked GLSL vertex + fragment program, owned (deleted with the object). Needs the
// GL context current when built and destroyed. GL names are plain unsigned ints so no GL header leaks.
#pragma once

#include <string>

namespace engine
{

class GlShaderProgram
{
public:
    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    // Compiles and links; false with the compiler's log in _error.
    bool Build(const char* _vertexSource, const char* _fragmentSource, std::string& _error);
    unsigned int Id() const { return m_Program; }
    // -1 when the program has no such (active) uniform.
    int Uniform(const char* _name) const;
    void Use() const;

private:
    unsigned int m_Program = 0;
};

}  // namespace engine
