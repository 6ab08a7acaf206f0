// The decorations in the main scene: loaded with a stored play count, the shop shows the upgraded look
// of exactly the items owned at that count, and the default look of the others.
#include "content/shop_decorations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/main_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"

namespace
{

namespace fs = std::filesystem;
const fs::path SHIPPED_ASSETS = fs::path(__FILE__).parent_path() / ".." / ".." / "assets";

TEST(ShopDecorations, StoredPlayCountShowsExactlyTheOwnedItems)
{
    // The tables are loaded once and shared by all passes; world, store and record are made anew
    // for each play count.
    const game::AuthoredData data = game::AuthoredData::Load(SHIPPED_ASSETS);
    for (const int playCount : {0, 3, 17, 45, 60})
    {
        SCOPED_TRACE("play count " + std::to_string(playCount));
        engine::ScopedLogCapture capture;
        engine::World world{std::make_unique<engine::ManualClock>()};
        // The store must be in place before the record is written through Instance() below, and
        // both come before the scene loads, so the shop starts from the stored count.
        game::SaveDataManager::Install(std::make_shared<engine::MemoryPreferenceStore>());
        game::AcquiredData record;
        record.PlayCount = playCount;
        // Both debts settled, so no partner story gets in the way.
        record.Repayment100.EventStep = 3;
        record.Repayment1000.EventStep = 3;
        game::SaveDataManager::Instance().SetAcquiredData(record.ToJson());
        content::MainScene::Register(world, data);
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_MAIN);
        // One frame is run after loading, and the looks are checked as they stand then.
        world.Frame();

        const engine::SceneObject* root = world.ActiveScene().Find(content::ShopDecorations::ROOT);
        ASSERT_NE(root, nullptr);
        // The rows below only look up decorations by name, so this count is what would catch an
        // extra one.
        ASSERT_EQ(root->ChildCount(), static_cast<int>(game::ACQUIRED_ITEM::MAX_COUNT));
        for (const game::UpgradeData& row : data.Upgrades.UpgradeList)
        {
            const std::string name = "Decoration_" + std::string(game::AcquiredItemName(row.ItemType));
            SCOPED_TRACE(name);
            const engine::SceneObject* decoration = root->Find(name);
            ASSERT_NE(decoration, nullptr);
            // The threshold itself counts as owned: at play count 17 a row asking for 17 is owned
            // and a row asking for 18 is not.
            const bool isOwned = playCount >= row.PlayCount;
            const engine::SceneObject* upgrade = decoration->Find(content::ShopDecorations::UPGRADE_OBJECT);
            ASSERT_NE(upgrade, nullptr);
            // ActiveInHierarchy also takes the parents into account, so an upgraded look under a
            // switched-off parent does not count as shown.
            EXPECT_EQ(upgrade->ActiveInHierarchy(), isOwned);
            // A decoration may have no default look; then only its upgraded look is checked.
            if (const engine::SceneObject* look = decoration->Find(content::ShopDecorations::DEFAULT_OBJECT))
            {
                EXPECT_EQ(look->ActiveInHierarchy(), !isOwned);
            }
        }
        // The cash register takes the place of the shop's till.
        const engine::SceneObject* till = world.ActiveScene().Find("Shop")->Find("Counter/Till");
        ASSERT_NE(till, nullptr);
        // Here the expected value comes from the running game's manager instead of the table, so
        // the till is held to what the game itself believes is owned.
        EXPECT_EQ(till->ActiveSelf(),
                  !game::AcquiredDataManager::Instance->IsUpgraded(game::ACQUIRED_ITEM::CASHER));
        EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
        // The manager is reached through a static instance and not owned by this pass, so it is
        // removed before the next pass installs its own store.
        game::SaveDataManager::DestroyInstance();
    }
}

}  // namespace
