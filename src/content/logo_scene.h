// LogoScene: the first scene. A camera, the game's name fading in over a pastel backdrop, the logo
// manager, and the ad manager that lives on for the whole run. The logo clip asks for the ads at its
// start and tells the manager it has ended about 1.5 s in.
#pragma once

#include <string>

#include "engine/math/color.h"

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

    // What the scene takes from the start-up settings.
    struct Config
    {
        // A secret: never logged. Empty runs the ads in test mode.
        std::string adSdkKey;
        std::string adInterstitialUnitId = "0000000000000001";
        std::string adRewardedUnitId = "0000000000000002";
        // How long the logo waits for the ad SDK; 0 waits for ever.
        float startupTimeoutSeconds = 5.0f;
    };

    // Registers "00_Logo"; the ad manager and the start-up timeout take their values from _config.
    static void Register(engine::World& _world, const Config& _config);
    static void Build(engine::Scene& _scene, const Config& _config);
};

}  // namespace content
