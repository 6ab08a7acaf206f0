// Sprites by path: registered pictures and PNG files under the assets folder, none for a missing one,
// one cached sprite per path until the world releases what nothing holds, and paths that could reach
// outside the assets folder refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/resource_loader.h"
#include "engine/render/image_file.h"
#include "engine/render/texture_registry.h"
#include "engine/ui/image.h"
#include "store_temp_directory.h"

namespace
{

using engine::PixelImage;
using engine::ResourceLoader;

// Fills every pixel with one colour, so a test can compare the whole rgba array with what the
// loader hands back. With a width or height of 0 the loops set nothing.
PixelImage Picture(int _width, int _height, engine::Color32 _color)
{
    PixelImage image(_width, _height);
    for (int y = 0; y < _height; ++y)
    {
        for (int x = 0; x < _width; ++x)
        {
            image.SetPixel(x, y, _color);
        }
    }
    return image;
}

// Makes the parent folders first, so a test can save into a folder that does not exist yet.
// ASSERT_TRUE returns from this helper alone, which is why it must be void: after a failed save
// the calling test still runs on.
void SavePng(const std::filesystem::path& _file, const PixelImage& _image)
{
    std::filesystem::create_directories(_file.parent_path());
    std::string error;
    ASSERT_TRUE(engine::ImageFile::SavePng(_file, _image.width, _image.height, _image.rgba, error)) << error;
}

// The pixels the renderer would upload for the sprite.
std::vector<std::uint8_t> TexturePixels(const engine::Sprite& _sprite)
{
    // Holding the shared pointer keeps the source alive while its bytes are copied below.
    const std::shared_ptr<const engine::TextureSource> source =
        engine::TextureRegistry::Find(_sprite.textureKey);
    // A key that is no longer registered gives an empty list, so a comparison with real pixels
    // fails instead of reading through null.
    if (source == nullptr)
    {
        return {};
    }
    // Four bytes a pixel: a 2x3 picture gives 2 * 3 * 4 = 24 bytes. The cast comes first so that
    // the whole product is computed as size_t.
    const auto bytes = static_cast<std::size_t>(source->TextureWidth()) * source->TextureHeight() * 4;
    return std::vector<std::uint8_t>(source->TexturePixels(), source->TexturePixels() + bytes);
}

// A world whose loader reads a fresh assets folder.
struct LoaderWorld
{
    LoaderWorld() { loader.SetAssetRoot(assets.Path()); }

    // The order of these members matters. The loader reference is bound from the world, so it must
    // come after it, and the world is destroyed before the folder its loader reads.
    enginetest::StoreTempDirectory assets;
    engine::World world;
    ResourceLoader& loader = ResourceLoader::For(world);
};

TEST(ResourceLoader, RegisteredPicturesAndPngFilesLoadAsSprites)
{
    LoaderWorld w;
    int drawn = 0;
    const PixelImage pink = Picture(2, 3, {255, 180, 200, 255});
    // The painter captures the counter and the picture by reference, so it may run only while this
    // test's locals are alive.
    ASSERT_TRUE(w.loader.RegisterPicture("Chat/img_chat_me_01",
                                         [&]
                                         {
                                             ++drawn;
                                             return pink;
                                         }));
    // The alpha of 128 checks that colours come back from the file as saved. Had they been
    // multiplied by alpha on the way, the 170 would return as about 85.
    const PixelImage mint = Picture(4, 2, {170, 240, 200, 128});
    SavePng(w.assets.Path() / "Chat" / "img_chat_partner_01.png", mint);

    const std::shared_ptr<const engine::Sprite> me = w.loader.LoadSprite("Chat/img_chat_me_01");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->name, "Chat/img_chat_me_01");
    EXPECT_EQ(me->width, 2);
    EXPECT_EQ(me->height, 3);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // key begins with the prefix.
    EXPECT_EQ(me->textureKey.rfind(ResourceLoader::TEXTURE_KEY_PREFIX, 0), 0u);
    EXPECT_EQ(TexturePixels(*me), pink.rgba);

