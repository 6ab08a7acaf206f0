// The play counter: which icons of the block of ten are lit and where the cursor points, before and
// after a play.
#include <gtest/gtest.h>

#include "screens_test_world.h"

namespace
{

using screens_test::ScreensWorld;

TEST(PlayCounterUI, LightsThePlaysDoneInTheBlockAndPointsAtTheCurrentOne)
{
    struct Case
    {
        int playCount;
        bool isCleared;
        int lit;
        int cursorAt;
    };
    // Before a play is counted, count n lights n % 10 icons and the cursor stands on the next one:
    // 27 gives 7 and 7. Once it is counted, the cursor stays on icon (n - 1) % 10, which is lit
    // too: a cleared 10 lights all ten with the cursor on 9, while an uncleared 10 starts a new
    // block.
    const Case cases[] = {
        {0, false, 0, 0},  {3, false, 3, 3}, {4, true, 4, 3},   {9, false, 9, 9},  {10, true, 10, 9},
        {10, false, 0, 0}, {11, true, 1, 0}, {20, true, 10, 9}, {27, false, 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "play count " << c.playCount << (c.isCleared ? " cleared" : ""));
        ScreensWorld w;
        w.AddProgress(ScreensWorld::Record(c.playCount));
        game::PlayCounterUI& counter = w.AddPlayCounter();
        w.world.Frame();

        counter.Show(c.isCleared);
        for (int i = 0; i < 10; ++i)
        {
            const engine::Image& image = *w.icons[static_cast<std::size_t>(i)]->Image;
            // Index 0 is an icon's lit sprite, index 1 its unlit one.
            const screens_test::SpritePtr& expected =
                w.iconSprites[static_cast<std::size_t>(i)][i < c.lit ? 0 : 1];
            EXPECT_EQ(image.GetSprite(), expected) << "icon " << i;
            // The icon must also take the size of whichever sprite it now shows.
            const engine::RectTransform& rect = *engine::RectTransform::Find(image.GetSceneObject());
            EXPECT_EQ(rect.SizeDelta(), engine::Vector2(static_cast<float>(expected->width),
                                                        static_cast<float>(expected->height)));
        }
        const game::ProgressIcon& current = *w.icons[static_cast<std::size_t>(c.cursorAt)];
        EXPECT_EQ(w.cursor->AnchoredPosition(),
                  engine::Vector2(current.GetRectTransform()->AnchoredPosition().x, current.CursorPosY()));
    }
}

// With a count of 0 there is no last play, so the cursor has no icon to go to.
TEST(PlayCounterUI, ACountedShowBeforeAnyPlayLightsNothingAndLeavesTheCursor)
{
    ScreensWorld w;
    w.AddProgress(ScreensWorld::Record(0));
    game::PlayCounterUI& counter = w.AddPlayCounter();
    w.world.Frame();
    // Placed after the frame, so that only Show could move the cursor from here.
    w.cursor->SetAnchoredPosition(engine::Vector2(-5.0f, -5.0f));
    counter.Show(true);
    for (std::size_t i = 0; i < w.icons.size(); ++i)
    {
        EXPECT_EQ(w.icons[i]->Image->GetSprite(), w.iconSprites[i][1]);
    }
    EXPECT_EQ(w.cursor->AnchoredPosition(), engine::Vector2(-5.0f, -5.0f));
}

}  // namespace
