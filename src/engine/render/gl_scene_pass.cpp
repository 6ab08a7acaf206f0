// GlScenePass: sorting a camera's meshes and drawing them with the lit program.
#include "engine/render/gl_scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/gl_draw_state.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"

namespace engine
{

namespace
{

// Shines from the upper left, from behind the viewer of a camera looking along +Z.
constexpr Vector3 DEFAULT_LIGHT_DIRECTION{0.3f, -0.8f, 0.5f};
// The highlight's exponent is sent scaled by this, so the shader's exp2 works as exp.
constexpr float LOG2_E = 1.44269504f;

// How far apart a surface's vertices may lie on the screen, in pixels, for its lighting to be worked
// out at the vertices: closer than this, interpolated lighting looks the same as lighting per pixel.
constexpr float MOST_PIXELS_BETWEEN_LIT_VERTICES = 24.0f;

// Where a world box lands in a camera's view.
struct Footprint
{
    // Wholly beyond one side of the view (or behind the camera): nothing of it can show. Near the edges
    // a box may pass though its mesh does not show; the clipper still takes care of that.
    bool outside = false;
    // The larger side of the screen box around it, in pixels; unbounded when it reaches behind the eye.
    float pixels = 0.0f;
};

Footprint FootprintOf(const Bounds& _bounds, const Matrix4x4& _viewProjection, const Viewport& _box)
{
    // Bit per clip plane a corner lies beyond; a plane all eight lie beyond hides the box.
    unsigned beyondAll = 0x3F;
    bool behindEye = false;
    Vector2 low(1.0f, 1.0f);
    Vector2 high(-1.0f, -1.0f);
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 offset((corner & 1) != 0 ? _bounds.extents.x : -_bounds.extents.x,
                             (corner & 2) != 0 ? _bounds.extents.y : -_bounds.extents.y,
                             (corner & 4) != 0 ? _bounds.extents.z : -_bounds.extents.z);
        const Vector4 clip = _viewProjection * Vector4(_bounds.center + offset, 1.0f);
        unsigned beyond = 0;
        beyond |= clip.x < -clip.w ? 0x01u : 0u;
        beyond |= clip.x > clip.w ? 0x02u : 0u;
        beyond |= clip.y < -clip.w ? 0x04u : 0u;
        beyond |= clip.y > clip.w ? 0x08u : 0u;
        beyond |= clip.z < -clip.w ? 0x10u : 0u;
        beyond |= clip.z > clip.w ? 0x20u : 0u;
        beyondAll &= beyond;
        if (clip.w <= 0.0f)
        {
            behindEye = true;
            continue;
        }
        const Vector2 device(clip.x / clip.w, clip.y / clip.w);
        low = Vector2(Mathf::Min(low.x, device.x), Mathf::Min(low.y, device.y));
        high = Vector2(Mathf::Max(high.x, device.x), Mathf::Max(high.y, device.y));
    }
    Footprint footprint;
    footprint.outside = beyondAll != 0;
    footprint.pixels = behindEye ? Mathf::INFINITY_VALUE
                                 : Mathf::Max((high.x - low.x) * 0.5f * static_cast<float>(_box.width),
                                              (high.y - low.y) * 0.5f * static_cast<float>(_box.height));
    return footprint;
}

void SetColor(int _location, const Color& _color)
{
    glUniform3f(_location, _color.r, _color.g, _color.b);
}

}  // namespace