    const std::shared_ptr<const engine::Sprite> partner = w.loader.LoadSprite("Chat/img_chat_partner_01");
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->width, 4);
    EXPECT_EQ(partner->height, 2);
    EXPECT_EQ(TexturePixels(*partner), mint.rgba);
    EXPECT_NE(partner->textureKey, me->textureKey);

    // Cached: the same sprite again, and the picture was drawn only once.
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_me_01"), me);
    // Shared pointers compare by address, so this demands the very same sprite object and not
    // merely one with equal contents.
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_partner_01"), partner);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(w.loader.CachedCount(), 2u);
}

TEST(ResourceLoader, AMissingPictureIsNone)
{
    LoaderWorld w;
    // A picture does exist in the folder, so the misses below come from the names asked for and
    // not from an empty folder.
    SavePng(w.assets.Path() / "Chat" / "img_chat_me_01.png", Picture(1, 1, {0, 0, 0, 255}));
    engine::ScopedLogCapture capture;
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_me_02"), nullptr);
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_me_01.png"), nullptr);  // names carry no extension
    EXPECT_EQ(w.loader.LoadSprite("Chat"), nullptr);                     // a folder is no picture
    // A missing picture is an ordinary result and logs no error, unlike a refused path, which logs
    // one.
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
    // Misses leave no entry in the cache.
    EXPECT_EQ(w.loader.CachedCount(), 0u);

    // With no assets folder only registered pictures exist.
    engine::World bare;
    EXPECT_EQ(ResourceLoader::For(bare).LoadSprite("Chat/img_chat_me_01"), nullptr);
}

TEST(ResourceLoader, ReleaseDropsOnlyPicturesNothingElseHolds)
{
    LoaderWorld w;
    int drawn = 0;
    w.loader.RegisterPicture("Chat/img_chat_me_01",
                             [&]
                             {
                                 ++drawn;
                                 return Picture(1, 1, {255, 0, 0, 255});
                             });
    w.loader.RegisterPicture("Chat/img_chat_partner_01", [] { return Picture(1, 1, {0, 0, 255, 255}); });
    SavePng(w.assets.Path() / "Chat" / "img_chat_me_11.png", Picture(1, 1, {0, 255, 0, 255}));

    // One sprite shown by an image, one held by the caller, one let go at once.
    engine::SceneObject& object = w.world.ActiveScene().CreateObject("ChatMe");
    engine::Image& image = object.AddComponent<engine::Image>();
    // The returned pointer is a temporary, so after this line the image is the one holder outside
    // the loader.
    image.SetSprite(w.loader.LoadSprite("Chat/img_chat_me_01"));
    const std::shared_ptr<const engine::Sprite> held = w.loader.LoadSprite("Chat/img_chat_partner_01");
    // The key is copied out before the temporary sprite pointer goes, which leaves nothing in the
    // test holding this sprite.
    const std::string droppedKey = w.loader.LoadSprite("Chat/img_chat_me_11")->textureKey;
    ASSERT_EQ(w.loader.CachedCount(), 3u);
    // Checked before the release, so that finding null afterwards proves the release removed the
    // texture.
    ASSERT_NE(engine::TextureRegistry::Find(droppedKey), nullptr);

    w.world.ReleaseUnusedResources();
    EXPECT_EQ(w.loader.CachedCount(), 2u);
    EXPECT_EQ(engine::TextureRegistry::Find(droppedKey), nullptr);
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_me_01"), image.GetSprite());
    EXPECT_EQ(w.loader.LoadSprite("Chat/img_chat_partner_01"), held);

    // Once the image lets go, its picture goes too and a later load draws it anew under a new key.
    const std::string shownKey = image.GetSprite()->textureKey;
    // The key had to be copied before this call, because afterwards the image has no sprite to
    // ask.
    image.SetSprite(nullptr);
    w.world.ReleaseUnusedResources();
    // Of the two left after the first release, only the sprite in held still has a user.
    EXPECT_EQ(w.loader.CachedCount(), 1u);
    EXPECT_EQ(engine::TextureRegistry::Find(shownKey), nullptr);
    const std::shared_ptr<const engine::Sprite> again = w.loader.LoadSprite("Chat/img_chat_me_01");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->textureKey, shownKey);
    // One painting for the first load and one for the load after the second release. The load
    // between them came from the cache and added none.
    EXPECT_EQ(drawn, 2);
    // A file dropped from the cache is read again.
    EXPECT_NE(w.loader.LoadSprite("Chat/img_chat_me_11"), nullptr);
}

