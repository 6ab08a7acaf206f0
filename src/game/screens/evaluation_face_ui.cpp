/*
 * Pops up a face picture for a step's result. Awake fetches the area rectangle and the holder's
 * animation, and Start switches the holder off until a Show needs it. Show then picks the sprite,
 * activates the holder, moves it and plays its clip.
 */
#include "game/screens/evaluation_face_ui.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game
{

void EvaluationFaceUI::Awake()
{
    SingleInstance::Awake();
    m_RectTransform = GetSceneObject().GetComponent<engine::RectTransform>();
    if (m_FaceMoveRt)
    {
        m_FaceMoveAnima = m_FaceMoveRt->GetSceneObject().GetComponent<engine::LegacyAnimation>();
    }
}

void EvaluationFaceUI::SetFaceMoveRt(engine::Ref<engine::RectTransform> _holder)
{
    m_FaceMoveRt = std::move(_holder);
    // Wired after creation as well as before, so the animation always comes with the holder.
    m_FaceMoveAnima =
        m_FaceMoveRt ? m_FaceMoveRt->GetSceneObject().GetComponent<engine::LegacyAnimation>() : nullptr;
}

void EvaluationFaceUI::Start()
{
    if (m_FaceMoveRt)
    {
        m_FaceMoveRt->GetSceneObject().SetActive(false);
    }
}

void EvaluationFaceUI::Show(int _rank)
{
    // A rank outside the list keeps the previous picture, yet the face still pops up.
    if (_rank >= 0 && static_cast<std::size_t>(_rank) < m_FaceSpriteList.size())
    {
        for (const engine::Ref<engine::Image>& image : m_FaceImageList)
        {
            if (image)
            {
                image->SetSprite(m_FaceSpriteList[static_cast<std::size_t>(_rank)]);
            }
        }
    }
    if (!m_FaceMoveRt)
    {
        return;
    }
    m_FaceMoveRt->GetSceneObject().SetActive(true);
    // Without an own rectangle the area is empty and the face lands at (0, 0).
    const engine::Vector2 size = m_RectTransform ? m_RectTransform->SizeDelta() : engine::Vector2(0.0f, 0.0f);
    engine::Random& random = GetWorld().GetRandom();
    const float x = random.Range(0.0f, size.x);
    const float y = random.Range(0.0f, size.y);
    // Shifts the random point from 0..size to a range centred on zero: with a width of 200, x =
    // 150 becomes 50.
    m_FaceMoveRt->SetAnchoredPosition(engine::Vector2(x - 0.5f * size.x, y - 0.5f * size.y));
    if (m_FaceMoveAnima)
    {
        m_FaceMoveAnima->PlayClip(FACE_MOVE_CLIP);
    }
}

}  // namespace game
