// AnimationDriver: joining and leaving the animation system.
#include "engine/anim/animation_driver.h"

#include "engine/anim/animation_system.h"
#include "engine/core/world.h"

namespace engine
{

void AnimationDriver::OnAttached()
{
    AnimationSystem::For(GetWorld()).Register(*this);
}

void AnimationDriver::OnDetached()
{
    if (auto* system = GetWorld().GetSystem<AnimationSystem>())
    {
        system->Unregister(*this);
    }
}

}  // namespace engine
