// GlRenderer: the frame (letterbox clear, cameras, UI), the two shader programs and the GL state they need.
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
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
// The highlight's exponent is sent scaled by this, so the shader's exp2 works as exp.
constexpr float LOG2_E = 1.44269504f;

// The shaders come in two builds: with a texture, and without one for plain colours (most surfaces
// and UI panels). Software GL pays for every texture fetch and every interpolated value on every pixel
// and triangle, so the plain build leaves both out.
const char* const SHADER_VERSION = "#version 330 core\n";
const char* const TEXTURED_DEFINE = "#define TEXTURED\n";

const char* const LIT_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// uToLight is unit length and uShininess comes from the glossiness (times log2 e), both worked out once
// on the CPU.
const char* const LIT_FRAGMENT_SHADER = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uShininess;
uniform float uRimStrength;
uniform vec3 uRimColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main()
{
    float lengthSquared = dot(vNormal, vNormal);
    vec3 n = lengthSquared > 0.0 ? vNormal * inversesqrt(lengthSquared) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    // Wrapped diffuse: the light reaches a little past the terminator, so shading stays soft and flat.
    float wrap = clamp(dot(n, uToLight) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    // exp(s (x - 1)) stands in for pow(x, s): within a thousandth where the highlight shows, and one
    // exponential is cheaper than pow's logarithm and exponential.
    float highlight = exp2(uShininess * (dot(n, normalize(uToLight + toEye)) - 1.0)) * uGlossiness * 0.2;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * uRimStrength;
#ifdef TEXTURED
    vec4 albedo = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#else
    vec4 albedo = uColor;
#endif
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse * 0.8) + uLightColor * highlight + uRimColor * rim;
    fragColor = vec4(lit, albedo.a);
}
)";

const char* const UI_VERTEX_SHADER = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec4 vColor;
#ifdef TEXTURED
layout(location = 1) in vec2 aUv;
out vec2 vUv;
#endif
void main()
{
    vColor = aColor;
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT_SHADER = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    fragColor = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#else
    fragColor = vColor;
#endif
}
)";

