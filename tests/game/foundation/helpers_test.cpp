// The extension helpers: rounding in 32-bit floats, camera sizes, number texts, splitting, cloning.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log_sinks.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/fruit_type.h"
#include "game/foundation/process_extension.h"
#include "game/foundation/scene_object_extension.h"
#include "game/foundation/vector2_extension.h"
#include "game/foundation/vector3_extension.h"
#include "game/foundation/vector3_int_extension.h"

namespace
{

using game::ProcessExtension;

// Rounding goes towards minus infinity, not towards zero: -0.0001 at 3 digits becomes -0.1, then
// -1, then -0.001, and -1.5 at 0 digits gives -2.
TEST(ProcessExtension, FloatRoundDownWorksInThirtyTwoBitFloats)
{
    struct Case
    {
        float value;
        int digits;
        float expected;
    };
    // 0.7, 1.3 and 0.9 lie just below their decimal in binary: 0.7f x 1000 rounds to 700 in a float,
    // but is 699.99998 in double, which would round down to 0.699.
    const Case cases[] = {
        {1.2349f, 3, 1.234f}, {-0.0001f, 3, -0.001f}, {1.2009f, 3, 1.2f}, {1.7777778f, 2, 1.77f},
        {0.8f, 3, 0.8f},      {2.0f, 3, 2.0f},        {1.0f, 0, 1.0f},    {-1.5f, 0, -2.0f},
        {0.7f, 3, 0.7f},      {1.3f, 3, 1.3f},        {0.9f, 2, 0.9f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        // The comparison is exact, so the result must be the very float that the decimal literal
        // gives; being one step off in the last bit fails.
        EXPECT_EQ(ProcessExtension::FloatRoundDown(c.value, c.digits), c.expected);
    }
}

TEST(ProcessExtension, CameraSizesFollowTheScreenShape)
{
    struct Case
    {
        int width, height;
        float orthographic, orthographicUI, fieldOfView;
    };
    // The sizes follow height over width, cut to two decimals: 1920 / 1080 = 1.777... counts as
    // 1.77, which gives 1.77 x 20.5 = 36.285. At 1080 x 1440 the product would be 1.33 x 20.5 =
    // 27.265, so the lower limit of 34 applies. 720 x 1280 has the shape of 1080 x 1920 and must
    // give the same sizes.
    const Case cases[] = {
        {1080, 1920, 1.77f * 20.5f, 6.67f, 56.0f},  // 1.77 x 3.75 = 6.6375 is raised to 6.67
        {1080, 2160, 41.0f, 7.5f, 62.0f},
        {1080, 1440, 34.0f, 6.67f, 56.0f},
        {1920, 1080, 34.0f, 6.67f, 56.0f},
        {720, 1280, 1.77f * 20.5f, 6.67f, 56.0f},
        {1000, 2200, 2.2f * 20.5f, 2.2f * 3.75f, 112.0f - 45.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen screen;
        screen.SetSize(c.width, c.height);
        // The two orthographic sizes are products of fractions, so a few units in the last place
        // are allowed; the field of view comes out as a whole number and is compared exactly.
        EXPECT_FLOAT_EQ(ProcessExtension::GetCameraOrthographicSize(screen), c.orthographic);
        EXPECT_FLOAT_EQ(ProcessExtension::GetCameraOrthographicUISize(screen), c.orthographicUI);
        EXPECT_EQ(ProcessExtension::GetCameraFieldOfView(screen), c.fieldOfView);
    }
}

TEST(ProcessExtension, UnitValueTextsUseOneDecimalFromAThousand)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // The unit is chosen before the number is rounded to one decimal. 999999 is below a million,
    // so it is divided by 1000 to 999.999 and prints as 1000.0K, not 1.0M.
    const Case cases[] = {
        {0, "0"},          {999, "999"},        {-5, "-5"},       {1000, "1.0K"}, {12345, "12.3K"},
        {1500000, "1.5M"}, {999999, "1000.0K"}, {2e9, "2.0G"},    {3e15, "3.0P"}, {4e18, "4.0Z"},
        {5e21, "5.0Y"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProcessExtension::GetUnitValueStr(c.value), c.text);
        // The int overload gets only the smaller values, since converting a double outside int's
        // range, such as 3e15, is undefined.
        if (c.value < 2e9)
        {
            EXPECT_EQ(ProcessExtension::GetUnitValueStr(static_cast<int>(c.value)), c.text);
        }
    }
}

TEST(ProcessExtension, SplitCSVKeepsEmptyLinesAndFields)
{
    using Rows = std::vector<std::vector<std::string>>;
    // The flag drops the first row, here "a,b". The line break at the end of the text still opens
    // one more line, which comes back as a row with a single empty field, so callers must expect
    // it.
    EXPECT_EQ(ProcessExtension::SplitCSV("a,b\n1,2\n", "\n", true), (Rows{{"1", "2"}, {""}}));
    // The two characters of the separator count as one break; splitting at either of them would
    // add further empty rows.
    EXPECT_EQ(ProcessExtension::SplitCSV("a,,b\r\n\r\nc", "\r\n", false), (Rows{{"a", "", "b"}, {""}, {"c"}}));
    EXPECT_EQ(ProcessExtension::SplitCSV("", "\n", false), (Rows{{""}}));
    // With the header dropped nothing remains, so the result has no rows at all rather than one
    // empty row.
    EXPECT_EQ(ProcessExtension::SplitCSV("only", "\n", true), Rows{});
}

TEST(ProcessExtension, EnumConversionAndAlpha)
{
    EXPECT_EQ(ProcessExtension::ToInt(game::FRUIT_TYPE::LEMON), 3);
    EXPECT_EQ(ProcessExtension::ToEnum<game::FRUIT_TYPE>(5), game::FRUIT_TYPE::STRAWBERRY);
    const engine::Color faded = ProcessExtension::SetA(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f);
    EXPECT_EQ(faded, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(VectorExtensions, ReturnEditedCopies)
{
    const engine::Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(game::Vector3Extension::SetY(v, 9.0f), engine::Vector3(1.0f, 9.0f, 3.0f));
    EXPECT_EQ(game::Vector3Extension::AddZ(v, 1.0f), engine::Vector3(1.0f, 2.0f, 4.0f));
    EXPECT_EQ(game::Vector3Extension::Multiplication(v, 2.0f, 0.0f, -1.0f), engine::Vector3(2.0f, 0.0f, -3.0f));
    // Checked after all three calls: the helpers return a changed copy, and a caller that ignores
    // the result changes nothing.
    EXPECT_EQ(v, engine::Vector3(1.0f, 2.0f, 3.0f));
    // ToXZ lays the 2D vector on the ground plane: its y becomes z, and the extra argument becomes
    // the height.
    EXPECT_EQ(game::Vector2Extension::ToXZ(engine::Vector2(4.0f, 5.0f), 1.0f), engine::Vector3(4.0f, 1.0f, 5.0f));
    EXPECT_EQ(game::Vector2Extension::ToXY(engine::Vector2(4.0f, 5.0f), 1.0f), engine::Vector3(4.0f, 5.0f, 1.0f));
    EXPECT_EQ(game::Vector3IntExtension::Add(engine::Vector3Int(1, 1, 1), 1, 2, 3), engine::Vector3Int(2, 3, 4));
}

class Piece : public engine::Behaviour
{
public:
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// The members are initialised in the order they are declared, and each later one uses an earlier
// one: the prefab is registered with the world, the template is instantiated from the prefab, and
// the holder is made in the same scene. Keep that order when adding members.
struct CloneFixture : ::testing::Test
{
    engine::World world;
    std::shared_ptr<const engine::Prefab> prefab =
        world.RegisterPrefab("Fruit", [](engine::Scene& _scene) -> engine::SceneObject& {
            engine::SceneObject& root = _scene.CreateObject("Fruit");
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<Piece>();
            return root;
        });
    engine::SceneObject& templateObject = world.ActiveScene().Instantiate(prefab);
    engine::SceneObject& holder = world.ActiveScene().CreateObject("Holder");

    void SetUp() override
    {
        // An inactive template lets the tests tell whether cloning activates the copy or merely
        // takes over the template's state.
        templateObject.SetActive(false);
        // The holder is moved, turned and scaled away from the defaults, so that mixing up local
        // and world values shows in the results.
        holder.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        holder.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        holder.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    }
};

TEST_F(CloneFixture, CloneObjectNamesActivatesParentsAndPlacesTheCopy)
{
    Piece* piece = game::SceneObjectExtension::CloneObject<Piece>(templateObject, &holder.GetTransform(), "Cherry",
                                                                   {1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    ASSERT_NE(piece, nullptr);
    engine::SceneObject& copy = piece->GetSceneObject();
    EXPECT_NE(&copy, &templateObject);
    EXPECT_EQ(copy.Name(), "Cherry");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy.GetTransform().LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    // Attaching keeps the copy's world orientation: it does not turn with the holder.
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 0.0f, 1e-3f);
    // The holder is turned by 90 degrees about y, so a copy that keeps world angle 0 needs a local
    // angle of -90, which reads as 270.
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().y, 270.0f, 1e-3f);
    // Awake must run once on the copy, even though it was cloned from an inactive object and then
    // made active.
    EXPECT_EQ(piece->awakeCount, 1);
    EXPECT_FALSE(templateObject.ActiveSelf()) << "the template is untouched";
}

TEST_F(CloneFixture, ShortFormsDefaultTheNameAndThePlacement)
{
    engine::SceneObject* copy =
        game::SceneObjectExtension::CloneObject<engine::SceneObject>(templateObject, &holder.GetTransform(), "");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Fruit");
    // With no placement given, the copy sits at the holder's origin with local scale one. These
    // are local values: the holder's height of 10 and scale of 2 do not appear in them.
    EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(copy->GetTransform().LocalScale(), engine::Vector3::One());
}

TEST_F(CloneFixture, CloneUISetsTheAnchoredPosition)
{
    engine::RectTransform* rect = game::SceneObjectExtension::CloneUI<engine::RectTransform>(
        templateObject, &holder.GetTransform(), "Chat", {30.0f, -40.0f, 0.0f}, engine::Vector3::One());
    ASSERT_NE(rect, nullptr);
    // For UI the given position lands in the anchored position, which is measured from the
    // element's anchors, so it is read from the RectTransform.
    EXPECT_EQ(rect->AnchoredPosition3D(), engine::Vector3(30.0f, -40.0f, 0.0f));
}

TEST_F(CloneFixture, MissingComponentOrTemplateGivesNothing)
{
    struct Absent : engine::Behaviour
    {
    };
    // The template carries no Absent component, so there is nothing of the requested type to
    // return; callers have to check for null.
    EXPECT_EQ(game::SceneObjectExtension::CloneObject<Absent>(templateObject, nullptr, "x"), nullptr);
    // The capture must exist before the failing call, or the message it logs would be missed.
    engine::ScopedLogCapture capture;
    // The holder was made with CreateObject, not instantiated from a prefab like the template, and
    // cloning it gives null and a logged message instead of a copy.
    EXPECT_EQ(game::SceneObjectExtension::CloneObject<engine::SceneObject>(holder, nullptr, "x"), nullptr);
    EXPECT_TRUE(capture->ContainsPrefix("Cannot clone Holder"));
}

}  // namespace
