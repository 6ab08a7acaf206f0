// The shop's screens on screens of other shapes: on a phone with a notch and a home bar every screen sits
// inside the safe area and still plays; on the desktop window the screens fill the screen as before.
// The frame-rate display is there, switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shop_screens.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/cooking/order_ui.h"
#include "game/input/screen_locator.h"
#include "game/screens/fps_checker.h"
#include "shop_world.h"

namespace
{

using engine::Rect;
using game::STAGE_STATE;

struct FitWorld : scenario_test::ShopWorld
{
    FitWorld(int _width, int _height, const Rect& _safeArea)
    {
        world.GetScreen().SetSize(_width, _height);
        world.GetScreen().SetSafeArea(_safeArea);
        Open();
    }

    bool OrderScreenShown() const
    {
        return game::OrderUI::Instance != nullptr && game::OrderUI::Instance->IsShown() &&
               Stage().State == STAGE_STATE::TAKE_ORDER;
    }
    engine::SceneObject& Find(const char* _name)
    {
        engine::SceneObject* object = game::ScreenLocator::FindByName(world, _name);
        EXPECT_NE(object, nullptr) << _name;
        return *object;
    }
    static Rect ScreenRectOf(const engine::SceneObject& _object)
    {
        return engine::RectTransform::Find(_object)->ScreenRect();
    }
};

// Whether _inner lies inside _outer, give or take rounding.
bool Inside(const Rect& _inner, const Rect& _outer)
{
    constexpr float SLACK = 0.5f;
    return _inner.XMin() >= _outer.XMin() - SLACK && _inner.YMin() >= _outer.YMin() - SLACK &&
           _inner.XMax() <= _outer.XMax() + SLACK && _inner.YMax() <= _outer.YMax() + SLACK;
}

// Every active graphic under _root whose rectangle leaves _area, by name.
void CollectOutside(const engine::SceneObject& _root, const Rect& _area, std::vector<std::string>& _out)
{
    for (const engine::SceneObject* child : _root.Children())
    {
        if (!child->ActiveSelf())
        {
            continue;
        }
        const engine::RectTransform* rect = engine::RectTransform::Find(*child);
        if (rect != nullptr && rect->GetGraphic() != nullptr && !Inside(rect->ScreenRect(), _area))
        {
            _out.push_back(child->Name());
        }
        CollectOutside(*child, _area, _out);
    }
}

TEST(ScreenFit, OnAPhoneWithInsetsEveryScreenSitsInsideTheSafeAreaAndPlays)
{
    const Rect safeArea(0.0f, 100.0f, 1080.0f, 2200.0f);
    FitWorld shop(1080, 2400, safeArea);
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); })) << "no order screen";

    const Rect panel = FitWorld::ScreenRectOf(shop.Find(content::ShopScreens::SAFE_AREA));
    EXPECT_NEAR(panel.y, safeArea.y, 0.5f);
    EXPECT_NEAR(panel.height, safeArea.height, 0.5f);
    // The reference layout keeps its shape, as large as the safe area allows.
    const Rect frame = FitWorld::ScreenRectOf(shop.Find(content::ShopScreens::SCREEN_FRAME));
    EXPECT_NEAR(frame.width, 1080.0f, 0.5f);
    EXPECT_NEAR(frame.height, 1920.0f, 0.5f);
    std::vector<std::string> outside;
    CollectOutside(shop.Find(content::ShopScreens::SAFE_AREA), safeArea, outside);
    EXPECT_TRUE(outside.empty()) << "outside the safe area: " << ::testing::PrintToString(outside);

    // The play area still covers the whole screen, lowest in the hit order.
    engine::SceneObject& playArea = shop.Find(content::ShopScreens::PLAY_AREA);
    EXPECT_EQ(playArea.Parent()->Children().front(), &playArea);
    const Rect whole = FitWorld::ScreenRectOf(playArea);
    EXPECT_NEAR(whole.height, 2400.0f, 0.5f);

    const game::ScreenPoint ok = shop.driver.ClickUI(content::ShopScreens::ORDER_OK_BUTTON);
    ASSERT_TRUE(ok.Found()) << ok.Message;
    EXPECT_TRUE(safeArea.Contains(ok.Position));
    EXPECT_TRUE(shop.RunUntil([&] { return shop.Stage().State == STAGE_STATE::MAKE_COLOR; }, 120));
}

TEST(ScreenFit, OnTheDesktopWindowTheScreensFillTheScreen)
{
    FitWorld shop(720, 1280, Rect(0.0f, 0.0f, 720.0f, 1280.0f));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); })) << "no order screen";
    for (const char* name : {content::ShopScreens::SAFE_AREA, content::ShopScreens::SCREEN_FRAME})
    {
        SCOPED_TRACE(name);
        const Rect rect = FitWorld::ScreenRectOf(shop.Find(name));
        EXPECT_NEAR(rect.x, 0.0f, 0.01f);
        EXPECT_NEAR(rect.y, 0.0f, 0.01f);
        EXPECT_NEAR(rect.width, 720.0f, 0.01f);
        EXPECT_NEAR(rect.height, 1280.0f, 0.01f);
    }
}

TEST(ScreenFit, TheFrameRateDisplayIsThereSwitchedOff)
{
    FitWorld shop(720, 1280, Rect(0.0f, 0.0f, 720.0f, 1280.0f));
    ASSERT_TRUE(shop.RunUntil([&] { return shop.OrderScreenShown(); })) << "no order screen";
    engine::SceneObject* display =
        game::ScreenLocator::FindByName(shop.world, content::ShopScreens::FPS_CHECKER);
    ASSERT_NE(display, nullptr);
    EXPECT_NE(display->GetComponent<game::FPSChecker>(), nullptr);
    EXPECT_FALSE(display->ActiveSelf());
}

}  // namespace
