// The main scene as the game ships it, run headless: the first customer stands at the counter and the
// stage takes the order on the first frame; after a result the next customer walks in and the next order
// starts only once it faces the counter; orders keep coming for thousands of frames without a fault.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/customer_animations.h"
#include "content/customer_models.h"
#include "content/main_scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/customers/human.h"
#include "game/customers/human_manager.h"
#include "game/flow/stage_manager.h"
#include "game/foundation/string_define.h"
#include "game/progress/acquired_data.h"
#include "game/progress/save_data_manager.h"
#include "game/progress/table_data_manager.h"
#include "game/screens/evaluation_face_ui.h"

namespace
{

using game::Human;
using game::HUMAN_STATE;
using game::STAGE_STATE;

// Runs the main scene frame by frame in a world with a ManualClock and an in-memory save store,
// and checks customers, stage and evaluation face as they change. MainSceneWorld installs the
// store, writes any stored progress, then registers and loads the scene; tests then reach it
// through the manager singletons. FinishOrder stands in for the result screens, which moves the
// loop on to the next customer. This helper supplies RECIPE_NUM_MIN recipes named by index, so a
// test can tell which one was ordered.
game::AuthoredData MakeAuthoredData()
{
    game::AuthoredData data;
    for (int index = 0; index < game::AuthoredData::RECIPE_NUM_MIN; ++index)
    {
        auto recipe = std::make_shared<game::MacaronData>();
        recipe->Name = "Recipe " + std::to_string(index);
        data.Recipes.push_back(recipe);
    }
    return data;
}

struct MainSceneWorld
{
    // Declared before the world, so it is built first and destroyed last and also captures what
    // the world logs while loading.
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    game::AuthoredData data = MakeAuthoredData();

    explicit MainSceneWorld(const std::string& _storedProgress = "")
    {
        // The order matters: the store must be installed before progress is written through the
        // manager, and the progress must be there before the load, since it decides who comes
        // first. An empty string leaves the store untouched, as for a new player.
        game::SaveDataManager::Install(store);
        if (!_storedProgress.empty())
        {
            game::SaveDataManager::Instance().SetAcquiredData(_storedProgress);
        }
        content::MainScene::Register(world, data);
        world.LoadSceneImmediately(game::StringDefine::SCENE_NAME_MAIN);
    }
    // The save manager is a global instance, so it is taken down with the shop instead of carrying
    // this test's progress into the next.
    ~MainSceneWorld() { game::SaveDataManager::DestroyInstance(); }

    // These dereference singletons directly, so they may be used only once the main scene is
    // loaded.
    game::HumanManager& Humans() const { return *game::HumanManager::Instance; }
    game::StageManager& Stage() const { return *game::StageManager::Instance; }
    Human* Current() const { return Humans().CurrentOrderHuman(); }

    // The result as the order counter shows it: the reaction, a while later the request to leave, and the
    // result screen's next button.
    static constexpr int REACTION_FRAMES = 90;
    // Call it only while a customer is at the counter. It advances the world by REACTION_FRAMES
    // itself (90 frames, 1.5 s at 60 frames per second), so a caller that counts frames must add
    // them.
    void FinishOrder(int _rank)
    {
        Humans().StartHumanResultAnima(_rank);
        world.RunFrames(REACTION_FRAMES);
        Humans().CurrentHumanExit(false);
        Stage().RestartInit();
    }

