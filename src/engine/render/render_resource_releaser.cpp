// RenderResourceReleaser: raising the requests.
#include "engine/render/render_resource_releaser.h"

#include "engine/core/world.h"

namespace engine
{

RenderResourceReleaser& RenderResourceReleaser::For(World& _world)
{
    if (auto* existing = _world.GetSystem<RenderResourceReleaser>())
    {
        return *existing;
    }
    return _world.AddSystem<RenderResourceReleaser>();
}

void RenderResourceReleaser::Watch(const std::shared_ptr<Request>& _request)
{
    for (const std::weak_ptr<Request>& watched : m_Requests)
    {
        // Neither ordering before the other means both share one owner. Unlike comparing locked
        // pointers, this also works for expired entries.
        if (!watched.owner_before(_request) && !_request.owner_before(watched))
        {
            return;
        }
    }
    // Pruning before each addition keeps dead entries from piling up even if
    // ReleaseUnusedResources never runs.
    std::erase_if(m_Requests, [](const std::weak_ptr<Request>& _watched) { return _watched.expired(); });
    m_Requests.push_back(_request);
}

void RenderResourceReleaser::ReleaseUnusedResources()
{
    std::erase_if(m_Requests, [](const std::weak_ptr<Request>& _watched) { return _watched.expired(); });
    for (const std::weak_ptr<Request>& watched : m_Requests)
    {
        if (const std::shared_ptr<Request> request = watched.lock())
        {
            // Only raises the flag; nothing here lowers it, so several calls before it is read
            // count as one.
            request->pending = true;
        }
    }
}

}  // namespace engine
