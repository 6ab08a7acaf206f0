// ShopWorld: the game as a launch starts it, headless, for whole-order scenarios: a manual clock, an
// in-memory store, the local ad network, the shipped recipes and upgrades, the logo scene handing on to
// the shop, and an input driver to play it with. A fixture stores records and sets the ad network's
// behaviour first, then calls Open().
#pragma once

#include <functional>
#include <memory>

#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/acquired_data.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "sdk/ads/local_ad_network.h"

namespace scenario_test
{

struct ShopWorld
{
    engine::ScopedLogCapture capture;
    engine::ManualClock* clock = new engine::ManualClock();
    engine::World world{std::unique_ptr<engine::Clock>(clock)};
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    game::WorldInputDriver driver{world};
    // A developer run (--dev): set before Open().
    bool developerMode = false;

    ShopWorld()
    {
        world.GetScreen().SetSize(720, 1280);
        game::SaveDataManager::Install(store);
        Ads().initializeDelay = 0.2;
    }
    ~ShopWorld() { game::SaveDataManager::DestroyInstance(); }
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    sdk::LocalAdSettings& Ads() { return sdk::LocalAdNetwork::For(world).Settings(); }

    // The shipped data files, read once for the whole test run.
    static const game::AuthoredData& Shipped()
    {
        static const game::AuthoredData data = game::AuthoredData::Load(MACARON_TEST_ASSETS_DIR);
        return data;
    }

    // Registers the scenes and starts at the logo, as a launch does.
    void Open(const game::AuthoredData& _data = Shipped())
    {
        content::LogoScene::Register(world, content::LogoScene::Config{});
        content::MainScene::Register(world, _data, developerMode);
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_LOGO);
    }

    game::StageManager& Stage() const { return *game::StageManager::Instance; }

    // Frames until _done holds; false when it did not within _limit frames.
    bool RunUntil(const std::function<bool()>& _done, int _limit = 3000)
    {
        for (int frame = 0; frame < _limit; ++frame)
        {
            if (_done())
            {
                return true;
            }
            driver.Step();
        }
        return _done();
    }
};

// A stored progress record: plays, sales, the first debt's step and the play count it ended at, the
// second debt's step.
inline game::AcquiredData Progress(int _playCount, int _sales, int _step100, int _end100, int _step1000)
{
    game::AcquiredData record;
    record.PlayCount = _playCount;
    record.SalesAmount = _sales;
    record.Repayment100.EventStep = _step100;
    record.Repayment100.EndPlayCount = _end100;
    record.Repayment1000.EventStep = _step1000;
    return record;
}

}  // namespace scenario_test