bool GlScenePass::BuildLit(LitProgram& _lit, unsigned _features, std::string& _error)
{
    if (!GlShaderSources::BuildVariant(_lit.program, GlShaderSources::LIT_LIGHTING,
                                       GlShaderSources::LIT_VERTEX_SHADER,
                                       GlShaderSources::LIT_FRAGMENT_SHADER, _features, _error))
    {
        return false;
    }
    const GlShaderProgram& program = _lit.program;
    _lit.model = program.Uniform("uModel");
    _lit.normalMatrix = program.Uniform("uNormalMatrix");
    _lit.viewProjection = program.Uniform("uViewProjection");
    _lit.color = program.Uniform("uColor");
    _lit.toLight = program.Uniform("uToLight");
    _lit.lightColor = program.Uniform("uLightColor");
    _lit.ambient = program.Uniform("uAmbient");
    _lit.cameraPosition = program.Uniform("uCameraPosition");
    _lit.glossiness = program.Uniform("uGlossiness");
    _lit.shininess = program.Uniform("uShininess");
    _lit.rimStrength = program.Uniform("uRimStrength");
    _lit.rimColor = program.Uniform("uRimColor");
    program.Use();
    glUniform1i(program.Uniform("uTexture"), 0);
    return true;
}

bool GlScenePass::Build(std::string& _error)
{
    return BuildLit(m_Lit[0], 0u, _error) &&
           BuildLit(m_Lit[GlShaderSources::PER_PIXEL_LIGHT], GlShaderSources::PER_PIXEL_LIGHT, _error);
}

void GlScenePass::SetBaseRimStrength(float _strength)
{
    m_BaseRim = Mathf::Max(_strength, 0.0f);
}

GlScenePass::LitProgram& GlScenePass::UseLit(const Queued& _item, GlDrawState& _state)
{
    if (_item.textured && !m_LitTexturedTried)
    {
        m_LitTexturedTried = true;
        _state.ForgetProgram();  // building it switches programs
        std::string error;
        for (const unsigned features :
             {GlShaderSources::TEXTURED, GlShaderSources::TEXTURED | GlShaderSources::PER_PIXEL_LIGHT})
        {
            if (error.empty() && !BuildLit(m_Lit[features], features, error))
            {
                Log::Error("GlRenderer: textured surfaces are drawn in their plain colour: " + error);
            }
        }
    }
    const unsigned lighting = _item.perPixel ? GlShaderSources::PER_PIXEL_LIGHT : 0u;
    LitProgram& textured = m_Lit[GlShaderSources::TEXTURED | lighting];
    LitProgram& lit = _item.textured && textured.program.Id() != 0 ? textured : m_Lit[lighting];
    _state.Use(lit.program);
    if (lit.pass != m_View.id)
    {
        lit.pass = m_View.id;
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, m_View.viewProjection.Data());
        glUniform3f(lit.cameraPosition, m_View.eye.x, m_View.eye.y, m_View.eye.z);
        glUniform3f(lit.toLight, m_View.toLight.x, m_View.toLight.y, m_View.toLight.z);
        SetColor(lit.lightColor, m_View.lightColor);
        SetColor(lit.ambient, m_View.ambient);
    }
    return lit;
}

void GlScenePass::DrawMesh(const Queued& _item, GlDrawState& _state)
{
    const LitProgram& lit = UseLit(_item, _state);
    MeshRenderer& renderer = *_item.renderer;
    const Material* material = _item.material;
    RenderStats& stats = _state.Stats();
    bool uploaded = false;
    const GlMeshCache::GpuMesh& gpu = m_Meshes.Get(renderer.GetMesh(), uploaded);
    stats.meshUploads += uploaded ? 1 : 0;
    const Matrix4x4& model = _item.model;
    const Matrix4x4 normalMatrix = model.Inverse().Transpose();
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, model.Data());
    glUniformMatrix4fv(lit.normalMatrix, 1, GL_FALSE, normalMatrix.Data());
    const Color color = material != nullptr ? material->GetColor() : Color::White();
    glUniform4f(lit.color, color.r, color.g, color.b, color.a);
    const float glossiness = material != nullptr ? material->Glossiness() : Material::DEFAULT_GLOSSINESS;
    glUniform1f(lit.glossiness, glossiness);
    glUniform1f(lit.shininess, Mathf::Lerp(8.0f, 64.0f, glossiness) * LOG2_E);
    glUniform1f(lit.rimStrength, m_BaseRim + (material != nullptr ? material->RimStrength() : 0.0f));
    SetColor(lit.rimColor, material != nullptr ? material->RimColor() : Color::White());
    if (_item.textured)
    {
        _state.BindTexture(material->TextureKey());
    }
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.meshesDrawn;
    stats.triangles += gpu.indexCount / 3;
}