    // Customers in the shop, not counting the templates.
    int CustomersInTheShop()
    {
        int count = 0;
        for (const auto& object : world.ActiveScene().Objects())
        {
            // Templates sit under an inactive holder, so the hierarchy check drops them. A
            // customer already marked for destruction can still be listed and must not count
            // either.
            if (object->GetComponent<Human>() != nullptr && object->ActiveInHierarchy() &&
                !object->IsDestroyPending())
            {
                ++count;
            }
        }
        return count;
    }
};

TEST(MainScene, FirstCustomerStandsAtTheCounterAndTheOrderIsTakenOnTheFirstFrame)
{
    MainSceneWorld shop;
    shop.world.Frame();
    EXPECT_EQ(shop.world.TargetFrameRate(), 60);
    Human* human = shop.Current();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->State, HUMAN_STATE::ORDER);
    EXPECT_EQ(human->GetTransform().LocalPosition(), Human::ORDER_TARGET_POS);
    // The local position is relative to the parent; this checks that the parent's offset cancels
    // out to x = 0 and height 0 in the world.
    EXPECT_TRUE(engine::Vector3::Approximately(human->GetTransform().Position(),
                                               {0.0f, 0.0f, content::MainScene::HUMAN_MANAGER_POSITION.z}))
        << "on the floor behind the counter";
    const game::TableDataManager& tables = *game::TableDataManager::Instance;
    // The table entry is an index into CustomerLooks: an entry of 2 would mean the name of look 2.
    // The test therefore holds whichever customer the table puts first.
    const std::size_t first = static_cast<std::size_t>(tables.HumanIndexTable()[0]);
    EXPECT_EQ(human->GetSceneObject().Name(), content::CustomerModels::CustomerLooks()[first].name);

    EXPECT_EQ(shop.Stage().State, STAGE_STATE::TAKE_ORDER);
    ASSERT_NE(shop.Stage().OrderData(), nullptr);
    EXPECT_EQ(shop.Stage().OrderData()->Name, "Recipe 0");

    engine::Camera* camera = engine::Camera::Main(shop.world);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetTransform().Position(), content::MainScene::ORDER_CAMERA_POSITION);
    // 240 frames are 4 s at the target rate. The camera position is already right on the first
    // frame; the field of view is checked only after the turn has settled.
    shop.world.RunFrames(240);
    EXPECT_EQ(shop.Stage().CameraTurnState, game::CAMERA_TURN_STATE::NONE) << "settled at the counter";
    EXPECT_NEAR(camera->FieldOfView(), content::MainScene::ORDER_FIELD_OF_VIEW, 0.01f);
    EXPECT_TRUE(shop.capture->Lines(engine::LogLevel::ERROR).empty());
}

TEST(MainScene, DueRepaymentPartnerComesInsteadOfTheFirstCustomer)
{
    // Builds the record as JSON, the form in which the save manager takes stored progress.
    auto progress = [](int _playCount, int _step100, int _end100, int _step1000)
    {
        game::AcquiredData record;
        record.PlayCount = _playCount;
        record.Repayment100.EventStep = _step100;
        record.Repayment100.EndPlayCount = _end100;
        record.Repayment1000.EventStep = _step1000;
        return record.ToJson();
    };
    // In the first case no event has begun after 2 plays, and the first partner comes. In the
    // second the 100 event stands at step 3 and ended at play 4, so 12 - 4 = 8 plays have passed,
    // and the second partner comes.
    const std::tuple<std::string, const char*> cases[] = {
        {progress(2, 0, 0, 0), content::CustomerModels::PartnerLooks()[0].name},
        {progress(12, 3, 4, 0), content::CustomerModels::PartnerLooks()[1].name},
    };
    for (const auto& [stored, partner] : cases)
    {
        SCOPED_TRACE(partner);
        // A new shop for each case, since the stored progress is read in only through the
        // constructor.
        MainSceneWorld shop(stored);
        shop.world.Frame();
        Human* human = shop.Current();
        ASSERT_NE(human, nullptr);
        EXPECT_EQ(human->GetSceneObject().Name(), partner);
        EXPECT_TRUE(human->IsRepaymentEventHuman());
    }
}

