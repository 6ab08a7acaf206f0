// The first event's gift: a clone of the inactive template, placed under the order unit as the story
// screen places it, plays its three stages in turn, reports each stage (0, 1, 2) once at the stage's
// end, and keeps the trophy's last pose on the counter for good.
#include "content/repayment_event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/shop_interior.h"
#include "content/station_models.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log_sinks.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/scene_object_extension.h"
#include "game/progress/event_animation.h"

namespace
{

using content::RepaymentEvent;
using engine::Vector3;

int Frames(float _seconds)
{
    return static_cast<int>(std::ceil(_seconds * 60.0f));
}

struct GiftFixture : ::testing::Test
{
    engine::ScopedLogCapture capture;
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::Scene& scene = world.ActiveScene();
    // Away from the origin and turned, so the test sees that the gift follows its parent.
    engine::SceneObject& orderUnit = scene.CreateObject("OrderUnit");
    engine::SceneObject& base = RepaymentEvent::BuildTemplate(scene);
    game::EventAnimation* gift = nullptr;
    engine::SceneObject* object = nullptr;
    std::vector<int> reported;

    void SetUp() override
    {
        orderUnit.GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
        orderUnit.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        // As the story screen does it: cloned with an empty name, its rotation reset, then heard.
        gift = game::SceneObjectExtension::CloneObject<game::EventAnimation>(base, &orderUnit.GetTransform(),
                                                                             "");
        ASSERT_NE(gift, nullptr);
        object = &gift->GetSceneObject();
        object->GetTransform().SetLocalEulerAngles(Vector3::Zero());
        gift->SetAnimaEndProcess([this](int _stage) { reported.push_back(_stage); });
    }

    engine::Transform& Part(const char* _path) const
    {
        engine::Transform* part = object->GetTransform().Find(_path);
        EXPECT_NE(part, nullptr) << _path;
        return *part;
    }

    // Every part's world pose, to compare two moments.
    std::vector<float> Pose() const
    {
        std::vector<float> pose;
        for (int index = 0; index < object->GetTransform().ChildCount(); ++index)
        {
            const engine::Transform* part = object->GetTransform().GetChild(index);
            for (const Vector3& value : {part->Position(), part->LossyScale(), part->EulerAngles()})
            {
                pose.insert(pose.end(), {value.x, value.y, value.z});
            }
        }
        return pose;
    }
};

TEST_F(GiftFixture, TheCloneIsATemplateCopyPlacedOnTheOrderUnit)
{
    EXPECT_FALSE(base.ActiveSelf()) << "the template waits inactive";
    EXPECT_EQ(object->Name(), RepaymentEvent::TEMPLATE_NAME);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(object->GetTransform().Parent(), &orderUnit.GetTransform());
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(gift->StepParamName(), RepaymentEvent::STAGE_PARAM);
    EXPECT_EQ(gift->StageAnimator(), object->GetComponent<engine::Animator>());
}

TEST_F(GiftFixture, StagesPlayInTurnAndEachReportsAtItsEnd)
{
    for (int stage = 0; stage < RepaymentEvent::STAGE_COUNT; ++stage)
    {
        SCOPED_TRACE(stage);
        if (stage > 0)
        {
            gift->NextStep();
        }
        const float length = RepaymentEvent::STAGE_LENGTHS[static_cast<std::size_t>(stage)];
        EXPECT_GE(length, 1.5f);
        EXPECT_LE(length, 3.0f);
        // Quiet until the stage has played out, then one report of the controller's stage.
        world.RunFrames(Frames(length) - 6);
        EXPECT_EQ(reported.size(), static_cast<std::size_t>(stage));
        EXPECT_TRUE(
            gift->StageAnimator()->IsInState(RepaymentEvent::STAGE_STATES[static_cast<std::size_t>(stage)]));
        world.RunFrames(12);
        ASSERT_EQ(reported.size(), static_cast<std::size_t>(stage + 1));
        EXPECT_EQ(reported.back(), stage);
    }
    world.RunFrames(120);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(capture->Lines(engine::LogLevel::ERROR).empty());
}

// What the player sees at each stage's end: the gift on the counter; the oven on the open box with
// the coins around it; then only the trophy (plinth, oven, coins) and it stays.
TEST_F(GiftFixture, EachStageEndsInItsPoseAndTheTrophyStays)
{
    auto shown = [this](const char* _path) { return Part(_path).LossyScale().x > 0.01f; };
    auto local = [this](const char* _path) { return Part(_path).LocalPosition(); };

    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[0]) + 2);
    EXPECT_TRUE(shown(RepaymentEvent::GIFT));
    EXPECT_TRUE(shown(RepaymentEvent::GIFT_LID));
    EXPECT_FALSE(shown(RepaymentEvent::OVEN));
    EXPECT_FALSE(shown(RepaymentEvent::SHELF));
    EXPECT_FALSE(shown("Coin0"));
    EXPECT_LT(Vector3::Distance(local(RepaymentEvent::GIFT), RepaymentEvent::GIFT_PLACE), 0.001f);

    gift->NextStep();
    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[1]) + 2);
    EXPECT_TRUE(shown(RepaymentEvent::GIFT));
    EXPECT_FALSE(shown(RepaymentEvent::GIFT_LID)) << "the lid flew off";
    EXPECT_TRUE(shown(RepaymentEvent::OVEN));
    EXPECT_GT(local(RepaymentEvent::OVEN).y, RepaymentEvent::GIFT_PLACE.y + 0.5f)
        << "the oven stands on the box";
    for (int coin = 0; coin < RepaymentEvent::COIN_COUNT; ++coin)
    {
        const std::string path = "Coin" + std::to_string(coin);
        EXPECT_TRUE(shown(path.c_str()));
        EXPECT_NEAR(local(path.c_str()).y, RepaymentEvent::GIFT_PLACE.y, 0.05f)
            << path << " lies on the counter";
    }

    gift->NextStep();
    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[2]) + 2);
    const std::vector<float> last = Pose();
    EXPECT_FALSE(shown(RepaymentEvent::GIFT));
    EXPECT_TRUE(shown(RepaymentEvent::SHELF));
    EXPECT_TRUE(shown(RepaymentEvent::OVEN));
    EXPECT_FALSE(shown("Sparkle0"));
    const Vector3 oven = local(RepaymentEvent::OVEN);
    EXPECT_NEAR(oven.y, RepaymentEvent::SHELF_PLACE.y, 0.001f) << "on the shelf";
    EXPECT_LT(std::abs(oven.x - RepaymentEvent::SHELF_PLACE.x), 0.5f) << "on the shelf";
    EXPECT_NEAR(Part(RepaymentEvent::OVEN).LossyScale().x, RepaymentEvent::TROPHY_OVEN_SCALE, 0.001f);

    // Long after, nothing has moved and nothing more is reported.
    world.RunFrames(600);
    EXPECT_EQ(Pose(), last);
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
}

