// GlUiPass: draws the world's UI canvases over the viewport, in screen pixels, from a UiDrawList. It owns
// the UI programs and the vertex buffer, which is sent again only when the UI's vertices changed. It
// reads the UI and never changes it. Needs the GL context current for every call and at destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl_shader_program.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_draw_list.h"

namespace engine
{

class GlDrawState;
class World;

class GlUiPass
{
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Builds both UI programs and the vertex array; false with the reason.
    bool Build(std::string& _error);
    void Draw(World& _world, const Viewport& _viewport, GlDrawState& _state);

private:
    struct UiProgram
    {
        GlShaderProgram program;
        int screenSize = -1;
        // The frame whose screen size this build was last given.
        std::uint64_t pass = 0;
    };

    static bool BuildUi(UiProgram& _ui, bool _textured, std::string& _error);
    void Upload();

    UiProgram m_Plain;
    UiProgram m_Textured;
    std::uint64_t m_Passes = 0;
    unsigned int m_VertexArray = 0;
    unsigned int m_VertexBuffer = 0;
    std::size_t m_BufferBytes = 0;
    // What the buffer holds, so an unchanged UI is not sent again.
    std::vector<UiDrawList::Vertex> m_Uploaded;
    UiDrawList m_List;
};

}  // namespace engine
