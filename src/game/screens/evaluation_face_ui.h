// EvaluationFaceUI: the face that pops up at a random place over the screen at the end of each judged
// cooking step, showing how well that step went (0..3 stars).
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/legacy_animation.h"
#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace game
{

class EvaluationFaceUI : public engine::SingleInstance<EvaluationFaceUI>
{
public:
    static constexpr const char* FACE_MOVE_CLIP = "FaceMove";

    // Authoring: the face holder (a child rectangle that is moved and animated; its legacy animation is
    // taken with it), every image that shows the face, and the pictures for star results 0..3.
    void SetFaceMoveRt(engine::Ref<engine::RectTransform> _holder);
    void SetFaceImageList(std::vector<engine::Ref<engine::Image>> _images)
    {
        m_FaceImageList = std::move(_images);
    }
    void SetFaceSpriteList(std::vector<std::shared_ptr<const engine::Sprite>> _sprites)
    {
        m_FaceSpriteList = std::move(_sprites);
    }

    engine::RectTransform* FaceMoveRt() const { return m_FaceMoveRt.Get(); }
    engine::LegacyAnimation* FaceMoveAnima() const { return m_FaceMoveAnima.Get(); }
    // The area inside which the face is placed: this behaviour's own rectangle.
    engine::RectTransform* GetRectTransform() const { return m_RectTransform.Get(); }

    // Shows the face for a step's star result at a random point inside the own rectangle.
    void Show(int _rank);

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::RectTransform> m_FaceMoveRt;
    engine::Ref<engine::LegacyAnimation> m_FaceMoveAnima;
    std::vector<engine::Ref<engine::Image>> m_FaceImageList;
    std::vector<std::shared_ptr<const engine::Sprite>> m_FaceSpriteList;
    engine::Ref<engine::RectTransform> m_RectTransform;
};

}  // namespace game
