// GlShaderSources: the programs' GLSL, and putting a build's header in front of it.
#include "engine/render/gl_shader_sources.h"

#include "engine/render/gl_shader_program.h"

namespace engine
{

namespace
{

const char* const SHADER_VERSION = "#version 330 core\n";
const char* const TEXTURED_DEFINE = "#define TEXTURED\n";
const char* const PER_PIXEL_DEFINE = "#define PER_PIXEL\n";

}  // namespace

// The lighting, shared by both stages: per vertex for surfaces whose vertices lie close together on the
// screen, per pixel (PER_PIXEL) for those whose vertices are far apart, such as a wall that is one quad.
// Software GL pays for every instruction of the fragment shader at every pixel, and across a finely
// divided surface the interpolated lighting does not show; across a large face the rim and highlight
// change too much between its corners.
// uToLight is unit length and uShininess comes from the glossiness (times log2 e), both worked out once
// on the CPU.
const char* const GlShaderSources::LIT_LIGHTING = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uShininess;
uniform float uRimStrength;
uniform vec3 uRimColor;
// What the surface colour is multiplied by (_light), and what is added on top: highlight and rim (_added).
void Shade(vec3 _normal, vec3 _worldPosition, out vec3 _light, out vec3 _added)
{
    float lengthSquared = dot(_normal, _normal);
    vec3 n = lengthSquared > 0.0 ? _normal * inversesqrt(lengthSquared) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(uCameraPosition - _worldPosition);
    // Wrapped diffuse: the light reaches a little past the terminator, so shading stays soft and flat.
    float wrap = clamp(dot(n, uToLight) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    // exp(s (x - 1)) stands in for pow(x, s): within a thousandth where the highlight shows, and one
    // exponential is cheaper than pow's logarithm and exponential.
    float highlight = exp2(uShininess * (dot(n, normalize(uToLight + toEye)) - 1.0)) * uGlossiness * 0.2;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * uRimStrength;
    _light = uAmbient + uLightColor * diffuse * 0.8;
    _added = uLightColor * highlight + uRimColor * rim;
}
)";

const char* const GlShaderSources::LIT_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
#ifdef PER_PIXEL
out vec3 vWorldPosition;
out vec3 vNormal;
#else
out vec3 vLight;
out vec3 vAdded;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = mat3(uNormalMatrix) * aNormal;
#ifdef PER_PIXEL
    vWorldPosition = world.xyz;
    vNormal = normal;
#else
    Shade(normal, world.xyz, vLight, vAdded);
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const GlShaderSources::LIT_FRAGMENT_SHADER = R"(
uniform vec4 uColor;
#ifdef PER_PIXEL
in vec3 vWorldPosition;
in vec3 vNormal;
#else
in vec3 vLight;
in vec3 vAdded;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main()
{
#ifdef TEXTURED
    vec4 albedo = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#else
    vec4 albedo = uColor;
#endif
#ifdef PER_PIXEL
    vec3 light;
    vec3 added;
    Shade(vNormal, vWorldPosition, light, added);
#else
    vec3 light = vLight;
    vec3 added = vAdded;
#endif
    fragColor = vec4(albedo.rgb * light + added, albedo.a);
}
)";

const char* const GlShaderSources::UI_VERTEX_SHADER = R"(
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

const char* const GlShaderSources::UI_FRAGMENT_SHADER = R"(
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

bool GlShaderSources::BuildVariant(GlShaderProgram& _program, const char* _shared, const char* _vertex,
                                   const char* _fragment, unsigned _features, std::string& _error)
{
    const std::string header = std::string(SHADER_VERSION) +
                               ((_features & TEXTURED) != 0 ? TEXTURED_DEFINE : "") +
                               ((_features & PER_PIXEL_LIGHT) != 0 ? PER_PIXEL_DEFINE : "");
    return _program.Build((header + _shared + _vertex).c_str(), (header + _shared + _fragment).c_str(),
                          _error);
}

}  // namespace engine
