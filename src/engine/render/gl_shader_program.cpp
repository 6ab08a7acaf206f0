// GlShaderProgram: compile, link, and report the driver's log on failure.
#include "engine/render/gl_shader_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine
{

namespace
{

// Turns a vertex and a fragment source into one linked program, and returns the driver's text
// through _error when a stage or the link fails. Build compiles the vertex stage, then the
// fragment stage, links them, and replaces m_Program only after the link has succeeded, so a
// failed rebuild leaves the earlier program in use. Uniform and Use read m_Program, so they depend
// on a Build that has succeeded.
std::string ShaderLog(GLuint _shader)
{
    GLint length = 0;
    glGetShaderiv(_shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the terminating zero. At least one zeroed byte is kept, so
    // text.data() is a valid empty string when there is no log.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(_shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum _stage, const char* _source, std::string& _error)
{
    const GLuint shader = glCreateShader(_stage);
    glShaderSource(shader, 1, &_source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        _error = std::string(_stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader does not compile: " + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShaderProgram::~GlShaderProgram()
{
    if (m_Program != 0)
    {
        glDeleteProgram(m_Program);
    }
}

bool GlShaderProgram::Build(const char* _vertexSource, const char* _fragmentSource, std::string& _error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, _vertexSource, _error);
    if (vertex == 0)
    {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, _fragmentSource, _error);
    if (fragment == 0)
    {
        // The vertex stage has compiled and no program holds it yet, so it has to be freed here.
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes when the program does,
    // so the failure path below frees just the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        _error = std::string("shader program does not link: ") + text.data();
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations asked of the old program do not carry over and must be looked up again.
    if (m_Program != 0)
    {
        glDeleteProgram(m_Program);
    }
    m_Program = program;
    return true;
}

int GlShaderProgram::Uniform(const char* _name) const
{
    return glGetUniformLocation(m_Program, _name);
}

void GlShaderProgram::Use() const
{
    glUseProgram(m_Program);
}

}  // namespace engine
