// The static tables and the recipe record.
#include <gtest/gtest.h>

#include "engine/math/color_utility.h"
#include "game/foundation/layer_define.h"
#include "game/foundation/macaron_data.h"
#include "game/foundation/stage_object_define.h"
#include "game/foundation/string_define.h"

namespace
{

using game::StageObjectDefine;

// The table is read as [red][yellow][blue]. Rows with equal counts, such as {1, 1, 1}, pass under
// any index order, so the rows with unequal counts are the ones that pin it: {2, 1, 0} must reach
// [2][1][0].
TEST(StageObjectDefine, DoughColoursAreIndexedRedYellowBlue)
{
    struct Case
    {
        int red, yellow, blue;
        const char* colour;
    };
    const Case cases[] = {
        {0, 0, 0, "#fff8dd"}, {1, 1, 1, "#b2b7b3"}, {2, 1, 0, "#ff3f3f"},
        {0, 1, 2, "#40a6b9"},  // red 0, blue 2, yellow 1: not [0][2][1]
        {0, 2, 1, "#a5d155"}, {2, 2, 2, "#26282a"}, {1, 2, 0, "#fa8334"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour);
        EXPECT_STREQ(StageObjectDefine::DOUGH_COLOR_TABLE[c.red][c.yellow][c.blue], c.colour);
    }
}

TEST(StageObjectDefine, EveryDoughColourParsesAsOpaque)
{
    for (const auto& reds : StageObjectDefine::DOUGH_COLOR_TABLE)
    {
        for (const auto& yellows : reds)
        {
            for (const char* text : yellows)
            {
                // Alpha starts at 0, so the check for 1 below holds only if parsing really wrote
                // the alpha; a parse that reported success but left the colour alone would be
                // caught.
                engine::Color colour(0.0f, 0.0f, 0.0f, 0.0f);
                EXPECT_TRUE(engine::ColorUtility::TryParseHtmlString(text, colour)) << text;
                EXPECT_EQ(colour.a, 1.0f) << text;
            }
        }
    }
}

TEST(StageObjectDefine, FillingColourEntryIMatchesFruitI)
{
    // Row i holds R, G and B for the fruit whose enum value is i. Reordering either the enum or
    // the table breaks lookups by fruit, which is why the entry's own Type is compared with its
    // index too.
    const int expected[6][3] = {{4, 16, 32}, {8, 32, 16}, {24, 40, 48}, {2, 2, 32}, {4, 24, 40}, {4, 32, 32}};
    for (int i = 0; i < 6; ++i)
    {
        const game::FillingColorData& entry = StageObjectDefine::FILLING_COLOR_TABLE[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(entry.Type), i);
        EXPECT_EQ(entry.R, expected[i][0]);
        EXPECT_EQ(entry.G, expected[i][1]);
        EXPECT_EQ(entry.B, expected[i][2]);
    }
    EXPECT_STREQ(StageObjectDefine::FILLING_MATERIAL_NAME_LIST[5], "Strawberry");
}

TEST(LayerDefine, MasksHoldOnlyTheirLayerBit)
{
    // 256 is 1 << 8 and 2048 is 1 << 11, so each mask has a single bit set. A mask is not a layer
    // number: 8 used as a mask would select layer 3.
    EXPECT_EQ(game::LayerDefine::LAYER_MASK_FRUIT, 256);
    EXPECT_EQ(game::LayerDefine::LAYER_MASK_SWIPE_INPUT, 2048);
    EXPECT_STREQ(game::StringDefine::SCENE_NAME_MAIN, "01_Main");
}

TEST(StringDefine, PrivacyPolicyAddressIsASetting)
{
    EXPECT_EQ(game::StringDefine::PRIVACYPOLICY_URL(), game::StringDefine::DEFAULT_PRIVACYPOLICY_URL);
    game::StringDefine::SetPrivacyPolicyUrl("https://example.org/policy");
    EXPECT_EQ(game::StringDefine::PRIVACYPOLICY_URL(), "https://example.org/policy");
    // The address is static and outlives this test, so the default is put back; otherwise a
    // repeated run in the same process would fail at the first expectation.
    game::StringDefine::SetPrivacyPolicyUrl(game::StringDefine::DEFAULT_PRIVACYPOLICY_URL);
}

TEST(MacaronData, StartsWithTheDefaults)
{
    const game::MacaronData data;
    EXPECT_TRUE(data.Name.empty());
    EXPECT_EQ(data.ColorParam->Red + data.ColorParam->Blue + data.ColorParam->Yellow, 0);
    EXPECT_FALSE(data.IsDifferentColor);
    EXPECT_NE(data.ColorParam, data.UpperColorParam) << "two records, not one shared";
    EXPECT_EQ(*data.DoughSizeList, std::vector<float>(6, 1.0f));
    EXPECT_EQ(*data.FillingSizeList, std::vector<float>(3, 1.0f));
    // Stops the test here on a wrong size, because front() on an empty list is undefined.
    ASSERT_EQ(data.FillingMaterialList->size(), 1u);
    EXPECT_EQ(data.FillingMaterialList->front().Type, game::FRUIT_TYPE::APRICOT);
    EXPECT_EQ(data.FillingMaterialList->front().Count, 1);
}

// The records are held by shared pointer, so Reset has to point the macaron at new ones. Clearing
// them in place would also wipe the counts and sizes seen by whoever handed them over.
TEST(MacaronData, ResetReplacesSharedRecordsAndLeavesEarlierHoldersAlone)
{
    game::MacaronData making;
    // A station builds a record and hands it over; the making record stores that very object.
    auto handedOver = std::make_shared<game::ColorParam>();
    handedOver->Red = 2;
    handedOver->Yellow = 1;
    making.ColorParam = handedOver;
    auto sizes = std::make_shared<std::vector<float>>(std::vector<float>{1.2f, 0.8f, 1.0f, 1.1f, 0.9f, 1.0f});
    making.DoughSizeList = sizes;
    making.Name = "Strawberry Blush";
    making.IsDifferentColor = true;

    making.Reset();
    EXPECT_EQ(handedOver->Red, 2) << "the station's record keeps its counts";
    EXPECT_EQ(handedOver->Yellow, 1);
    EXPECT_EQ(sizes->front(), 1.2f);
    EXPECT_NE(making.ColorParam, handedOver);
    EXPECT_EQ(making.ColorParam->Red, 0);
    EXPECT_EQ(*making.DoughSizeList, std::vector<float>(6, 1.0f));
    EXPECT_TRUE(making.Name.empty());
    EXPECT_FALSE(making.IsDifferentColor);

    // ColorParam's own Reset works the other way: it zeroes the counts in the object itself, so
    // anyone sharing that object would see the change.
    game::ColorParam param;
    param.Red = 1;
    param.Blue = 2;
    param.Reset();
    EXPECT_EQ(param.Red + param.Blue + param.Yellow, 0);
}

}  // namespace
