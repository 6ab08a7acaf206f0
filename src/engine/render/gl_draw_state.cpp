// GlDrawState: program and texture binding with the frame's figures.
#include "engine/render/gl_draw_state.h"

#include <epoxy/gl.h>

#include "engine/render/gl_shader_program.h"

namespace engine
{

// Tracks the program in use and the frame's figures. BeginFrame forgets the program, so the first
// Use of a frame binds it again; later repeats are skipped, while BindTexture binds on every call.
void GlDrawState::BeginFrame()
{
    m_Stats = RenderStats{};
    m_InUse = nullptr;
}

void GlDrawState::Use(const GlShaderProgram& _program)
{
    if (m_InUse != &_program)
    {
        _program.Use();
        m_InUse = &_program;
    }
}

void GlDrawState::BindTexture(std::string_view _key)
{
    bool uploaded = false;
    glBindTexture(GL_TEXTURE_2D, m_Textures.Get(_key, uploaded));
    m_Stats.textureUploads += uploaded ? 1 : 0;
}

}  // namespace engine
