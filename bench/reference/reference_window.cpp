// reference_window: the smallest honest SDL2 + OpenGL 3.3 program that shows what the demo scene shows
// at its simplest - about 800 lit triangles and one text label - and reports the same start-up, frame
// time and memory figures as macaron-shop --report-timing, so bench/window_bench.sh can compare them.
//
//   reference_window [--window WxH] [--frames N] [--offscreen]
//
// --offscreen renders through EGL on Mesa's surfaceless platform into a framebuffer object, like
// macaron-shop --headless --screenshot. Everything is in this one file on purpose: it is a yardstick.
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
// Dynamic initialisation takes this timestamp before main runs, so the "first frame" figure in
// Report also covers option parsing, context creation and BuildScene.
const Clock::time_point g_ProgramStart = Clock::now();

// Seconds per frame at 60 frames per second. RunFrames uses it both as the sleep period and as the
// base of the test for vsync that does not hold frames back.
constexpr double TARGET_PERIOD = 1.0 / 60.0;
// These are counts of quads. BuildScene makes one more row and column of vertices than this, 21 x
// 21 = 441, because the seam and both poles need their own.
constexpr int SPHERE_SEGMENTS = 20;
constexpr int SPHERE_RINGS = 20;

// The defaults give a portrait window and 600 frames, about 10 seconds at 60 frames per second.
// The run length is fixed by the frame count alone.
struct Options
{
    int width = 720;
    int height = 1280;
    int frames = 600;
    bool offscreen = false;
};

// Fills _options from the command line and returns false for anything it cannot use, which main
// turns into the usage text. Fields already parsed keep their new values on failure, so the caller
// must not go on with them.
bool ParseOptions(int _argc, char** _argv, Options& _options)
{
    for (int i = 1; i < _argc; ++i)
    {
        const std::string flag = _argv[i];
        if (flag == "--offscreen")
        {
            _options.offscreen = true;
        }
        else if (flag == "--frames" && i + 1 < _argc)
        {
            _options.frames = std::atoi(_argv[++i]);
        }
        else if (flag == "--window" && i + 1 < _argc)
        {
            // Both numbers must be read: "720x1280" gives 2 conversions, while "720" gives 1 and
            // is rejected.
            if (std::sscanf(_argv[++i], "%dx%d", &_options.width, &_options.height) != 2)
            {
                return false;
            }
        }
        else
        {
            return false;
        }
    }
    // Width and height must be positive because they are later used as divisors for the aspect
    // ratio and the label size. Zero frames is allowed; a negative count is not, since RunFrames
    // casts it to an unsigned size.
    return _options.width > 0 && _options.height > 0 && _options.frames >= 0;
}

// The normal goes through untransformed because the sphere has no model rotation or scale, so
// object space and world space have the same axes.
const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
out vec3 worldNormal;
void main() { worldNormal = normal; gl_Position = mvp * vec4(position, 1.0); }
)";

// The normal is normalised again because interpolation across a triangle shortens it.
// lightDirection is used as given, so the caller has to pass roughly unit length. Brightness runs
// from 0.45 of the colour on the unlit side to 1.05 facing the light, and the 8-bit colour target
// clamps what exceeds 1.
const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 worldNormal;
uniform vec3 color;
uniform vec3 lightDirection;
out vec4 fragment;
void main()
{
    float diffuse = max(dot(normalize(worldNormal), -lightDirection), 0.0);
    fragment = vec4(color * (0.45 + 0.6 * diffuse), 1.0);
}
)";

// Positions arrive already in clip space, so there is no matrix here; BuildScene sizes the quad
// for one particular viewport.
const char* TEXT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 texcoord;
void main() { texcoord = uv; gl_Position = vec4(position, 0.0, 1.0); }
)";

const char* TEXT_FRAGMENT_SHADER = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D glyphs;
out vec4 fragment;
void main() { fragment = texture(glyphs, texcoord); }
)";

// Compiles one shader stage and prints the driver's log, cut to 1024 bytes, if that fails. The
// shader name is returned in both cases and the caller owns it.
GLuint Compile(GLenum _type, const char* _source)
{
    const GLuint shader = glCreateShader(_type);
    glShaderSource(shader, 1, &_source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "reference_window: shader: %s\n", log);
    }
    return shader;
}

