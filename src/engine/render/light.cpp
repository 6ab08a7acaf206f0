// Light registration with the render registry.
#include "engine/render/light.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace engine
{

// Keeps a light listed in its world's RenderScene while attached; detaching does nothing when the
// world has no RenderScene, and direction is read from the transform on demand.
Vector3 Light::Direction() const
{
    return GetTransform().Forward();
}

void Light::OnAttached()
{
    RenderScene::For(GetWorld()).Add(*this);
}

void Light::OnDetached()
{
    if (auto* registry = GetWorld().GetSystem<RenderScene>())
    {
        registry->Remove(*this);
    }
}

}  // namespace engine
