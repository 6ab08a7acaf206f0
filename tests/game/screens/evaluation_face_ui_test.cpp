// The evaluation face: the picture for a step's stars, placed at a random point of its area with the
// engine's random source, and its "FaceMove" clip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/random.h"
#include "game/screens/evaluation_face_ui.h"
#include "screens_test_world.h"

namespace
{

using screens_test::ScreensWorld;
using screens_test::SpritePtr;

// Builds an area holding one moving object with two images, and hands them to the face component.
// Tests then call Show() with a star count and read back the sprites, the holder's position and
// the clip's state.
struct FaceWorld : ScreensWorld
{
    game::EvaluationFaceUI* face = nullptr;
    engine::SceneObject* holder = nullptr;
    std::vector<engine::Image*> images;
    // Indexed by star count, so the four entries cover 0 to 3 stars.
    std::vector<SpritePtr> faces = {
        screens_test::MakeSprite("Face0", 10, 10), screens_test::MakeSprite("Face1", 10, 10),
        screens_test::MakeSprite("Face2", 10, 10), screens_test::MakeSprite("Face3", 10, 10)};

    FaceWorld(float _width, float _height)
    {
        engine::SceneObject& area = MakeUiObject(canvas, "EvaluationFaceUI", 40.0f, 20.0f, _width, _height);
        holder = &MakeUiObject(area, "FaceMove", 0.0f, 0.0f, 20.0f, 20.0f);
        holder->AddComponent<engine::LegacyAnimation>().AddClip(
            std::make_shared<engine::AnimationClip>(game::EvaluationFaceUI::FACE_MOVE_CLIP, 1.0f));
        std::vector<engine::Ref<engine::Image>> list;
        for (const char* name : {"Face", "Shadow"})
        {
            images.push_back(
                &MakeUiObject(*holder, name, 0.0f, 0.0f, 20.0f, 20.0f).AddComponent<engine::Image>());
            list.emplace_back(images.back());
        }
        face = &area.AddComponent<game::EvaluationFaceUI>();
        face->SetFaceMoveRt(engine::RectTransform::Find(*holder));
        face->SetFaceImageList(list);
        face->SetFaceSpriteList(faces);
        // The references are set before this first frame, so the component has them when it
        // starts; afterwards the holder is expected to be inactive until Show().
        world.Frame();
    }
    engine::Vector2 Position() const { return engine::RectTransform::Find(*holder)->AnchoredPosition(); }
};

TEST(EvaluationFaceUI, ShowsTheStarsFaceAtARandomPointOfItsAreaAndPlaysItsClip)
{
    FaceWorld w(200.0f, 100.0f);
    EXPECT_FALSE(w.holder->ActiveSelf());
    w.world.GetRandom().Seed(11);
    // A second generator with the same seed predicts the positions. Seeding the world's source
    // after the set-up frame keeps earlier draws from shifting the sequence.
    engine::Random expected(11);
    std::vector<engine::Vector2> places;
    // The order is not ascending, so a face picked by call count instead of by stars would fail.
    for (int stars : {2, 0, 3, 1})
    {
        SCOPED_TRACE(stars);
        w.face->Show(stars);
        EXPECT_TRUE(w.holder->ActiveSelf());
        for (const engine::Image* image : w.images)
        {
            EXPECT_EQ(image->GetSprite(), w.faces[static_cast<std::size_t>(stars)]);
        }
        // Each Show() must draw exactly twice, x before y; an extra or swapped draw would put this
        // and later positions out of step.
        const float x = expected.Range(0.0f, 200.0f);
        const float y = expected.Range(0.0f, 100.0f);
        // Subtracting half the area's size centres the range: draws of 150 and 20 would give (50,
        // -30).
        EXPECT_EQ(w.Position(), engine::Vector2(x - 100.0f, y - 50.0f));
        EXPECT_LE(std::abs(w.Position().x), 100.0f);
        EXPECT_LE(std::abs(w.Position().y), 50.0f);
        places.push_back(w.Position());
        // Fatal, since the next lines dereference the pointer.
        ASSERT_NE(w.face->FaceMoveAnima(), nullptr);
        EXPECT_TRUE(w.face->FaceMoveAnima()->IsPlaying());
        EXPECT_EQ(w.face->FaceMoveAnima()->CurrentClip()->Name(), game::EvaluationFaceUI::FACE_MOVE_CLIP);
        // Long enough for the clip of length 1 to end, so the next round shows that Show() starts
        // it again.
        w.world.RunFrames(70);
        EXPECT_FALSE(w.face->FaceMoveAnima()->IsPlaying());
    }
    EXPECT_NE(places[0], places[1]);
    EXPECT_NE(places[1], places[2]);
}

TEST(EvaluationFaceUI, AnEmptyAreaPutsTheFaceAtItsCentre)
{
    FaceWorld w(0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
    {
        w.face->Show(3);
        // With zero width and height both draws span 0 to 0 and half the size is 0, so repeated
        // calls cannot move the face.
        EXPECT_EQ(w.Position(), engine::Vector2(0.0f, 0.0f));
    }
}

}  // namespace
