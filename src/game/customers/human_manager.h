// HumanManager: keeps the customer at (or walking to) the counter, creates the next one from the
// customer table when the served one turns away, and tells the stage when the next one can order.
// The customers are created under the manager's own object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/customers/human.h"

namespace engine
{
class AnimatorController;
}  // namespace engine

namespace game
{

class HumanManager : public engine::SingleInstance<HumanManager>
{
public:
    static constexpr float EXIT_WAIT_SECONDS = 0.5f;
    static constexpr int RANK_COUNT = 4;

    using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

    // Authoring: the customers' normal animations and one reaction per total rank 0..3.
    void SetDefaultAnimatorController(ControllerPtr _controller)
    {
        m_DefaultAnimatorController = std::move(_controller);
    }
    void SetResultAnimatorControllerList(std::vector<ControllerPtr> _controllers)
    {
        m_ResultAnimatorControllerList = std::move(_controllers);
    }
    const ControllerPtr& DefaultAnimatorController() const { return m_DefaultAnimatorController; }
    const std::vector<ControllerPtr>& ResultAnimatorControllerList() const
    {
        return m_ResultAnimatorControllerList;
    }

    // Empty until the first customer is placed, and whenever no customer could be made.
    Human* CurrentOrderHuman() const { return m_CurrentOrderHuman.Get(); }

    // The first customer of the scene, placed at the counter at once (replacing any current one).
    void SetCurrentOrderHuman();
    // The next customer, from the start position walking in.
    void ChangeCurrentHuman();
    // The current customer stands at the counter, facing it.
    bool IsCurrentHumanOrder() const;
    // The current customer leaves: at once when _isQuick, otherwise after EXIT_WAIT_SECONDS.
    void CurrentHumanExit(bool _isQuick);
    void StartHumanResultAnima(int _rank);
    engine::Routine ExitWait();

private:
    // Only a customer standing at the counter can be sent off; one still walking in or already
    // leaving is left alone (with an error line), so a stray request cannot turn it mid-walk.
    static bool IsAtCounter(const Human& _human);

    engine::Ref<Human> m_CurrentOrderHuman;
    ControllerPtr m_DefaultAnimatorController;
    std::vector<ControllerPtr> m_ResultAnimatorControllerList;
};

}  // namespace game
