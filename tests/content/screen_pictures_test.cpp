// The screens' pictures: every picture the upgrade table names resolves to a picture drawn in code,
// and the screens' own pictures are there and are not blank.
#include "content/screen_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "game/progress/authored_data.h"

namespace
{

namespace fs = std::filesystem;
// The path is built from this source file's own location: up from tests/content by two levels,
// then into assets, so the test reads the real upgrade table and not a copy.
const fs::path SHIPPED_UPGRADES = fs::path(__FILE__).parent_path() / ".." / ".." / "assets" / "upgrades.json";

// The picture's pixels, to tell pictures apart.
std::string Pixels(const engine::PixelImage& _image)
{
    // A string can be kept in a std::set, and the iterator pair keeps zero bytes too. Width and
    // height are not part of the key.
    return std::string(_image.rgba.begin(), _image.rgba.end());
}

TEST(ScreenPictures, EveryUpgradePictureResolves)
{
    // Capturing starts before anything is registered or loaded, so the check at the end covers
    // errors from every step.
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    content::ScreenPictures::Register(world);
    game::UpgradeTable table = game::AuthoredData::LoadUpgrades(SHIPPED_UPGRADES);
    // With an empty table the loop would not run and the final comparison would pass as 0 == 0.
    ASSERT_FALSE(table.UpgradeList.empty());
    content::ScreenPictures::ResolveUpgradeImages(world, table);
    std::set<std::string> textures;
    for (const game::UpgradeData& row : table.UpgradeList)
    {
        SCOPED_TRACE(row.ImageName);
        EXPECT_EQ(row.ImageName, content::ScreenPictures::UpgradePath(row.ItemType));
        // This has to stop the test, because the next lines dereference the picture.
        ASSERT_NE(row.Image, nullptr);
        EXPECT_GT(row.Image->width, 0);
        // The set drops repeats: if two of ten rows shared a texture key, it would hold nine and
        // the size check would fail.
        textures.insert(row.Image->textureKey);
    }
    EXPECT_EQ(textures.size(), table.UpgradeList.size()) << "a picture of its own for every upgrade";
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
}

TEST(ScreenPictures, ScreenPicturesAreRegisteredAndDrawn)
{
    engine::World world{std::make_unique<engine::ManualClock>()};
    content::ScreenPictures::Register(world);
    engine::ResourceLoader& loader = engine::ResourceLoader::For(world);
    std::vector<std::string> paths = {
        content::ScreenPictures::STAR_ON,         content::ScreenPictures::STAR_OFF,
        content::ScreenPictures::PROGRESS_DONE,   content::ScreenPictures::PROGRESS_NOT_DONE,
        content::ScreenPictures::PROGRESS_CURSOR, content::ScreenPictures::COIN,
        content::ScreenPictures::PANEL,           content::ScreenPictures::BUTTON};
    paths.insert(paths.end(), content::ScreenPictures::RANK_TEXT.begin(),
                 content::ScreenPictures::RANK_TEXT.end());
    paths.insert(paths.end(), content::ScreenPictures::FACE.begin(), content::ScreenPictures::FACE.end());
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        EXPECT_NE(loader.LoadSprite(path), nullptr);
    }
    // The rank captions are words: wide pictures.
    std::set<std::string> drawn;
    for (int rank = 0; rank < 4; ++rank)
    {
        const std::shared_ptr<const engine::Sprite> caption =
            loader.LoadSprite(content::ScreenPictures::RANK_TEXT[static_cast<std::size_t>(rank)]);
        ASSERT_NE(caption, nullptr);
        // The bound is strict: a caption 20 pixels high must be at least 41 wide.
        EXPECT_GT(caption->width, 2 * caption->height);
    }
    for (int item = 0; item < static_cast<int>(game::ACQUIRED_ITEM::MAX_COUNT); ++item)
    {
        // The pictures are drawn directly, without loader or world, since different texture keys
        // alone would not prove different pixels.
        drawn.insert(Pixels(content::ScreenPictures::DrawUpgrade(static_cast<game::ACQUIRED_ITEM>(item))));
    }
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(game::ACQUIRED_ITEM::MAX_COUNT)) << "no two drawn alike";
}

}  // namespace