void GlScenePass::BeginView(const Camera& _camera, const RenderScene& _scene)
{
    ++m_View.id;
    m_View.viewProjection = _camera.ViewProjectionMatrix();
    m_View.eye = _camera.GetTransform().Position();
    Vector3 direction = DEFAULT_LIGHT_DIRECTION.Normalized();
    m_View.lightColor = Color::White();
    if (const Light* light = _scene.MainLight())
    {
        direction = light->Direction().Normalized();
        m_View.lightColor = light->GetColor() * light->Intensity();
    }
    m_View.toLight = -direction;
    m_View.ambient = _scene.AmbientColor();
}

void GlScenePass::Collect(const Camera& _camera, const RenderScene& _scene, const Viewport& _box)
{
    m_Opaque.clear();
    m_Blended.clear();
    const Vector3 forward = _camera.GetTransform().Forward();
    for (MeshRenderer* renderer : _scene.Renderers())
    {
        if (!renderer->IsActiveAndEnabled() || !_camera.SeesLayer(renderer->GetSceneObject().Layer()) ||
            renderer->GetMesh() == nullptr || renderer->GetMesh()->Indices().empty())
        {
            continue;
        }
        const Matrix4x4 model = renderer->GetTransform().LocalToWorldMatrix();
        const Bounds bounds = renderer->GetMesh()->Bounds().Transformed(model);
        const Footprint footprint = FootprintOf(bounds, m_View.viewProjection, _box);
        if (footprint.outside)
        {
            continue;
        }
        // A grid of n vertices spreads about sqrt(n) of them along each side.
        const float spacing =
            footprint.pixels / std::sqrt(static_cast<float>(renderer->GetMesh()->VertexCount()));
        const Material* material = renderer->SharedMaterial().get();
        const Queued item{Vector3::Dot(bounds.center - m_View.eye, forward),
                          renderer,
                          material,
                          material != nullptr && material->HasTexture(),
                          spacing > MOST_PIXELS_BETWEEN_LIT_VERTICES,
                          model};
        (material != nullptr && material->GetColor().a < 1.0f ? m_Blended : m_Opaque).push_back(item);
    }
    // Opaque surfaces nearest first, so the depth test spares the shading of what they hide; one
    // build of the program after the other.
    std::sort(m_Opaque.begin(), m_Opaque.end(),
              [](const Queued& _a, const Queued& _b)
              { return _a.textured != _b.textured ? !_a.textured : _a.distance < _b.distance; });
    std::sort(m_Blended.begin(), m_Blended.end(),
              [](const Queued& _a, const Queued& _b) { return _a.distance > _b.distance; });
}

void GlScenePass::Draw(const Camera& _camera, const RenderScene& _scene, const Viewport& _box,
                       GlDrawState& _state)
{
    glViewport(_box.x, _box.y, _box.width, _box.height);
    glScissor(_box.x, _box.y, _box.width, _box.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (_camera.ClearFlags() == CameraClearFlags::SOLID_COLOR)
    {
        const Color& clear = _camera.ClearColor();
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    else if (_camera.ClearFlags() == CameraClearFlags::DEPTH_ONLY)
    {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind clockwise seen from outside, and clip space keeps the world's handedness.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    BeginView(_camera, _scene);
    Collect(_camera, _scene, _box);
    for (const Queued& item : m_Opaque)
    {
        DrawMesh(item, _state);
    }
    if (!m_Blended.empty())
    {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Queued& item : m_Blended)
        {
            DrawMesh(item, _state);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    ++_state.Stats().cameras;
}

}  // namespace engine