// The trophy stays for the rest of the scene, so neither its place nor the way there may cut into
// the counter, and the delivery plate, which slides over the counter and is lifted away, must never
// meet it.
TEST_F(GiftFixture, TheTrophyKeepsClearOfTheCounterAndTheDeliveryPlate)
{
    // The order unit stands at the world origin in the shop.
    orderUnit.GetTransform().SetPosition(Vector3::Zero());
    orderUnit.GetTransform().SetEulerAngles(Vector3::Zero());
    const Vector3 counter = content::ShopInterior::COUNTER_POSITION;
    const Vector3 size = content::ShopInterior::COUNTER_SIZE;
    const float top = size.y + 0.16f;
    // A hair inside the real faces: resting on a face is fine, going through it is not.
    const float in = 0.01f;
    const engine::Bounds counterBody =
        engine::Bounds::FromMinMax({-size.x * 0.5f, 0.0f, counter.z - size.z * 0.5f - 0.06f + in},
                                   {size.x * 0.5f, size.y, counter.z + size.z * 0.5f});
    const engine::Bounds counterTop = engine::Bounds::FromMinMax(
        {-size.x * 0.5f - 0.2f, size.y + in, counter.z - size.z * 0.5f - 0.15f + in},
        {size.x * 0.5f + 0.2f, top - in, counter.z + size.z * 0.5f + 0.15f});
    // The plate (2.1 x 0.98) from where it appears to where it is lifted away.
    const Vector3 plateStart = content::StationModels::PLATE_START;
    const Vector3 plateEnd = content::StationModels::PLATE_END;
    const engine::Bounds plateSweep =
        engine::Bounds::FromMinMax({-1.05f, plateStart.y, plateStart.z - 0.49f},
                                   {1.05f, plateEnd.y + 0.7f + 0.6f, plateEnd.z + 0.5f + 0.49f});

    auto visibleBounds = [this]
    {
        std::vector<engine::MeshRenderer*> renderers;
        object->GetComponentsInChildren<engine::MeshRenderer>(renderers);
        std::vector<std::pair<std::string, engine::Bounds>> shown;
        for (engine::MeshRenderer* renderer : renderers)
        {
            if (renderer->GetTransform().LossyScale().x > 0.001f)
            {
                shown.emplace_back(renderer->GetTransform().Parent()->GetSceneObject().Name(),
                                   renderer->Bounds());
            }
        }
        return shown;
    };

    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[0]) + 2);
    gift->NextStep();
    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[1]) + 2);
    gift->NextStep();
    for (int frame = 0; frame < Frames(RepaymentEvent::STAGE_LENGTHS[2]) + 2; ++frame)
    {
        world.RunFrames(1);
        for (const auto& [part, bounds] : visibleBounds())
        {
            SCOPED_TRACE(part + " at frame " + std::to_string(frame));
            EXPECT_FALSE(bounds.Intersects(counterBody));
            EXPECT_FALSE(bounds.Intersects(counterTop));
        }
    }
    const auto trophy = visibleBounds();
    EXPECT_FALSE(trophy.empty());
    for (const auto& [part, bounds] : trophy)
    {
        SCOPED_TRACE(part);
        EXPECT_FALSE(bounds.Intersects(plateSweep));
        EXPECT_LT(bounds.Max().z, counter.z - size.z * 0.5f) << "in front of the counter";
    }
}

TEST_F(GiftFixture, TheTemplateItselfNeverPlays)
{
    // A few frames in, the clone's gift is still falling; the template's stands where it was built.
    world.RunFrames(10);
    EXPECT_GT(Part(RepaymentEvent::GIFT).LocalPosition().y, RepaymentEvent::GIFT_PLACE.y + 1.0f);
    EXPECT_EQ(base.GetTransform().Find(RepaymentEvent::GIFT)->LocalPosition(), RepaymentEvent::GIFT_PLACE);
    world.RunFrames(Frames(RepaymentEvent::STAGE_LENGTHS[0]));
    EXPECT_EQ(reported, std::vector<int>{0}) << "only the clone reported";
}

}  // namespace
