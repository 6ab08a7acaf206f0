// The autoplay bot plays whole orders through the input driver only: it takes the order, mixes the
// colour, pipes the shells, drags the fruit, pipes the cream, reads and leaves the result, closes the
// interstitial's overlay and the bonus window, and prints one line per play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay_bot.h"
#include "autoplay_stations.h"
#include "content/logo_scene.h"
#include "content/main_scene.h"
#include "content/shop_screens.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/input/world_input_driver.h"
#include "game/progress/acquired_data.h"
#include "game/progress/acquired_data_manager.h"
#include "game/progress/authored_data.h"
#include "game/progress/save_data_manager.h"
#include "sdk/ads/local_ad_network.h"
#include "shop_world.h"

namespace
{

using game::STAGE_STATE;

struct BotWorld : scenario_test::ShopWorld
{
    app::AutoplayBot bot;
    std::vector<std::string> lines;

    explicit BotWorld(int _storedPlayCount = 0, app::BOT_SKILL _skill = app::BOT_SKILL::PERFECT)
        : bot(world, driver, _skill, 7)
    {
        if (_storedPlayCount > 0)
        {
            game::AcquiredData record;
            record.PlayCount = _storedPlayCount;
            record.Repayment100.EventStep = 3;
            record.Repayment100.EndPlayCount = _storedPlayCount;
            game::SaveDataManager::Instance().SetAcquiredData(record.ToJson());
        }
        Open();
        app::AutoplayStations::Register(bot);
    }

    bool Play(int _plays)
    {
        return bot.Play(_plays, [this](const std::string& _line) { lines.push_back(_line); });
    }
};

TEST(Autoplay, PlaysOrdersPrintsALineEachAndClosesTheInterstitial)
{
    BotWorld shop;
    // From a fresh install the fourth order is the first to offer an interstitial.
    ASSERT_TRUE(shop.Play(5)) << shop.bot.Error();
    ASSERT_EQ(shop.lines.size(), 5u);
    EXPECT_EQ(game::AcquiredDataManager::Instance->PlayCount(), 5);
    for (std::size_t i = 0; i < shop.lines.size(); ++i)
    {
        SCOPED_TRACE(shop.lines[i]);
        EXPECT_EQ(shop.lines[i].rfind("play " + std::to_string(i + 1) + " \"", 0), 0u);
        EXPECT_NE(shop.lines[i].find("\" stars 3 3 3 3 rank 3 pay "), std::string::npos);
    }
    // The sales the lines report add up to what the store holds.
    const std::string& last = shop.lines.back();
    EXPECT_EQ(last.substr(last.rfind(' ') + 1),
              std::to_string(game::AcquiredDataManager::Instance->SaleAmount()));
    // Fresh install: the flag flips on every non-bonus order; from the fourth counted play on a true
    // read shows the interstitial, which the bot closed to go on.
    EXPECT_TRUE(shop.capture->Contains("[AdPluginManager] Show Video! Tag:interstitial_stage_clear"));
}

TEST(Autoplay, TakesTheBonusCashOrWatchesTheBonusVideoToItsEndAndGoesOn)
{
    // A good player closes the bonus window for its 80; a perfect one watches the video to its end
    // for 110 (closing the video early would bring nothing and leave the window to be closed).
    const struct
    {
        app::BOT_SKILL skill;
        int bonus;
    } cases[] = {{app::BOT_SKILL::GOOD, 80}, {app::BOT_SKILL::PERFECT, 110}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(app::BotSkillName(c.skill)));
        // Seven plays stored: the eighth unlocks the oven with the bonus window.
        BotWorld shop(7, c.skill);
        ASSERT_TRUE(shop.Play(2)) << shop.bot.Error();
        EXPECT_EQ(game::AcquiredDataManager::Instance->PlayCount(), 9);
        ASSERT_EQ(shop.lines.size(), 2u);
        const auto payOf = [](const std::string& _line)
        {
            const std::size_t at = _line.find(" pay ") + 5;
            return std::stoi(_line.substr(at, _line.find(' ', at) - at));
        };
        EXPECT_EQ(game::AcquiredDataManager::Instance->SaleAmount(),
                  payOf(shop.lines[0]) + c.bonus + payOf(shop.lines[1]));
    }
}

}  // namespace

namespace
{

// A player who, at the dough station, watches the back offer's video once: the play returns to the
// colour station, the colours are mixed again, the shells piped anew, and the order goes on.
TEST(Autoplay, TheBackOfferAtTheDoughStationReturnsToColourMixingAndTheOrderGoesOn)
{
    BotWorld shop;
    const app::AutoplayBot::StationPlayer pipe = shop.bot.StationPlayerFor(STAGE_STATE::SQUEEZE_DOUGH);
    ASSERT_TRUE(pipe);
    bool backTaken = false;
    shop.bot.SetStationPlayer(STAGE_STATE::SQUEEZE_DOUGH,
                              [&](app::AutoplayBot& _bot)
                              {
                                  if (!backTaken && _bot.Click(content::ShopScreens::REWARD_BACK_BUTTON))
                                  {
                                      backTaken = true;
                                      return true;
                                  }
                                  return backTaken && pipe(_bot);
                              });
    ASSERT_TRUE(shop.Play(1)) << shop.bot.Error();
    EXPECT_TRUE(backTaken);
    // The colour was judged twice (once per visit), the six shells and the three creams piped once
    // (both stations log "Dough " lines), all perfectly.
    int colourLines = 0;
    int doughLines = 0;
    for (const std::string& line : shop.capture->Lines(engine::LogLevel::DEBUG))
    {
        colourLines += line.rfind("Cookies Color ", 0) == 0 ? 1 : 0;
        doughLines += line.rfind("Dough ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(colourLines, 2);
    EXPECT_EQ(doughLines, 9);
    ASSERT_EQ(shop.lines.size(), 1u);
    EXPECT_NE(shop.lines[0].find("\" stars 3 3 3 3 rank 3 pay "), std::string::npos) << shop.lines[0];
}

}  // namespace
