// OrderUnit: the station of the order counter. At the start of a play it shows the order screen (or
// lets a repayment partner tell its story); at the end it lays out the made macarons and plays the
// delivery, during which the result is shown, the recipe table moves on and the customer reacts.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "game/cooking/base_unit.h"

namespace engine
{
class Animator;
}  // namespace engine

namespace game
{

class Macaron;

class OrderUnit : public engine::SingleInstance<OrderUnit, BaseUnit>
{
public:
    static constexpr const char* BOOL_PARAM_IS_DELIVERY = "IsDelivery";

    // Authoring: the macaron places on the counter, in macaron order.
    void SetMacaronList(std::vector<engine::Ref<Macaron>> _list) { m_MacaronList = std::move(_list); }
    const std::vector<engine::Ref<Macaron>>& MacaronList() const { return m_MacaronList; }

    void Awake() override;

    void Init() override;
    void ChangeStart() override;

    // Called by the delivery animation: the first shows the result, the second sends the customer off.
    // Each runs once per delivery; a clip that fires again is ignored until the next RESULT start.
    void ShowResult();
    void HumanExit();

private:
    void StartTakeOrder();
    void StartResult();

    engine::Ref<engine::Animator> m_Animator;
    std::vector<engine::Ref<Macaron>> m_MacaronList;
    bool m_IsShowResultArmed = false;
    bool m_IsHumanExitArmed = false;
};

}  // namespace game
