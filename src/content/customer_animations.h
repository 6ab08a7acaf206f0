// CustomerAnimations: the animation controllers every customer model plays: the default one (idle, and
// the walk cycle while the "walk" parameter is true) and one reaction per total rank, from rank 0
// (disappointed) to rank 3 (delighted). Clips move the parts of the customer rig named here.
#pragma once

#include <array>
#include <memory>

namespace engine
{
class AnimatorController;
}  // namespace engine

namespace content
{

class CustomerAnimations
{
public:
    using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

    // Rig paths from the customer's root, where the animator sits. The size of a customer is on BODY,
    // which no clip touches, so every clip works on every size.
    static constexpr const char* BODY = "Body";
    static constexpr const char* RIG = "Body/Rig";
    static constexpr const char* HEAD = "Body/Rig/Head";
    static constexpr const char* ARM_L = "Body/Rig/ArmL";
    static constexpr const char* ARM_R = "Body/Rig/ArmR";
    static constexpr const char* LEG_L = "Body/Rig/LegL";
    static constexpr const char* LEG_R = "Body/Rig/LegR";

    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* WALK_STATE = "Walk";
    static constexpr const char* REACTION_STATE = "React";
    static constexpr int RANK_COUNT = 4;

    static ControllerPtr MakeDefaultController();
    // _rank 0..3; anything else gives the rank-0 reaction.
    static ControllerPtr MakeReactionController(int _rank);
    static std::array<ControllerPtr, RANK_COUNT> MakeReactionControllers();
};

}  // namespace content
