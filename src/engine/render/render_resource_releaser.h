// RenderResourceReleaser: carries World::ReleaseUnusedResources() over to the renderers drawing that
// world. The world may call it at any point of its frame, when the GL context need not be current, so it
// only raises each renderer's request; the renderer drops its unused GPU copies at its next frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/world_system.h"

namespace engine
{

class World;

class RenderResourceReleaser : public WorldSystem
{
public:
    struct Request
    {
        bool pending = false;
    };

    static RenderResourceReleaser& For(World& _world);

    // Adds a renderer's request (once; calling again is free). Requests whose renderer is gone are pruned.
    void Watch(const std::shared_ptr<Request>& _request);
    void ReleaseUnusedResources() override;

private:
    std::vector<std::weak_ptr<Request>> m_Requests;
};

}  // namespace engine