TEST(MainScene, NextOrderStartsOnlyOnceTheNextCustomerFacesTheCounter)
{
    MainSceneWorld shop;
    shop.world.Frame();
    // A Ref and not a raw pointer, because this customer is destroyed during the test and the Ref
    // then tests false.
    engine::Ref<Human> served = shop.Current();
    ASSERT_TRUE(served);
    shop.world.RunFrames(10);
    EXPECT_EQ(served->HumanAnimator()->CurrentStateName(), content::CustomerAnimations::IDLE_STATE);

    shop.Humans().StartHumanResultAnima(3);
    // The reaction is checked after one frame, before the customer is told to leave. Rank 3 picks
    // the controller with 3 in its name.
    shop.world.Frame();
    EXPECT_EQ(served->HumanAnimator()->Controller()->Name(), "Reaction3 Delighted");
    EXPECT_EQ(served->HumanAnimator()->CurrentStateName(), content::CustomerAnimations::REACTION_STATE);
    shop.Humans().CurrentHumanExit(false);
    shop.Stage().RestartInit();

    engine::Ref<Human> next;
    // Starts at 1 for the reaction frame above.
    int frames = 1;
    bool walkedIn = false;
    // The limit of 600 keeps a stuck stage from hanging the test; the INIT check after the loop
    // then fails.
    while (shop.Stage().State == STAGE_STATE::NEXT_WAIT && frames < 600)
    {
        shop.world.Frame();
        ++frames;
        // Catches the first frame in which the manager's current customer is no longer the served
        // one.
        if (!next && shop.Current() != served.Get())
        {
            next = shop.Current();
            ASSERT_TRUE(next);
            EXPECT_NE(next->GetSceneObject().Name(), served->GetSceneObject().Name())
                << "the customer table moved on";
        }
        if (next && next->State == HUMAN_STATE::MOVE && next->HumanAnimator()->CurrentStateName() == "Walk")
        {
            walkedIn = true;
        }
        // Two at most: the one walking out and the one walking in.
        EXPECT_LE(shop.CustomersInTheShop(), 2);
    }
    ASSERT_TRUE(next);
    EXPECT_TRUE(walkedIn) << "the walk cycle played on the way in";
    // The loop ends in the frame where the stage leaves NEXT_WAIT, so it is still in INIT here;
    // the order is taken one frame later.
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::INIT);
    EXPECT_EQ(next->State, HUMAN_STATE::ORDER);
    EXPECT_FALSE(served) << "the served customer walked off and is gone";
    // A lower bound of 130 frames, which rules out an order that starts at once without the walk.
    EXPECT_GT(frames, 30 + 100);

    shop.world.Frame();
    EXPECT_EQ(shop.Stage().State, STAGE_STATE::TAKE_ORDER);
    EXPECT_EQ(next->HumanAnimator()->CurrentStateName(), content::CustomerAnimations::IDLE_STATE);
    EXPECT_TRUE(shop.capture->Lines(engine::LogLevel::ERROR).empty());
}

TEST(MainScene, OrdersKeepComingForThousandsOfFrames)
{
    MainSceneWorld shop;
    int rank = 0;
    int framesSinceOrder = 0;
    for (int frame = 0; frame < 6000; ++frame)
    {
        shop.world.Frame();
        ++framesSinceOrder;
        // The stage alone is not enough: the customer must also exist and be in its ORDER state
        // before a result may be played.
        if (shop.Stage().State == STAGE_STATE::TAKE_ORDER && shop.Current() != nullptr &&
            shop.Current()->State == HUMAN_STATE::ORDER)
        {
            shop.FinishOrder(rank);
            rank = (rank + 1) % 4;
            // FinishOrder ran 90 frames of its own, so 6000 bounds the world's frames, not the
            // loop's passes: an order finished at frame 100 continues at 191. Ranks cycle 0, 1, 2,
            // 3, 0.
            frame += MainSceneWorld::REACTION_FRAMES;
            framesSinceOrder = 0;
        }
        // Counted from the end of FinishOrder, so a single order that never comes fails here
        // instead of letting the loop run out quietly.
        ASSERT_LT(framesSinceOrder, 400) << "the next order never came, frame " << frame;
        ASSERT_LE(shop.CustomersInTheShop(), 2) << "frame " << frame;
    }
    EXPECT_TRUE(shop.capture->Lines(engine::LogLevel::ERROR).empty());
}

