// RenderScene: the per-world registry of cameras, mesh renderers and lights the renderer walks each
// frame, plus the scene-wide lighting settings. Components register themselves when attached and
// leave when destroyed; drawing itself belongs to the renderer, not here.
#pragma once

#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/color.h"

namespace engine
{

class Camera;
class Light;
class MeshRenderer;
class World;

class RenderScene : public WorldSystem
{
public:
    // The world's registry, added the first time it is asked for.
    static RenderScene& For(World& _world);

    // Every list holds disabled and inactive components too; the renderer checks IsActiveAndEnabled().
    // Creation order.
    const std::vector<Camera*>& AllCameras() const { return m_Cameras; }
    // Draw order: by depth, low first; equal depths keep creation order. The list is rebuilt on every
    // call (without allocating once warm), so depth changes show at once; do not hold it across calls.
    const std::vector<Camera*>& Cameras() const;
    const std::vector<MeshRenderer*>& Renderers() const { return m_Renderers; }
    const std::vector<Light*>& Lights() const { return m_Lights; }
    // The first enabled light on an active object, or nullptr.
    Light* MainLight() const;

    // The flat fill added to every lit surface, so faces turned from the key light are not black.
    const Color& AmbientColor() const { return m_AmbientColor; }
    void SetAmbientColor(const Color& _color) { m_AmbientColor = _color; }

private:
    friend class Camera;
    friend class Light;
    friend class MeshRenderer;

    void Add(Camera& _camera) { m_Cameras.push_back(&_camera); }
    void Add(MeshRenderer& _renderer) { m_Renderers.push_back(&_renderer); }
    void Add(Light& _light) { m_Lights.push_back(&_light); }
    void Remove(Camera& _camera);
    void Remove(MeshRenderer& _renderer);
    void Remove(Light& _light);

    std::vector<Camera*> m_Cameras;
    mutable std::vector<Camera*> m_SortedCameras;
    std::vector<MeshRenderer*> m_Renderers;
    std::vector<Light*> m_Lights;
    Color m_AmbientColor{0.4f, 0.4f, 0.4f, 1.0f};
};

}  // namespace engine
