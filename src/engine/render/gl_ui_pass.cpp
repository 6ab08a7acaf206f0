// GlUiPass: uploading the UI's vertices and drawing its batches.
#include "engine/render/gl_ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/world.h"
#include "engine/render/gl_draw_state.h"
#include "engine/render/gl_shader_sources.h"

namespace engine
{

// Draws the UI as triangles from a list rebuilt from the world at each Draw. Build has to succeed
// first: it makes a plain and a textured program and records the vertex layout in one vertex array
// that both use. Draw lets Upload refresh the buffer if the vertices changed, then walks the
// batches in list order, switching program, texture and blending as they require. If Build never
// got as far as making the array and buffer, the names deleted here are 0, which GL ignores.
GlUiPass::~GlUiPass()
{
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteBuffers(1, &m_VertexBuffer);
}

bool GlUiPass::BuildUi(UiProgram& _ui, bool _textured, std::string& _error)
{
    if (!GlShaderSources::BuildVariant(_ui.program, "", GlShaderSources::UI_VERTEX_SHADER,
                                       GlShaderSources::UI_FRAGMENT_SHADER,
                                       _textured ? GlShaderSources::TEXTURED : 0u, _error))
    {
        return false;
    }
    _ui.screenSize = _ui.program.Uniform("uScreenSize");
    // glUniform1i acts on the program in use, so this comes first. The plain build has no
    // uTexture, and GL ignores the resulting location of -1.
    _ui.program.Use();
    glUniform1i(_ui.program.Uniform("uTexture"), 0);
    return true;
}

bool GlUiPass::Build(std::string& _error)
{
    if (!BuildUi(m_Plain, false, _error) || !BuildUi(m_Textured, true, _error))
    {
        return false;
    }
    glGenVertexArrays(1, &m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glBindVertexArray(m_VertexArray);
    // The buffer must be bound before the attribute pointers are set, because each call stores the
    // current one in the vertex array. Upload later resizes the same buffer name, so the layout
    // stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiDrawList::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, u)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, color)));
    glBindVertexArray(0);
    glUseProgram(0);
    return true;
}

void GlUiPass::Upload()
{
    const auto& vertices = m_List.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    if (vertices.size() == m_Uploaded.size() &&
        std::equal(vertices.begin(), vertices.end(), m_Uploaded.begin(),
                   [](const UiDrawList::Vertex& _a, const UiDrawList::Vertex& _b)
                   { return std::memcmp(&_a, &_b, sizeof(UiDrawList::Vertex)) == 0; }))
    {
        return;
    }
    const std::size_t bytes = vertices.size() * sizeof(UiDrawList::Vertex);
    // Grow with headroom so a UI that changes a little does not reallocate every frame; either way
    // the old storage is let go first, so the driver need not wait for a frame still drawing from it.
    if (bytes > m_BufferBytes)
    {
        // Needing 1000 bytes reserves 1500, so a later 1400 fits and 1600 grows it to 2400. The
        // size never shrinks.
        m_BufferBytes = bytes + bytes / 2;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_BufferBytes), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    // Must follow every send, since the comparison above trusts this copy to match the buffer.
    m_Uploaded.assign(vertices.begin(), vertices.end());
}

void GlUiPass::Draw(World& _world, const Viewport& _viewport, GlDrawState& _state)
{
    m_List.Build(_world);
    // Returning before Upload leaves the buffer and its copy alone, so a UI that comes back
    // unchanged is not sent again.
    if (m_List.Empty())
    {
        return;
    }
    glBindVertexArray(m_VertexArray);
    Upload();

    glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
    // The scissor, depth and culling settings stay this way after Draw; only blending and the
    // vertex array are reset at the end.
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Screen& screen = _world.GetScreen();
    // Counting from 1 makes the first pass differ from the 0 each program starts with, so each
    // gets the screen size the first time it is used in a Draw.
    const std::uint64_t pass = ++m_Passes;
    RenderStats& stats = _state.Stats();
    bool blending = false;
    // GL has to agree with the blending flag from the start, because the loop calls GL only when
    // the flag changes.
    glDisable(GL_BLEND);
    for (const UiDrawList::Batch& batch : m_List.Batches())
    {
        const bool textured = !batch.textureKey.empty();
        UiProgram& ui = textured ? m_Textured : m_Plain;
        _state.Use(ui.program);
        if (ui.pass != pass)
        {
            ui.pass = pass;
            glUniform2f(ui.screenSize, static_cast<float>(screen.Width()),
                        static_cast<float>(screen.Height()));
        }
        if (textured)
        {
            _state.BindTexture(batch.textureKey);
        }
        // Blending an opaque colour changes nothing but still reads every pixel back.
        if (blending == batch.opaque)
        {
            // Reached only when the current state is the wrong one: blending off for a batch that
            // is not opaque, or on for one that is.
            blending = !batch.opaque;
            if (blending)
            {
                glEnable(GL_BLEND);
            }
            else
            {
                glDisable(GL_BLEND);
            }
        }
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++stats.drawCalls;
        ++stats.uiBatches;
        stats.triangles += batch.vertexCount / 3;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
