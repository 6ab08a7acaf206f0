// GlDrawState: what the scene pass and the UI pass share within a frame: the texture cache, the frame's
// draw figures, and which program is bound (so switching to the bound one costs no GL call). Needs the
// GL context current for every call.
#pragma once

#include <string_view>

#include "engine/render/gl_texture_cache.h"
#include "engine/render/render_stats.h"

namespace engine
{

class GlShaderProgram;

class GlDrawState
{
public:
    GlTextureCache& Textures() { return m_Textures; }
    const GlTextureCache& Textures() const { return m_Textures; }
    RenderStats& Stats() { return m_Stats; }
    const RenderStats& Stats() const { return m_Stats; }

    // Zeroes the figures and forgets the bound program: other GL users may have switched programs since.
    void BeginFrame();
    void Use(const GlShaderProgram& _program);
    // Something bound another program behind this state's back.
    void ForgetProgram() { m_InUse = nullptr; }
    // Binds the key's texture to the active unit, counting an upload.
    void BindTexture(std::string_view _key);

private:
    GlTextureCache m_Textures;
    RenderStats m_Stats;
    const GlShaderProgram* m_InUse = nullptr;
};

}  // namespace engine
