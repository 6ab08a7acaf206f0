// GlScenePass: draws one camera's view of the meshes, lit, into its box of the framebuffer.
//
// Meshes on layers the camera sees, in their material's main colour (read every frame, so a shared
// material's change shows at once) times its texture; depth test and back-face culling on. Lighting is
// the RenderScene's first light (or a default key light from the upper left, behind the viewer), its
// ambient colour, a wrapped diffuse term for soft shading, a small highlight from the glossiness and a
// rim light (the material's rim strength plus a base amount), worked out per vertex where a surface's
// vertices lie close together on the screen and per pixel where they do not. What lies wholly outside
// the camera's view is not sent at all. Opaque surfaces are drawn nearest first,
// so hidden pixels are not shaded; materials with alpha below 1 after them, back to front, blended.
//
// It owns the lit programs and the GPU copies of meshes. Needs the GL context current for every call
// and at destruction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_shader_program.h"
#include "engine/render/renderer.h"

namespace engine
{

class Camera;
class GlDrawState;
class Material;
class MeshRenderer;
class RenderScene;

class GlScenePass
{
public:
    static constexpr float DEFAULT_BASE_RIM_STRENGTH = 0.15f;

    // Builds the plain lit program; false with the reason.
    bool Build(std::string& _error);
    // Clears the box as the camera asks, then draws what it sees. _box is in framebuffer pixels.
    void Draw(const Camera& _camera, const RenderScene& _scene, const Viewport& _box, GlDrawState& _state);

    // Rim light every surface gets on top of its material's own; never below 0.
    void SetBaseRimStrength(float _strength);
    GlMeshCache& Meshes() { return m_Meshes; }
    const GlMeshCache& Meshes() const { return m_Meshes; }

private:
    // One build of the lit program and where its uniforms are.
    struct LitProgram
    {
        GlShaderProgram program;
        int model = -1;
        int normalMatrix = -1;
        int viewProjection = -1;
        int color = -1;
        int toLight = -1;
        int lightColor = -1;
        int ambient = -1;
        int cameraPosition = -1;
        int glossiness = -1;
        int shininess = -1;
        int rimStrength = -1;
        int rimColor = -1;
        // The camera pass whose view and lighting this build was last given.
        std::uint64_t pass = 0;
    };

    // What a camera gives every lit build that draws for it.
    struct CameraView
    {
        std::uint64_t id = 0;
        Matrix4x4 viewProjection;
        Vector3 eye;
        Vector3 toLight;
        Color lightColor;
        Color ambient;
    };

    struct Queued
    {
        float distance = 0.0f;
        MeshRenderer* renderer = nullptr;
        const Material* material = nullptr;
        bool textured = false;
        bool perPixel = false;
        // Worked out once for the culling and used again for the draw.
        Matrix4x4 model;
    };

    static bool BuildLit(LitProgram& _lit, unsigned _features, std::string& _error);
    void BeginView(const Camera& _camera, const RenderScene& _scene);
    void Collect(const Camera& _camera, const RenderScene& _scene, const Viewport& _box);
    LitProgram& UseLit(const Queued& _item, GlDrawState& _state);
    void DrawMesh(const Queued& _item, GlDrawState& _state);

    // One build per GlShaderSources feature set (textured, per-pixel). The plain ones are built at once;
    // the textured ones when a textured surface first shows, since many scenes have none.
    LitProgram m_Lit[4];
    bool m_LitTexturedTried = false;
    CameraView m_View;
    GlMeshCache m_Meshes;
    // Kept between frames for their storage.
    std::vector<Queued> m_Opaque;
    std::vector<Queued> m_Blended;
    float m_BaseRim = DEFAULT_BASE_RIM_STRENGTH;
};

}  // namespace engine