TEST(MainScene, CustomerTemplatesAreDistinctAndThePartnersMarked)
{
    MainSceneWorld shop;
    const engine::SceneObject* holder =
        shop.world.ActiveScene().FindIncludingInactive(content::MainScene::CUSTOMER_TEMPLATES);
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->ActiveInHierarchy()) << "templates never walk themselves";
    ASSERT_EQ(holder->ChildCount(),
              content::CustomerModels::CUSTOMER_COUNT + content::CustomerModels::PARTNER_COUNT);

    std::set<std::string> names;
    for (const engine::SceneObject* child : holder->Children())
    {
        const Human* human = child->GetComponent<Human>();
        ASSERT_NE(human, nullptr) << child->Name();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "Partner_" further along in a name does not count.
        const bool isPartner = child->Name().rfind("Partner_", 0) == 0;
        EXPECT_EQ(human->IsRepaymentEventHuman(), isPartner) << child->Name();
        ASSERT_NE(human->HumanAnimator(), nullptr);
        ASSERT_NE(human->HumanAnimator()->Controller(), nullptr);
        // Zero is a valid parameter index; only a negative result means the controller lacks it.
        EXPECT_GE(human->HumanAnimator()->Controller()->FindParameter(Human::HUMAN_ANIMA_BOOL_NAME), 0);
        for (const char* part : {content::CustomerAnimations::RIG, content::CustomerAnimations::HEAD,
                                 content::CustomerAnimations::ARM_L, content::CustomerAnimations::ARM_R,
                                 content::CustomerAnimations::LEG_L, content::CustomerAnimations::LEG_R})
        {
            EXPECT_NE(child->Find(part), nullptr) << child->Name() << " lacks " << part;
        }
        names.insert(child->Name());
    }
    // The set drops repeats, so two templates with the same name make it smaller than the child
    // count.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(holder->ChildCount()));

    // Told apart at a glance: no two customers share a hat or a coat colour.
    const auto& looks = content::CustomerModels::CustomerLooks();
    for (std::size_t a = 0; a < looks.size(); ++a)
    {
        // Starting at a + 1 compares each pair once and no look with itself; three looks give
        // three pairs. Partners are not part of this check.
        for (std::size_t b = a + 1; b < looks.size(); ++b)
        {
            EXPECT_NE(looks[a].hat, looks[b].hat) << looks[a].name << " / " << looks[b].name;
            EXPECT_NE(looks[a].coat, looks[b].coat) << looks[a].name << " / " << looks[b].name;
        }
    }
}

}  // namespace

namespace
{

// The evaluation face lands at a random point of its area, and wherever it lands it is wholly on the
// screen and clear of the top displays.
TEST(MainScene, TheEvaluationFaceAlwaysLandsWhollyOnTheScreen)
{
    MainSceneWorld shop;
    shop.world.GetScreen().SetSize(720, 1280);
    shop.world.Frame();
    game::EvaluationFaceUI* face = game::EvaluationFaceUI::Instance;
    ASSERT_NE(face, nullptr);
    // The landing point is random, so one show proves little; 200 shows give each rank from 0 to 3
    // fifty tries.
    for (int show = 0; show < 200; ++show)
    {
        face->Show(show % 4);
        shop.world.Frame();
        // Read after the frame, so it is the rect of this show. With y growing upward, the top
        // limit below is 1280 * 1560 / 1920 = 1040 pixels.
        const engine::Rect rect = face->FaceMoveRt()->ScreenRect();
        ASSERT_GE(rect.x, 0.0f) << show;
        ASSERT_GE(rect.y, 0.0f) << show;
        ASSERT_LE(rect.x + rect.width, 720.0f) << show;
        // Under the play counter strip, which starts at 1560 of 1920.
        ASSERT_LE(rect.y + rect.height, 1280.0f * 1560.0f / 1920.0f) << show;
    }
}

}  // namespace