TEST(ResourceLoader, PicturesOfAKnownSizeArePaintedOnlyForTheRendererAndLetGoAfterUpload)
{
    LoaderWorld w;
    int drawn = 0;
    const PixelImage pink = Picture(3, 2, {255, 180, 200, 255});
    // This overload states the size up front, so the sprite's width and height can be given
    // without running the painter.
    ASSERT_TRUE(w.loader.RegisterPicture("UI/img_sized", 3, 2,
                                         [&]
                                         {
                                             ++drawn;
                                             return pink;
                                         }));
    // Counted apart from the sized picture: with no stated size, the painter has to run during the
    // load to learn it.
    int drawnToLearn = 0;
    w.loader.RegisterPicture("UI/img_unsized",
                             [&]
                             {
                                 ++drawnToLearn;
                                 return pink;
                             });
    SavePng(w.assets.Path() / "UI" / "img_file.png", pink);

    const std::shared_ptr<const engine::Sprite> sized = w.loader.LoadSprite("UI/img_sized");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->width, 3);
    EXPECT_EQ(sized->height, 2);
    EXPECT_EQ(drawn, 0);  // loading alone paints nothing
    const std::shared_ptr<const engine::Sprite> unsized = w.loader.LoadSprite("UI/img_unsized");
    const std::shared_ptr<const engine::Sprite> file = w.loader.LoadSprite("UI/img_file");
    ASSERT_NE(unsized, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(drawnToLearn, 1);

    // Each gives the same pixels before and after an upload let them go; only the sized one, and the
    // unsized one once let go, are painted again.
    for (const auto& sprite : {sized, unsized, file})
    {
        SCOPED_TRACE(sprite->name);
        EXPECT_EQ(TexturePixels(*sprite), pink.rgba);
        // Tells the source that its pixels have been uploaded, so it may drop its copy. The next
        // read must then produce them again.
        engine::TextureRegistry::Find(sprite->textureKey)->PixelsUploaded();
        EXPECT_EQ(TexturePixels(*sprite), pink.rgba);
    }
    // None at load, one for the first read and one for the read after the upload.
    EXPECT_EQ(drawn, 2);
    // One at load, whose pixels also serve the first read, and one after the upload.
    EXPECT_EQ(drawnToLearn, 2);
}

TEST(ResourceLoader, APictureOfAKnownSizeThatDrawsAnotherShowsAsNothingWithAnError)
{
    struct Case
    {
        const char* what;
        PixelImage drawn;
    };
    const Case cases[] = {
        {"too wide", Picture(5, 2, {255, 0, 0, 255})},
        {"empty", PixelImage()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new world for each case, so the second cannot be handed the sprite cached by the
        // first.
        LoaderWorld w;
        ASSERT_TRUE(w.loader.RegisterPicture("UI/img_wrong", 4, 2, [&] { return c.drawn; }));
        const std::shared_ptr<const engine::Sprite> sprite = w.loader.LoadSprite("UI/img_wrong");
        // The load succeeds because the painter has not run yet. The mismatch can show only when
        // the pixels are asked for.
        ASSERT_NE(sprite, nullptr);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(TexturePixels(*sprite), PixelImage(4, 2).rgba);
        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 1u);
    }

    // A size that cannot be a picture is refused at once.
    LoaderWorld w;
    engine::ScopedLogCapture capture;
    for (const auto& [width, height] :
         {std::pair{0, 2}, std::pair{-1, 1}, std::pair{ResourceLoader::MAX_PICTURE_SIDE + 1, 1}})
    {
        // The painter itself would return a valid 1x1 picture, so the refusal can come only from
        // the stated size.
        EXPECT_FALSE(w.loader.RegisterPicture("UI/img_bad", width, height, [] { return Picture(1, 1, {}); }))
            << width << "x" << height;
    }
    EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 3u);
    EXPECT_EQ(w.loader.LoadSprite("UI/img_bad"), nullptr);
}

