// OvenInUnit: the tray shown with the piped discs, the baking animation, and the hand-over.
#include "game/cooking/oven_in_unit.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/cooking/dough.h"
#include "game/flow/stage_manager.h"

namespace game
{

void OvenInUnit::Awake()
{
    SingleInstance::Awake();
    m_Animator = GetSceneObject().GetComponent<engine::Animator>();
    RegisterOperation(std::string(END_START_ANIMA_OPERATION), [this] { EndStartAnima(); });
}

void OvenInUnit::BeforeStartInit()
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(SHOW_TRAY_TRIGGER);
        animator->SetBool(IS_IN_TRAY_BOOL, false);
    }
    if (StageManager::Instance == nullptr)
    {
        return;
    }
    // The discs show the sizes the player piped.
    const std::vector<float>& sizes = *StageManager::Instance->MakeDoughSizeList();
    for (std::size_t i = 0; i < m_DoughList.size() && i < sizes.size(); ++i)
    {
        if (Dough* dough = m_DoughList[i].Get())
        {
            dough->SetDoughSize(sizes[i]);
        }
    }
}

void OvenInUnit::ChangeStart()
{
    m_IsWaitingEndStartAnima = true;
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(IS_IN_TRAY_BOOL, true);
    }
}

void OvenInUnit::ChangeEndEffect()
{
    if (StageManager::Instance != nullptr)
    {
        StageManager::Instance->NextChooseMaterial();
    }
    ChangeEnd();
}

void OvenInUnit::EndStartAnima()
{
    // Not guarded by the unit state: the oven rightly runs again from END after a back offer of the
    // fruit station, and each start arms the hand-over anew.
    if (!m_IsWaitingEndStartAnima)
    {
        return;
    }
    m_IsWaitingEndStartAnima = false;
    ChangeEndEffect();
}

}  // namespace game