GLuint Link(const char* _vertex, const char* _fragment)
{
    const GLuint program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, _vertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, _fragment);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion here. It lives on until the
    // program goes, so deleting the program in DeleteScene frees the shaders too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// A perspective projection times a view that backs off 3 units along -z (column-major).
void SphereMatrix(float _aspect, float (&_out)[16])
{
    // The cotangent of half the vertical field of view: 30 degrees each way gives about 1.732, a
    // 60 degree view.
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    const float nearPlane = 0.3f;
    const float farPlane = 100.0f;
    const float distance = 3.0f;
    std::memset(_out, 0, sizeof(_out));
    // Dividing by the aspect ratio keeps the sphere round. At 720x1280 the aspect is 0.5625, so x
    // is scaled by about 3.08 against 1.73 for y.
    _out[0] = f / _aspect;
    _out[5] = f;
    // Positive z points into the screen here, so depth grows with z and clip w is z + 3. A point
    // at view depth 0.3 lands on -1 after the divide and one at 100 lands on +1.
    _out[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    _out[11] = 1.0f;
    // The view's translation is folded in by hand: moving z by 3 adds _out[10] * 3 to clip z and 3
    // to clip w, which saves a matrix multiplication.
    _out[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane) + _out[10] * distance;
    _out[15] = distance;
}

// The GL names one run owns, filled by BuildScene and released by DeleteScene. The zero defaults
// matter when BuildScene stops early, because GL ignores name 0 in its delete calls.
struct Scene
{
    GLuint litProgram = 0;
    GLuint textProgram = 0;
    GLuint sphereArray = 0;
    GLuint sphereBuffers[2] = {0, 0};
    GLsizei sphereIndexCount = 0;
    GLuint textArray = 0;
    GLuint textBuffer = 0;
    GLuint textTexture = 0;
    GLint mvpLocation = -1;
    GLint colorLocation = -1;
    GLint lightLocation = -1;
};

// Asks fontconfig for the file of the best match, which may be another family if the requested one
// is not installed. Returns an empty path when there is no match, and TTF_OpenFont then reports
// the failure.
std::string FindFont()
{
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        {
            // The string belongs to the matched pattern, so it has to be copied before
            // FcPatternDestroy frees it.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Uploads all geometry and the label texture once, so that DrawFrame only binds and draws. It
// needs a current GL context. On a false return some objects already exist, and the caller still
// has to run DeleteScene.
bool BuildScene(Scene& _scene, int _width, int _height)
{
    _scene.litProgram = Link(VERTEX_SHADER, FRAGMENT_SHADER);
    _scene.textProgram = Link(TEXT_VERTEX_SHADER, TEXT_FRAGMENT_SHADER);
    _scene.mvpLocation = glGetUniformLocation(_scene.litProgram, "mvp");
    _scene.colorLocation = glGetUniformLocation(_scene.litProgram, "color");
    _scene.lightLocation = glGetUniformLocation(_scene.litProgram, "lightDirection");

    // The sphere: position and normal per vertex, SPHERE_SEGMENTS x SPHERE_RINGS x 2 = 800 triangles.
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    for (int ring = 0; ring <= SPHERE_RINGS; ++ring)
    {
        const float polar = 3.14159265f * static_cast<float>(ring) / SPHERE_RINGS;
        // The loop includes the last segment, which repeats the first one's position and closes
        // the seam without wrapping the indices.
        for (int segment = 0; segment <= SPHERE_SEGMENTS; ++segment)
        {
            const float azimuth = 2.0f * 3.14159265f * static_cast<float>(segment) / SPHERE_SEGMENTS;
            const float x = std::sin(polar) * std::cos(azimuth);
            const float y = std::cos(polar);
            const float z = std::sin(polar) * std::sin(azimuth);
            // On a unit sphere centred at the origin the position is also the outward normal, so
            // the same three numbers are written twice.
            vertices.insert(vertices.end(), {x, y, z, x, y, z});
        }
    }
    for (int ring = 0; ring < SPHERE_RINGS; ++ring)
    {
        for (int segment = 0; segment < SPHERE_SEGMENTS; ++segment)
        {
            // Each row holds SPHERE_SEGMENTS + 1 vertices, so b lies directly below a on the next
            // ring. For ring 1, segment 2, a is 23 and b is 44.
            const unsigned a = static_cast<unsigned>(ring * (SPHERE_SEGMENTS + 1) + segment);
            const unsigned b = a + SPHERE_SEGMENTS + 1;
            // This order appears counter-clockwise on screen under SphereMatrix, where z points
            // away from the viewer. That is GL's default front face, so swapping two indices would
            // make DrawFrame cull the visible half. The triangles touching a pole with two corners
            // collapse to nothing.
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    _scene.sphereIndexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &_scene.sphereArray);
    // The vertex array must be bound before the buffers are set up, because it records the index
    // buffer binding and the attribute layout that DrawFrame relies on.
    glBindVertexArray(_scene.sphereArray);
    glGenBuffers(2, _scene.sphereBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, _scene.sphereBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _scene.sphereBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));

    // The label: SDL_ttf draws it once into a texture shown on one quad.
    if (TTF_Init() != 0)
    {
        std::fprintf(stderr, "reference_window: TTF_Init: %s\n", TTF_GetError());
        return false;
    }
    const std::string fontPath = FindFont();
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 37);
    if (font == nullptr)
    {
        std::fprintf(stderr, "reference_window: no font at '%s': %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, "Tap the button", SDL_Color{82, 51, 61, 255});
    // On a little-endian machine this packed format lies in memory as R, G, B, A bytes, which is
    // what the GL_RGBA upload below reads.
    SDL_Surface* text = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    TTF_CloseFont(font);
    glGenTextures(1, &_scene.textTexture);
    glBindTexture(GL_TEXTURE_2D, _scene.textTexture);
    // SDL may pad its rows, so GL is told the real row length in pixels, which is the pitch in
    // bytes divided by 4. It is set back to 0 afterwards so that later uploads are read as tightly
    // packed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, text->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, text->w, text->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, text->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only mip level 0 is uploaded. The default minifying filter expects a full mipmap chain and
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Centred two thirds up the screen, in clip space, pixel for pixel.
    const float halfWidth = static_cast<float>(text->w) / static_cast<float>(_width);
    // Clip space is 2 units across, so half the label's extent is its pixel size over the
    // viewport's. A label 180 pixels wide in a 720 pixel window gets a half width of 0.25 and
    // covers a quarter of the width.
    const float halfHeight = static_cast<float>(text->h) / static_cast<float>(_height);
    const float centreY = 0.25f;
    // Two triangles of x, y, u, v. SDL's first row is the top of the image, so v is 0 at the top
    // edge and 1 at the bottom; otherwise the text would stand on its head.
    const float quad[] = {
        -halfWidth, centreY - halfHeight, 0.0f, 1.0f, halfWidth,  centreY - halfHeight, 1.0f, 1.0f,
        halfWidth,  centreY + halfHeight, 1.0f, 0.0f, -halfWidth, centreY - halfHeight, 0.0f, 1.0f,
        halfWidth,  centreY + halfHeight, 1.0f, 0.0f, -halfWidth, centreY + halfHeight, 0.0f, 0.0f,
    };
    SDL_FreeSurface(text);
    glGenVertexArrays(1, &_scene.textArray);
    glBindVertexArray(_scene.textArray);
    glGenBuffers(1, &_scene.textBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _scene.textBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Draws the sphere and then the label over it. Each half sets the depth, culling and blending
// state it needs, because the label leaves that state changed for the next frame's sphere.
void DrawFrame(const Scene& _scene, int _width, int _height)
{
    glViewport(0, 0, _width, _height);
    glClearColor(0.93f, 0.89f, 0.96f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(_scene.litProgram);
    float mvp[16];
    SphereMatrix(static_cast<float>(_width) / static_cast<float>(_height), mvp);
    glUniformMatrix4fv(_scene.mvpLocation, 1, GL_FALSE, mvp);
    glUniform3f(_scene.colorLocation, 1.0f, 0.72f, 0.8f);
    // The direction in which the light travels: right, down and away from the viewer. Its length
    // is about 1.005, close enough to the unit length the shader expects.
    glUniform3f(_scene.lightLocation, 0.4f, -0.6f, 0.7f);
    glBindVertexArray(_scene.sphereArray);
    glDrawElements(GL_TRIANGLES, _scene.sphereIndexCount, GL_UNSIGNED_INT, nullptr);

    // The label is a flat overlay drawn last. With the depth test on, the sphere's depth values
    // could hide parts of it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // SDL_ttf's blended text carries straight alpha, not premultiplied, so the source colour is
    // weighted by its alpha here.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_scene.textProgram);
    // The sampler uniform is never set and so keeps its default of 0, the same unit that is active
    // here.
    glBindTexture(GL_TEXTURE_2D, _scene.textTexture);
    glBindVertexArray(_scene.textArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

// Must run while the GL context is still current, so both run functions call it before they tear
// the context down. It also closes SDL_ttf, which BuildScene opened.
void DeleteScene(Scene& _scene)
{
    glDeleteProgram(_scene.litProgram);
    glDeleteProgram(_scene.textProgram);
    glDeleteBuffers(2, _scene.sphereBuffers);
    glDeleteBuffers(1, &_scene.textBuffer);
    glDeleteVertexArrays(1, &_scene.sphereArray);
    glDeleteVertexArrays(1, &_scene.textArray);
    glDeleteTextures(1, &_scene.textTexture);
    TTF_Quit();
}

// Reads the process's peak resident size from Linux's /proc. Returns -1 if the file or the line is
// missing.
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
        {
            // std::stol skips the blanks after the colon and stops at the unit that follows the
            // number.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The same lines as macaron-shop --report-timing.
void Report(Clock::time_point _firstFrame, std::vector<double>& _frameMs)
{
    std::fprintf(stderr, "first frame at %.1f ms\n",
                 std::chrono::duration<double, std::milli>(_firstFrame - g_ProgramStart).count());
    // Sorts the caller's vector in place, so the order of the frames is lost afterwards.
    std::sort(_frameMs.begin(), _frameMs.end());
    const auto rank = [&](double _percentile)
    {
        if (_frameMs.empty())
        {
            return 0.0;
        }
        // Nearest rank: with 600 frames the median is rank 300, index 299, and p99 is rank 594,
        // index 593. The clamps below keep the index inside the vector, for instance when there is
        // just one frame.
        const double at = std::ceil(_percentile / 100.0 * static_cast<double>(_frameMs.size()));
        return _frameMs[std::min(_frameMs.size() - 1, static_cast<std::size_t>(std::max(at, 1.0)) - 1)];
    };
    std::fprintf(stderr, "frame time median %.3f ms, p99 %.3f ms over %zu frames\n", rank(50.0), rank(99.0),
                 _frameMs.size());
    std::fprintf(stderr, "peak memory %ld KiB\n", PeakResidentKiB());
}

// Draws the frames; _present shows one (a swap, or nothing offscreen), and each ends with glFinish. Paced
// like the game: without vsync frames are capped at 60 per second, and claimed vsync that lets the first 20
// frames run at over 100 per second (software GL under Xvfb) is capped too.
template <class Present>
void RunFrames(const Options& _options, const Scene& _scene, bool _vsyncClaimed, Present _present)
{
    constexpr int SAMPLE_FRAMES = 20;
    // Offscreen runs are not capped: they have no display to keep pace with, and frames follow one
    // another as fast as they finish.
    bool cap = !_vsyncClaimed && !_options.offscreen;
    std::vector<double> intervals;
    Clock::time_point lastPresent;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(_options.frames));
    Clock::time_point firstFrame;
    Clock::time_point deadline = Clock::now();
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(TARGET_PERIOD));
    for (int frame = 0; frame < _options.frames; ++frame)
    {
        const Clock::time_point start = Clock::now();
        SDL_Event event;
        // Events are drained and dropped, which keeps the window responsive to the system; a close
        // request does not end the run. Offscreen skips this because SDL's video part is not
        // started there.
        while (!_options.offscreen && SDL_PollEvent(&event) != 0)
        {
        }
        DrawFrame(_scene, _options.width, _options.height);
        _present();
        // A frame is done when the GPU has done it: without a swap (offscreen) the commands may only be
        // queued. macaron-shop --report-timing ends its frames the same way.
        glFinish();
        const Clock::time_point presented = Clock::now();
        if (frame == 0)
        {
            firstFrame = presented;
            deadline = presented;
        }
        // The time is taken before any pacing sleep, so it covers event handling, drawing,
        // presenting and glFinish but not the wait for the next deadline.
        frameMs.push_back(std::chrono::duration<double, std::milli>(presented - start).count());
        // Frame 0 has no earlier presentation to measure from, so the samples come from frames 1
        // to 20. The cap is off while they are collected, so the sleep below cannot distort them.
        if (_vsyncClaimed && frame > 0 && static_cast<int>(intervals.size()) < SAMPLE_FRAMES)
        {
            intervals.push_back(std::chrono::duration<double>(presented - lastPresent).count());
            if (static_cast<int>(intervals.size()) == SAMPLE_FRAMES)
            {
                std::nth_element(intervals.begin(), intervals.begin() + SAMPLE_FRAMES / 2, intervals.end());
                // 0.6 of the period is 10 ms. A median interval below that means presenting does
                // not wait for a display, and the cap takes over. Using the median keeps a few
                // slow frames from hiding this.
                cap = intervals[SAMPLE_FRAMES / 2] < 0.6 * TARGET_PERIOD;
                // The deadline has stood still since frame 0, so pacing starts afresh from this
                // frame.
                deadline = presented;
            }
        }
        lastPresent = presented;
        if (cap)
        {
            // Adding a period to the old deadline keeps the average rate steady despite uneven
            // sleeps. A late frame resets the schedule: with a deadline at 100 ms and a
            // presentation at 130 ms, the new one is 130 rather than 116.7, so no burst of frames
            // follows to catch up.
            deadline = std::max(deadline + period, presented);
            std::this_thread::sleep_until(deadline);
        }
    }
    Report(firstFrame, frameMs);
}

int RunWindow(const Options& _options)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "reference_window: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("Reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                         _options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr)
    {
        std::fprintf(stderr, "reference_window: no GL 3.3 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    Scene scene;
    const bool built = BuildScene(scene, _options.width, _options.height);
    if (built)
    {
        RunFrames(_options, scene, !vsync, [window]() { SDL_GL_SwapWindow(window); });
    }
    // This also runs when BuildScene failed. The order matters: GL objects go while the context is
    // current, then the context, the window and SDL itself.
    DeleteScene(scene);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return built ? 0 : 1;
}

int RunOffscreen(const Options& _options)
{
    const EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    // EGL's default API is OpenGL ES, so desktop OpenGL has to be bound before the context is
    // created.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
    {
        std::fprintf(stderr, "reference_window: no surfaceless EGL display\n");
        return 1;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLContext context =
        eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    // No surface is attached, so the context has no default framebuffer to draw to. The
    // framebuffer object below takes its place and stays bound for the whole run.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        std::fprintf(stderr, "reference_window: no GL 3.3 core context on EGL\n");
        eglTerminate(display);
        return 1;
    }
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _options.width, _options.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    // DrawFrame uses the depth test for the sphere, so the framebuffer needs a depth attachment
    // beside the colour one.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _options.width, _options.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);

    Scene scene;
    const bool built = BuildScene(scene, _options.width, _options.height);
    if (built)
    {
        RunFrames(_options, scene, false, []() {});
        // Like the game's --screenshot: the last frame comes back to memory once.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(_options.width) * _options.height * 4);
        // This happens after RunFrames has reported, so neither the copy nor its buffer, 3,686,400
        // bytes at the default size, counts in the printed figures.
        glReadPixels(0, 0, _options.width, _options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    DeleteScene(scene);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteFramebuffers(1, &framebuffer);
    // The context is released first, because EGL puts off destroying one that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglTerminate(display);
    return built ? 0 : 1;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the display, context or scene could not be set up, and 0
// after a full run.
int main(int _argc, char** _argv)
{
    Options options;
    if (!ParseOptions(_argc, _argv, options))
    {
        std::fprintf(stderr, "usage: reference_window [--window WxH] [--frames N] [--offscreen]\n");
        return 2;
    }
    return options.offscreen ? RunOffscreen(options) : RunWindow(options);
}
