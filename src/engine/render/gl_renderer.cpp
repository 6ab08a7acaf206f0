// GlRenderer: the frame (letterbox clear, cameras, UI), the two shader programs and the GL state they need.
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_shader_program.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_resource_releaser.h"
#include "engine/render/render_scene.h"
#include "engine/render/ui_draw_list.h"

namespace engine
{

namespace
{

// Shines from the upper left, from behind the viewer of a camera looking along +Z.
constexpr Vector3 DEFAULT_LIGHT_DIRECTION{0.3f, -0.8f, 0.5f};
constexpr Color DEFAULT_AMBIENT{0.4f, 0.4f, 0.4f, 1.0f};

const char* const LIT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* const LIT_FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uRimStrength;
uniform vec3 uRimColor;
out vec4 fragColor;
void main()
{
    float normalLength = length(vNormal);
    vec3 n = normalLength > 0.0 ? vNormal / normalLength : vec3(0.0, 1.0, 0.0);
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    // Wrapped diffuse: the light reaches a little past the terminator, so shading stays soft and flat.
    float wrap = clamp(dot(n, toLight) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    float shininess = mix(8.0, 64.0, uGlossiness);
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), shininess) * uGlossiness * 0.2;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRimStrength;
    vec4 albedo = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse * 0.8) + uLightColor * highlight + uRimColor * rim;
    fragColor = vec4(lit, albedo.a);
}
)";

const char* const UI_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
}
)";

struct PixelBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A camera's rect on the screen, carried into the viewport of the framebuffer.
PixelBox CameraBox(const Camera& _camera, const Screen& _screen, const Viewport& _viewport)
{
    const Rect pixels = _camera.PixelRect();
    const float scaleX = static_cast<float>(_viewport.width) / static_cast<float>(_screen.Width());
    const float scaleY = static_cast<float>(_viewport.height) / static_cast<float>(_screen.Height());
    const int x0 = _viewport.x + static_cast<int>(std::lround(pixels.XMin() * scaleX));
    const int y0 = _viewport.y + static_cast<int>(std::lround(pixels.YMin() * scaleY));
    const int x1 = _viewport.x + static_cast<int>(std::lround(pixels.XMax() * scaleX));
    const int y1 = _viewport.y + static_cast<int>(std::lround(pixels.YMax() * scaleY));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SetColor(int _location, const Color& _color)
{
    glUniform3f(_location, _color.r, _color.g, _color.b);
}

}  // namespace

struct GlRenderer::Impl
{
    struct LitUniforms
    {
        int model = -1;
        int normalMatrix = -1;
        int viewProjection = -1;
        int color = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int ambient = -1;
        int cameraPosition = -1;
        int glossiness = -1;
        int rimStrength = -1;
        int rimColor = -1;
    };

    struct Blended
    {
        float distance = 0.0f;
        MeshRenderer* renderer = nullptr;
    };

    GlShaderProgram litProgram;
    GlShaderProgram uiProgram;
    LitUniforms lit;
    int uiScreenSize = -1;
    GLuint uiVertexArray = 0;
    GLuint uiVertexBuffer = 0;
    std::size_t uiBufferBytes = 0;

    GlMeshCache meshes;
    GlTextureCache textures;
    UiDrawList uiList;
    std::vector<Blended> blended;
    std::vector<std::uint8_t> readBack;
    RenderStats stats;
    std::shared_ptr<const GlyphMetrics> defaultFont;
    std::shared_ptr<RenderResourceReleaser::Request> releaseRequest =
        std::make_shared<RenderResourceReleaser::Request>();
    Color letterbox = Color::Black();
    float baseRim = DEFAULT_BASE_RIM_STRENGTH;
    bool hasFrame = false;

    ~Impl()
    {
        glDeleteVertexArrays(1, &uiVertexArray);
        glDeleteBuffers(1, &uiVertexBuffer);
    }

