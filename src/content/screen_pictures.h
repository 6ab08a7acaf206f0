// ScreenPictures: every picture the game's screens show, drawn in code and registered with the world's
// ResourceLoader under a path: stars, the rank captions, the evaluation faces, the play counter's icons
// and cursor, a coin, panel and button backgrounds, and one picture per upgrade under the "Image" name
// the upgrade table gives it ("Upgrade/img_get_spatula" ...). Pictures are painted when the renderer
// first asks for their pixels.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/pixel_image.h"
#include "game/progress/acquired_item.h"

namespace engine
{
class World;
}  // namespace engine

namespace game
{
class UpgradeTable;
}  // namespace game

namespace content
{

class ScreenPictures
{
public:
    static constexpr const char* STAR_ON = "UI/img_star_on";
    static constexpr const char* STAR_OFF = "UI/img_star_off";
    // Rank 0..3.
    static constexpr std::array<const char*, 4> RANK_TEXT = {
        "Result/img_rank_text_0", "Result/img_rank_text_1", "Result/img_rank_text_2",
        "Result/img_rank_text_3"};
    static constexpr std::array<const char*, 4> RANK_WORDS = {"Try again", "Good", "Great", "Perfect!"};
    // Star result 0..3.
    static constexpr std::array<const char*, 4> FACE = {"Face/img_face_0", "Face/img_face_1",
                                                        "Face/img_face_2", "Face/img_face_3"};
    static constexpr const char* PROGRESS_DONE = "UI/img_progress_done";
    static constexpr const char* PROGRESS_NOT_DONE = "UI/img_progress_not_done";
    static constexpr const char* PROGRESS_CURSOR = "UI/img_progress_cursor";
    static constexpr const char* COIN = "UI/img_coin";
    // Drawn at the proportions they are meant to be shown at (images are not sliced).
    static constexpr const char* PANEL = "UI/img_panel";
    static constexpr const char* BUTTON = "UI/img_button";
    static constexpr int PANEL_WIDTH = 640;
    static constexpr int PANEL_HEIGHT = 480;
    static constexpr int BUTTON_WIDTH = 480;
    static constexpr int BUTTON_HEIGHT = 160;
    static constexpr int STAR_SIZE = 128;
    static constexpr int RANK_TEXT_WIDTH = 720;
    static constexpr int RANK_TEXT_HEIGHT = 180;
    static constexpr int FACE_SIZE = 192;
    static constexpr int PROGRESS_SIZE = 96;
    static constexpr int CURSOR_SIZE = 64;
    static constexpr int COIN_SIZE = 96;
    static constexpr int UPGRADE_SIZE = 256;

    // Registers every picture above and every upgrade picture with the world's loader.
    static void Register(engine::World& _world);
    // Gives each row of _table the sprite its picture name names (none when nothing is there).
    static void ResolveUpgradeImages(engine::World& _world, game::UpgradeTable& _table);

    // The upgrade picture's path, "Upgrade/img_get_" + the item's name in lower case.
    static std::string UpgradePath(game::ACQUIRED_ITEM _item);
    static engine::PixelImage DrawUpgrade(game::ACQUIRED_ITEM _item);
};

}  // namespace content
