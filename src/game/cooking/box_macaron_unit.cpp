// BoxMacaronUnit: the made macarons laid out in the box, the boxing animation, and the hand-over.
#include "game/cooking/box_macaron_unit.h"

#include <string>

#include "engine/anim/animator.h"
#include "game/cooking/macaron.h"
#include "game/flow/stage_manager.h"

namespace game
{

void BoxMacaronUnit::Awake()
{
    SingleInstance::Awake();
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
    RegisterOperation(std::string(END_START_ANIMA_OPERATION), [this] { EndStartAnima(); });
}

void BoxMacaronUnit::Init()
{
    SetTrayAndBoxActive(false);
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(IS_IN_BOX_BOOL, false);
    }
}

void BoxMacaronUnit::BeforeStartInit()
{
    if (StageManager::Instance != nullptr)
    {
        // Bottom shell i at i, its top shell at N + i, as the result display lays them out.
        const std::vector<float>& doughSizes = *StageManager::Instance->MakeDoughSizeList();
        const std::vector<float>& fillingSizes = *StageManager::Instance->MakeFillingSizeList();
        const std::size_t count = m_MacaronList.size();
        for (std::size_t i = 0; i < count && count + i < doughSizes.size() && i < fillingSizes.size(); ++i)
        {
            if (Macaron* macaron = m_MacaronList[i].Get())
            {
                macaron->InitResult(doughSizes[count + i], fillingSizes[i], doughSizes[i]);
            }
        }
    }
    SetTrayAndBoxActive(true);
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(CREATED_TRIGGER);
    }
}

void BoxMacaronUnit::ChangeStart()
{
    m_IsWaitingEndStartAnima = true;
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(IS_IN_BOX_BOOL, true);
    }
}

void BoxMacaronUnit::EndStartAnima()
{
    // Not guarded by the unit state, like the oven's hand-over: each start arms it anew.
    if (!m_IsWaitingEndStartAnima)
    {
        return;
    }
    m_IsWaitingEndStartAnima = false;
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextResult();
    }
    ChangeEnd();
}

void BoxMacaronUnit::SetTrayAndBoxActive(bool _active)
{
    if (engine::SceneObject* tray = m_Tray.Get())
    {
        tray->SetActive(_active);
    }
    if (engine::SceneObject* box = m_Box.Get())
    {
        box->SetActive(_active);
    }
}

}  // namespace game
