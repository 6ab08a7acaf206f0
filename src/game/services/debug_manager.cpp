// DebugManager: removes itself and its substitute video windows.
#include "game/services/debug_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game
{

void DebugManager::LoggerUnEnable()
{
    engine::Log::SetDebugEnabled(false);
}

void DebugManager::Awake()
{
    SingleInstance::Awake();
    GetSceneObject().Destroy();
}

void DebugManager::Start()
{
    DestroyWindows();
}

void DebugManager::OnDestroy()
{
    // When the removal came before the first frame, the windows still have to go.
    DestroyWindows();
    SingleInstance::OnDestroy();
}

void DebugManager::DestroyWindows()
{
    for (engine::Ref<engine::SceneObject>* window : {&m_DebugVideoWindow, &m_DebugRewardVideoWindow})
    {
        if (engine::SceneObject* object = window->Get())
        {
            object->Destroy();
        }
        window->Reset();
    }
}

}  // namespace game
