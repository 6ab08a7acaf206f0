// AnimationDriver: base of the behaviours the animation system advances once per frame (Animator,
// LegacyAnimation). It registers itself with the world's AnimationSystem while it exists.
#pragma once

#include <cstddef>

#include "engine/core/behaviour.h"

namespace engine
{

class AnimationDriver : public Behaviour
{
public:
    ~AnimationDriver() override = default;

protected:
    // Called by the system for every active and enabled driver, in creation order, with the frame delta.
    virtual void Advance(float _deltaTime) = 0;

    void OnAttached() override;
    void OnDetached() override;

private:
    friend class AnimationSystem;

    std::size_t m_SystemSlot = 0;
};

}  // namespace engine
