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

// The lighting. The diffuse term is worked out per vertex: it follows the normal alone, so it is exact on
// a flat face and smooth on a finely divided curve. The rim and highlight follow the direction to the eye
// too: for surfaces whose vertices lie close together on the screen they are worked out per vertex as
// well; for those whose vertices are far apart (PER_PIXEL), such as a wall that is one quad reaching far
// past the view, per pixel, from the cosines' numerators, which change linearly across a flat face and
// so interpolate exactly, divided by the interpolated distance to the eye. Software GL pays for every
// instruction of the fragment shader at every pixel.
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
vec3 UnitNormal(vec3 _normal)
{
    float lengthSquared = dot(_normal, _normal);
    return lengthSquared > 0.0 ? _normal * inversesqrt(lengthSquared) : vec3(0.0, 1.0, 0.0);
}
// What the surface colour is multiplied by.
vec3 Diffuse(vec3 _unitNormal)
{
    // Wrapped diffuse: the light reaches a little past the terminator, so shading stays soft and flat.
    float wrap = clamp(dot(_unitNormal, uToLight) * 0.5 + 0.5, 0.0, 1.0);
    return uAmbient + uLightColor * (wrap * wrap * 0.8);
}
// What is added on top, highlight and rim, from the cosines between the normal and the eye, the light and
// the eye, and the normal and the light.
vec3 Added(float _normalToEye, float _lightToEye, float _normalToLight)
{
    // The half vector's cosine with the normal: |l + e| is sqrt(2 + 2 l.e) for unit l and e.
    float normalToHalf = (_normalToLight + _normalToEye) * inversesqrt(max(2.0 + 2.0 * _lightToEye, 1e-6));
    // exp(s (x - 1)) stands in for pow(x, s): within a thousandth where the highlight shows, and one
    // exponential is cheaper than pow's logarithm and exponential.
    float highlight = exp2(uShininess * (normalToHalf - 1.0)) * uGlossiness * 0.2;
    float edge = 1.0 - max(_normalToEye, 0.0);
    return uLightColor * highlight + uRimColor * (edge * edge * edge * uRimStrength);
}
)";

const char* const GlShaderSources::LIT_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vLight;
#ifdef PER_PIXEL
out vec3 vToEye;
// The normal and the light against the unnormalised vToEye, and the normal against the light.
out vec3 vCosines;
#else
out vec3 vAdded;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
out vec2 vUv;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = UnitNormal(mat3(uNormalMatrix) * aNormal);
    vec3 toEye = uCameraPosition - world.xyz;
    vLight = Diffuse(n);
#ifdef PER_PIXEL
    vToEye = toEye;
    vCosines = vec3(dot(n, toEye), dot(uToLight, toEye), dot(n, uToLight));
#else
    vec3 e = normalize(toEye);
    vAdded = Added(dot(n, e), dot(uToLight, e), dot(n, uToLight));
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const GlShaderSources::LIT_FRAGMENT_SHADER = R"(
uniform vec4 uColor;
in vec3 vLight;
#ifdef PER_PIXEL
in vec3 vToEye;
in vec3 vCosines;
#else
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
    float inverseDistance = inversesqrt(dot(vToEye, vToEye));
    vec3 added = Added(vCosines.x * inverseDistance, vCosines.y * inverseDistance, vCosines.z);
#else
    vec3 added = vAdded;
#endif
    fragColor = vec4(albedo.rgb * vLight + added, albedo.a);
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
