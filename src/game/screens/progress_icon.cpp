/*
 * Switches an icon between its two pictures, using the image that Awake fetched from its object.
 */
#include "game/screens/progress_icon.h"

#include "engine/core/scene_object.h"

namespace game
{

void ProgressIcon::Awake()
{
    Image = GetSceneObject().GetComponent<engine::Image>();
    m_RectTransform = GetSceneObject().GetComponent<engine::RectTransform>();
}

void ProgressIcon::Init(bool _flag)
{
    const std::size_t entry = _flag ? 0 : 1;
    // With no image or a missing entry the icon keeps its present picture.
    if (!Image || entry >= m_SpriteList.size())
    {
        return;
    }
    Image->SetSprite(m_SpriteList[entry]);
    Image->SetNativeSize();
}

}  // namespace game