TEST(ResourceLoader, PathsThatAreNotPlainNamesAreRefusedAndNothingOutsideIsRead)
{
    LoaderWorld w;
    // A real picture beside the assets folder and one in it, reachable only through a link.
    const std::filesystem::path assets = w.assets.Path() / "assets";
    // This file really exists one level above the assets folder, so a null result for a path
    // leading to it means a refusal and not a miss.
    SavePng(w.assets.Path() / "secret.png", Picture(1, 1, {1, 2, 3, 255}));
    SavePng(assets / "Chat" / "img_chat_me_01.png", Picture(1, 1, {4, 5, 6, 255}));
    std::filesystem::create_directory_symlink(w.assets.Path(), assets / "Outside");
    std::filesystem::create_symlink(w.assets.Path() / "secret.png", assets / "Chat" / "linked.png");
    // Moves the root from the temporary folder, set by LoaderWorld, down to its assets subfolder.
    // Without this the outside picture would lie inside the root.
    w.loader.SetAssetRoot(assets);

    // Several entries would lead to the real picture inside the folder and are still refused,
    // because the spelling itself is judged. The entry with a zero byte needs its length of 29 (19
    // + 1 + 9), or the string would end early and become a plain, loadable name.
    const std::vector<std::string> hostile = {
        "",
        "/etc/passwd",
        (w.assets.Path() / "secret").string(),
        "../secret",
        "Chat/../../secret",
        "..",
        ".",
        "./Chat/img_chat_me_01",
        "Chat/./img_chat_me_01",
        "Chat\\img_chat_me_01",
        "..\\secret",
        "Chat//img_chat_me_01",
        "Chat/",
        "Chat/img_chat_me_01\n",
        std::string("Chat/img_chat_me_01\0../secret", 29),
        std::string(ResourceLoader::MAX_PATH_LENGTH + 1, 'a'),
    };
    // Plain names whose files lead outside through links.
    const std::vector<std::string> linkedOut = {"Outside/secret", "Chat/linked"};
    for (const std::string& path : hostile)
    {
        SCOPED_TRACE(path);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(w.loader.LoadSprite(path), nullptr);
        // An ASSERT, because the next line indexes the first error.
        ASSERT_EQ(capture->Lines(engine::LogLevel::ERROR).size(), 1u);
        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR)[0].rfind("Sprite \"", 0), 0u);
        // Registration applies the same rule to names as loading does.
        EXPECT_FALSE(w.loader.RegisterPicture(path, [] { return Picture(1, 1, {}); }));
    }
    for (const std::string& path : linkedOut)
    {
        SCOPED_TRACE(path);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(w.loader.LoadSprite(path), nullptr);
        EXPECT_EQ(capture->Lines(engine::LogLevel::ERROR),
                  std::vector<std::string>{"Sprite \"" + path +
                                           "\" refused: its file lies outside the assets folder"});
    }
    EXPECT_EQ(w.loader.CachedCount(), 0u);
    // The plain name of the picture inside still loads.
    EXPECT_NE(w.loader.LoadSprite("Chat/img_chat_me_01"), nullptr);
}

TEST(ResourceLoader, FilesThatAreNoSanePngAreRefusedWithAReason)
{
    LoaderWorld w;
    std::filesystem::create_directories(w.assets.Path() / "Chat");
    enginetest::WriteFile(w.assets.Path() / "Chat" / "garbage.png", "this is not a picture at all, honest");
    // A valid PNG header that claims 100000 x 100000 pixels: refused before anything is decoded.
    std::string huge(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00\x00", 29);
    // The length given to the string above is needed because the header contains zero bytes, which
    // would otherwise end it early.
    enginetest::WriteFile(w.assets.Path() / "Chat" / "huge.png", huge);
    // A header that passes, with the picture data cut off.
    std::string cut(
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06\x00\x00\x00", 29);
    // The file stops right after its header, so the size check passes and the failure comes from
    // reading the picture data.
    enginetest::WriteFile(w.assets.Path() / "Chat" / "cut.png", cut);

    struct Case
    {
        std::string path;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"Chat/garbage", "is not a PNG picture"},
        {"Chat/huge", "is 100000x100000 pixels; at most 4096 a side is read"},
        {"Chat/cut", "cannot read picture"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(w.loader.LoadSprite(c.path), nullptr);
        const std::vector<std::string> errors = capture->Lines(engine::LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        // Looks for the reason anywhere in the line, leaving the wording around it free to change.
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

}  // namespace
