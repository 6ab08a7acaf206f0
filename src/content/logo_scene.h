// LogoScene: the first scene. A camera, the game's name fading in over a pastel backdrop, the logo
// manager, and the ad manager that lives on for the whole run. The logo clip asks for the ads at its
// start and tells the manager it has ended about 1.5 s in.
#pragma once

#include "engine/math/color.h"
#include "engine/platform/settings.h"

namespace engine
{
class Scene;
class World;
}  // namespace engine

namespace content
{

class LogoScene
{
public:
    static constexpr const char* CLIP_NAME = "LogoShow";
    static constexpr float CLIP_LENGTH = 1.5f;
    static constexpr engine::Color BACKDROP_COLOR{1.0f, 0.9f, 0.93f, 1.0f};
    static constexpr engine::Color TITLE_COLOR{0.55f, 0.3f, 0.4f, 1.0f};

    // Registers "00_Logo"; the ad manager and the start-up timeout take their values from _settings.
    static void Register(engine::World& _world, const engine::Settings& _settings);
    static void Build(engine::Scene& _scene, const engine::Settings& _settings);
};

}  // namespace content
