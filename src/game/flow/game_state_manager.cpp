// GameStateManager.
#include "game/flow/game_state_manager.h"

#include "engine/core/world.h"
#include "game/customers/human_manager.h"
#include "game/progress/table_data_manager.h"

namespace game
{

void GameStateManager::Start()
{
    GetWorld().SetTargetFrameRate(TARGET_FRAME_RATE);
    if (TableDataManager::Instance != nullptr)
    {
        TableDataManager::Instance->LoadData();
    }
}

void GameStateManager::Update()
{
    if (State == GAME_STATE::INIT)
    {
        Init();
    }
}

void GameStateManager::Init()
{
    if (HumanManager::Instance != nullptr)
    {
        HumanManager::Instance->SetCurrentOrderHuman();
    }
    State = GAME_STATE::TITLE;
}

void GameStateManager::ResetNowStage()
{
    State = GAME_STATE::INIT;
    GetWorld().ReleaseUnusedResources();
}

}  // namespace game