    bool Build(std::string& _error)
    {
        if (!litProgram.Build(LIT_VERTEX_SHADER, LIT_FRAGMENT_SHADER, _error) ||
            !uiProgram.Build(UI_VERTEX_SHADER, UI_FRAGMENT_SHADER, _error))
        {
            return false;
        }
        lit.model = litProgram.Uniform("uModel");
        lit.normalMatrix = litProgram.Uniform("uNormalMatrix");
        lit.viewProjection = litProgram.Uniform("uViewProjection");
        lit.color = litProgram.Uniform("uColor");
        lit.lightDirection = litProgram.Uniform("uLightDirection");
        lit.lightColor = litProgram.Uniform("uLightColor");
        lit.ambient = litProgram.Uniform("uAmbient");
        lit.cameraPosition = litProgram.Uniform("uCameraPosition");
        lit.glossiness = litProgram.Uniform("uGlossiness");
        lit.rimStrength = litProgram.Uniform("uRimStrength");
        lit.rimColor = litProgram.Uniform("uRimColor");
        litProgram.Use();
        glUniform1i(litProgram.Uniform("uTexture"), 0);
        uiProgram.Use();
        glUniform1i(uiProgram.Uniform("uTexture"), 0);
        uiScreenSize = uiProgram.Uniform("uScreenSize");

        glGenVertexArrays(1, &uiVertexArray);
        glGenBuffers(1, &uiVertexBuffer);
        glBindVertexArray(uiVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(UiDrawList::Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, color)));
        glBindVertexArray(0);
        glUseProgram(0);
        return true;
    }

    void ReleaseUnused()
    {
        meshes.ReleaseUnused();
        textures.ReleaseUnused();
        releaseRequest->pending = false;
    }

    void Texture(std::string_view _key)
    {
        bool uploaded = false;
        glBindTexture(GL_TEXTURE_2D, textures.Get(_key, uploaded));
        stats.textureUploads += uploaded ? 1 : 0;
    }

    void DrawMesh(MeshRenderer& _renderer, const Material* _material)
    {
        bool uploaded = false;
        const GlMeshCache::GpuMesh& gpu = meshes.Get(_renderer.GetMesh(), uploaded);
        stats.meshUploads += uploaded ? 1 : 0;
        const Matrix4x4 model = _renderer.GetTransform().LocalToWorldMatrix();
        const Matrix4x4 normalMatrix = model.Inverse().Transpose();
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, model.Data());
        glUniformMatrix4fv(lit.normalMatrix, 1, GL_FALSE, normalMatrix.Data());
        const Color color = _material != nullptr ? _material->GetColor() : Color::White();
        glUniform4f(lit.color, color.r, color.g, color.b, color.a);
        glUniform1f(lit.glossiness,
                    _material != nullptr ? _material->Glossiness() : Material::DEFAULT_GLOSSINESS);
        glUniform1f(lit.rimStrength, baseRim + (_material != nullptr ? _material->RimStrength() : 0.0f));
        SetColor(lit.rimColor, _material != nullptr ? _material->RimColor() : Color::White());
        Texture(_material != nullptr ? std::string_view(_material->TextureKey()) : std::string_view());
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.meshesDrawn;
        stats.triangles += gpu.indexCount / 3;
    }

    void DrawCamera(const Camera& _camera, const RenderScene& _scene, const PixelBox& _box)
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

        litProgram.Use();
        const Matrix4x4 viewProjection = _camera.ViewProjectionMatrix();
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, viewProjection.Data());
        const Vector3 eye = _camera.GetTransform().Position();
        glUniform3f(lit.cameraPosition, eye.x, eye.y, eye.z);
        Vector3 direction = DEFAULT_LIGHT_DIRECTION.Normalized();
        Color lightColor = Color::White();
        if (const Light* light = _scene.MainLight())
        {
            direction = light->Direction();
            lightColor = light->GetColor() * light->Intensity();
        }
        glUniform3f(lit.lightDirection, direction.x, direction.y, direction.z);
        SetColor(lit.lightColor, lightColor);
        SetColor(lit.ambient, _scene.AmbientColor());

        blended.clear();
        const Vector3 forward = _camera.GetTransform().Forward();
        for (MeshRenderer* renderer : _scene.Renderers())
        {
            if (!renderer->IsActiveAndEnabled() || !_camera.SeesLayer(renderer->GetSceneObject().Layer()) ||
                renderer->GetMesh() == nullptr || renderer->GetMesh()->Indices().empty())
            {
                continue;
            }
            const Material* material = renderer->SharedMaterial().get();
            if (material != nullptr && material->GetColor().a < 1.0f)
            {
                blended.push_back({Vector3::Dot(renderer->Bounds().center - eye, forward), renderer});
                continue;
            }
            DrawMesh(*renderer, material);
        }
        if (!blended.empty())
        {
            std::sort(blended.begin(), blended.end(),
                      [](const Blended& _a, const Blended& _b) { return _a.distance > _b.distance; });
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const Blended& item : blended)
            {
                DrawMesh(*item.renderer, item.renderer->SharedMaterial().get());
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        ++stats.cameras;
    }

    void DrawUi(World& _world, const Viewport& _viewport)
    {
        uiList.Build(_world, defaultFont);
        if (uiList.Empty())
        {
            return;
        }
        const auto& vertices = uiList.Vertices();
        const std::size_t bytes = vertices.size() * sizeof(UiDrawList::Vertex);
        glBindVertexArray(uiVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
        if (bytes > uiBufferBytes)
        {
            // Grow with headroom so a UI that changes a little does not reallocate every frame.
            uiBufferBytes = bytes + bytes / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBufferBytes), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

        glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
        glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
        glEnable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        uiProgram.Use();
        const Screen& screen = _world.GetScreen();
        glUniform2f(uiScreenSize, static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
        for (const UiDrawList::Batch& batch : uiList.Batches())
        {
            Texture(batch.textureKey);
            glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
            ++stats.drawCalls;
            ++stats.uiBatches;
            stats.triangles += batch.vertexCount / 3;
        }
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
};

GlRenderer::GlRenderer() : m_Impl(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> CreateGlRenderer(std::string& _error)
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr)
    {
        _error =
            "CreateGlRenderer: there is no current OpenGL context; create the window or an OffscreenContext "
            "first";
        return nullptr;
    }
    const int number = epoxy_gl_version();
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    if (!epoxy_is_desktop_gl() || number < 33 || (profile & GL_CONTEXT_CORE_PROFILE_BIT) == 0)
    {
        _error =
            std::string("CreateGlRenderer: needs an OpenGL 3.3 core profile context, the current one is ") +
            version;
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    std::string error;
    if (!renderer->m_Impl->Build(error))
    {
        _error = "CreateGlRenderer: " + error;
        return nullptr;
    }
    return renderer;
}

void GlRenderer::RenderFrame(World& _world, const Viewport& _viewport, int _framebufferWidth,
                             int _framebufferHeight)
{
    Impl& impl = *m_Impl;
    RenderResourceReleaser::For(_world).Watch(impl.releaseRequest);
    if (impl.releaseRequest->pending)
    {
        impl.ReleaseUnused();
    }
    impl.stats = RenderStats{};

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _framebufferWidth, _framebufferHeight);
    glDepthMask(GL_TRUE);
    glClearColor(impl.letterbox.r, impl.letterbox.g, impl.letterbox.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    if (_viewport.width > 0 && _viewport.height > 0)
    {
        if (const RenderScene* scene = _world.GetSystem<RenderScene>())
        {
            for (const Camera* camera : scene->Cameras())
            {
                if (!camera->IsActiveAndEnabled())
                {
                    continue;
                }
                const PixelBox box = CameraBox(*camera, _world.GetScreen(), _viewport);
                if (box.width > 0 && box.height > 0)
                {
                    impl.DrawCamera(*camera, *scene, box);
                }
            }
        }
        impl.DrawUi(_world, _viewport);
    }
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
    impl.hasFrame = true;
}

bool GlRenderer::ReadPixels(int _width, int _height, std::vector<std::uint8_t>& _rgba)
{
    if (!m_Impl->hasFrame || _width <= 0 || _height <= 0)
    {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t>& rows = m_Impl->readBack;
    rows.resize(rowBytes * static_cast<std::size_t>(_height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR)
    {
        return false;
    }
    // GL reads bottom-up; callers get rows top-down, opaque.
    _rgba.resize(rows.size());
    for (int y = 0; y < _height; ++y)
    {
        std::copy_n(rows.data() + static_cast<std::size_t>(_height - 1 - y) * rowBytes, rowBytes,
                    _rgba.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    for (std::size_t alpha = 3; alpha < _rgba.size(); alpha += 4)
    {
        _rgba[alpha] = 255;
    }
    return true;
}

const RenderStats& GlRenderer::Stats() const
{
    return m_Impl->stats;
}

void GlRenderer::SetDefaultFont(std::shared_ptr<const GlyphMetrics> _font)
{
    m_Impl->defaultFont = std::move(_font);
}

const std::shared_ptr<const GlyphMetrics>& GlRenderer::DefaultFont() const
{
    return m_Impl->defaultFont;
}

void GlRenderer::SetAssetRoot(std::filesystem::path _root)
{
    m_Impl->textures.SetAssetRoot(std::move(_root));
}

void GlRenderer::SetLetterboxColor(const Color& _color)
{
    m_Impl->letterbox = _color;
}

void GlRenderer::SetBaseRimStrength(float _strength)
{
    m_Impl->baseRim = Mathf::Max(_strength, 0.0f);
}

void GlRenderer::ReleaseUnusedResources()
{
    m_Impl->ReleaseUnused();
}

int GlRenderer::CachedMeshCount() const
{
    return m_Impl->meshes.Count();
}

int GlRenderer::CachedTextureCount() const
{
    return m_Impl->textures.Count();
}

}  // namespace engine
