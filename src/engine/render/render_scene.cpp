// Registry upkeep and the depth-ordered camera list.
#include "engine/render/render_scene.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine
{

namespace
{

// Matches by address. If the item is not in the list, std::remove returns the end and nothing is
// erased.
template <class T>
void RemoveFrom(std::vector<T*>& _list, T& _item)
{
    // Erase keeps the others in creation order.
    _list.erase(std::remove(_list.begin(), _list.end(), &_item), _list.end());
}

}  // namespace

RenderScene& RenderScene::For(World& _world)
{
    if (auto* existing = _world.GetSystem<RenderScene>())
    {
        return *existing;
    }
    return _world.AddSystem<RenderScene>();
}

const std::vector<Camera*>& RenderScene::Cameras() const
{
    // Starts from creation order on every call, which is what ties fall back to; assign reuses the
    // capacity already there.
    m_SortedCameras.assign(m_Cameras.begin(), m_Cameras.end());
    // Insertion sort: stable, allocation-free (std::stable_sort may allocate), and there are only
    // a handful of cameras.
    for (std::size_t i = 1; i < m_SortedCameras.size(); ++i)
    {
        Camera* moving = m_SortedCameras[i];
        std::size_t j = i;
        // The strict comparison keeps equal depths in place: cameras A, B, C with depths 1, 0, 1
        // come out as B, A, C. Using >= would swap A and C.
        while (j > 0 && m_SortedCameras[j - 1]->Depth() > moving->Depth())
        {
            m_SortedCameras[j] = m_SortedCameras[j - 1];
            --j;
        }
        m_SortedCameras[j] = moving;
    }
    return m_SortedCameras;
}

Light* RenderScene::MainLight() const
{
    // Walks in the order the lights were added, so disabling the current main light hands the role
    // to the next usable one.
    for (Light* light : m_Lights)
    {
        if (light->Enabled() && light->GetSceneObject().ActiveInHierarchy())
        {
            return light;
        }
    }
    return nullptr;
}

void RenderScene::Remove(Camera& _camera)
{
    RemoveFrom(m_Cameras, _camera);
}
void RenderScene::Remove(MeshRenderer& _renderer)
{
    RemoveFrom(m_Renderers, _renderer);
}
void RenderScene::Remove(Light& _light)
{
    RemoveFrom(m_Lights, _light);
}

}  // namespace engine
