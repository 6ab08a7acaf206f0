// CustomerModels: the six customer templates and the two repayment partners, built from procedural
// meshes: a rig of torso, head, arms and legs (see CustomerAnimations for its part names), a face, shoes
// and a hat, in each look's colours and size. Every template carries a Human and an Animator on its root.
#pragma once

#include <array>
#include <memory>

#include "content/customer_look.h"

namespace engine
{
class AnimatorController;
class Scene;
class SceneObject;
}  // namespace engine

namespace content
{

class CustomerModels
{
public:
    static constexpr int CUSTOMER_COUNT = 6;
    // In the partner order the customer table expects: the debt of 100 first, then the debt of 1000.
    static constexpr int PARTNER_COUNT = 2;

    static const std::array<CustomerLook, CUSTOMER_COUNT>& CustomerLooks();
    static const std::array<CustomerLook, PARTNER_COUNT>& PartnerLooks();

    // Builds the look as a template and returns the template object, placed under _holder (which
    // keeps it inactive, so only its clones ever walk).
    static engine::SceneObject& MakeTemplate(engine::Scene& _scene, engine::SceneObject& _holder,
                                             const CustomerLook& _look,
                                             std::shared_ptr<const engine::AnimatorController> _controller);
    // The model itself, a root object with its Human and Animator.
    static engine::SceneObject& Build(engine::Scene& _scene, const CustomerLook& _look,
                                      std::shared_ptr<const engine::AnimatorController> _controller);
};

}  // namespace content