bool BuildVariant(GlShaderProgram& _program, const char* _vertex, const char* _fragment, bool _textured,
                  std::string& _error)
{
    const std::string header = std::string(SHADER_VERSION) + (_textured ? TEXTURED_DEFINE : "");
    return _program.Build((header + _vertex).c_str(), (header + _fragment).c_str(), _error);
}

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

    struct UiProgram
    {
        GlShaderProgram program;
        int screenSize = -1;
        std::uint64_t pass = 0;
    };

    // What a camera gives every lit build that draws for it.
    struct CameraPass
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
    };

    LitProgram litPlain;
    // Built when a textured surface first shows: many scenes have none.
    LitProgram litTextured;
    bool litTexturedTried = false;
    UiProgram uiPlain;
    UiProgram uiTextured;
    CameraPass camera;
    std::uint64_t passes = 0;
    const GlShaderProgram* inUse = nullptr;
    GLuint uiVertexArray = 0;
    GLuint uiVertexBuffer = 0;
    std::size_t uiBufferBytes = 0;
    // What the UI buffer holds, so an unchanged UI is not sent again.
    std::vector<UiDrawList::Vertex> uiUploaded;

    GlMeshCache meshes;
    GlTextureCache textures;
    UiDrawList uiList;
    std::vector<Queued> opaque;
    std::vector<Queued> blended;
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

    static bool BuildLit(LitProgram& _lit, bool _textured, std::string& _error)
    {
        if (!BuildVariant(_lit.program, LIT_VERTEX_SHADER, LIT_FRAGMENT_SHADER, _textured, _error))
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

    static bool BuildUi(UiProgram& _ui, bool _textured, std::string& _error)
    {
        if (!BuildVariant(_ui.program, UI_VERTEX_SHADER, UI_FRAGMENT_SHADER, _textured, _error))
        {
            return false;
        }
        _ui.screenSize = _ui.program.Uniform("uScreenSize");
        _ui.program.Use();
        glUniform1i(_ui.program.Uniform("uTexture"), 0);
        return true;
    }

    bool Build(std::string& _error)
    {
        if (!BuildLit(litPlain, false, _error) || !BuildUi(uiPlain, false, _error) ||
            !BuildUi(uiTextured, true, _error))
        {
            return false;
        }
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

    void Use(const GlShaderProgram& _program)
    {
        if (inUse != &_program)
        {
            _program.Use();
            inUse = &_program;
        }
    }

    // The lit build for a surface, given the camera's view and lighting the first time it draws for it.
    LitProgram& UseLit(bool _textured)
    {
        if (_textured && !litTexturedTried)
        {
            litTexturedTried = true;
            inUse = nullptr;  // building it switches programs
            std::string error;
            if (!BuildLit(litTextured, true, error))
            {
                Log::Error("GlRenderer: textured surfaces are drawn in their plain colour: " + error);
            }
        }
        LitProgram& lit = _textured && litTextured.program.Id() != 0 ? litTextured : litPlain;
        Use(lit.program);
        if (lit.pass != camera.id)
        {
            lit.pass = camera.id;
            glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, camera.viewProjection.Data());
            glUniform3f(lit.cameraPosition, camera.eye.x, camera.eye.y, camera.eye.z);
            glUniform3f(lit.toLight, camera.toLight.x, camera.toLight.y, camera.toLight.z);
            SetColor(lit.lightColor, camera.lightColor);
            SetColor(lit.ambient, camera.ambient);
        }
        return lit;
    }

    void DrawMesh(const Queued& _item)
    {
        const LitProgram& lit = UseLit(_item.textured);
        MeshRenderer& renderer = *_item.renderer;
        const Material* material = _item.material;
        bool uploaded = false;
        const GlMeshCache::GpuMesh& gpu = meshes.Get(renderer.GetMesh(), uploaded);
        stats.meshUploads += uploaded ? 1 : 0;
        const Matrix4x4 model = renderer.GetTransform().LocalToWorldMatrix();
        const Matrix4x4 normalMatrix = model.Inverse().Transpose();
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, model.Data());
        glUniformMatrix4fv(lit.normalMatrix, 1, GL_FALSE, normalMatrix.Data());
        const Color color = material != nullptr ? material->GetColor() : Color::White();
        glUniform4f(lit.color, color.r, color.g, color.b, color.a);
        const float glossiness = material != nullptr ? material->Glossiness() : Material::DEFAULT_GLOSSINESS;
        glUniform1f(lit.glossiness, glossiness);
        glUniform1f(lit.shininess, Mathf::Lerp(8.0f, 64.0f, glossiness) * LOG2_E);
        glUniform1f(lit.rimStrength, baseRim + (material != nullptr ? material->RimStrength() : 0.0f));
        SetColor(lit.rimColor, material != nullptr ? material->RimColor() : Color::White());
        if (_item.textured)
        {
            Texture(material->TextureKey());
        }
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

        camera.id = ++passes;
        camera.viewProjection = _camera.ViewProjectionMatrix();
        camera.eye = _camera.GetTransform().Position();
        Vector3 direction = DEFAULT_LIGHT_DIRECTION.Normalized();
        camera.lightColor = Color::White();
        if (const Light* light = _scene.MainLight())
        {
            direction = light->Direction().Normalized();
            camera.lightColor = light->GetColor() * light->Intensity();
        }
        camera.toLight = -direction;
        camera.ambient = _scene.AmbientColor();

        opaque.clear();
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
            const Queued item{Vector3::Dot(renderer->Bounds().center - camera.eye, forward), renderer,
                              material, material != nullptr && material->HasTexture()};
            (material != nullptr && material->GetColor().a < 1.0f ? blended : opaque).push_back(item);
        }
        // Opaque surfaces nearest first, so the depth test spares the shading of what they hide; one
        // build of the program after the other.
        std::sort(opaque.begin(), opaque.end(),
                  [](const Queued& _a, const Queued& _b)
                  { return _a.textured != _b.textured ? !_a.textured : _a.distance < _b.distance; });
        for (const Queued& item : opaque)
        {
            DrawMesh(item);
        }
        if (!blended.empty())
        {
            std::sort(blended.begin(), blended.end(),
                      [](const Queued& _a, const Queued& _b) { return _a.distance > _b.distance; });
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const Queued& item : blended)
            {
                DrawMesh(item);
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glBindVertexArray(0);
        ++stats.cameras;
    }

    void UploadUi()
    {
        const auto& vertices = uiList.Vertices();
        glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
        if (vertices.size() == uiUploaded.size() &&
            std::equal(vertices.begin(), vertices.end(), uiUploaded.begin(),
                       [](const UiDrawList::Vertex& _a, const UiDrawList::Vertex& _b)
                       { return std::memcmp(&_a, &_b, sizeof(UiDrawList::Vertex)) == 0; }))
        {
            return;
        }
        const std::size_t bytes = vertices.size() * sizeof(UiDrawList::Vertex);
        // Grow with headroom so a UI that changes a little does not reallocate every frame; either way
        // the old storage is let go first, so the driver need not wait for a frame still drawing from it.
        if (bytes > uiBufferBytes)
        {
            uiBufferBytes = bytes + bytes / 2;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBufferBytes), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
        uiUploaded.assign(vertices.begin(), vertices.end());
    }

    void DrawUi(World& _world, const Viewport& _viewport)
    {
        uiList.Build(_world, defaultFont);
        if (uiList.Empty())
        {
            return;
        }
        glBindVertexArray(uiVertexArray);
        UploadUi();

        glViewport(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
        glScissor(_viewport.x, _viewport.y, _viewport.width, _viewport.height);
        glEnable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const Screen& screen = _world.GetScreen();
        const std::uint64_t pass = ++passes;
        bool blending = false;
        glDisable(GL_BLEND);
        for (const UiDrawList::Batch& batch : uiList.Batches())
        {
            const bool textured = !batch.textureKey.empty();
            UiProgram& ui = textured ? uiTextured : uiPlain;
            Use(ui.program);
            if (ui.pass != pass)
            {
                ui.pass = pass;
                glUniform2f(ui.screenSize, static_cast<float>(screen.Width()),
                            static_cast<float>(screen.Height()));
            }
            if (textured)
            {
                Texture(batch.textureKey);
            }
            // Blending an opaque colour changes nothing but still reads every pixel back.
            if (blending == batch.opaque)
            {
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
    impl.inUse = nullptr;  // other GL users may have switched programs since the last frame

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
    impl.inUse = nullptr;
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

void GlRenderer::FinishFrame()
{
    glFinish();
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
