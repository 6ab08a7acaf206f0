// GameStateManager.
#include "game/flow/game_state_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/customers/human_manager.h"
#include "game/progress/table_data_manager.h"

namespace game
{

void GameStateManager::Start()
{
    GetWorld().SetTargetFrameRate(TARGET_FRAME_RATE);
    if (TableDataManager::Instance == nullptr)
    {
        engine::Log::Error("GameStateManager: there are no recipe and customer tables to load");
        return;
    }
    // Has to come before Init, because SetCurrentOrderHuman clones its customer from this table.
    TableDataManager::Instance->LoadData();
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
    else
    {
        engine::Log::Error("GameStateManager: there is no customer manager to place the first customer");
    }
    // Leaves INIT even when no customer could be placed, so the error is logged once and not every
    // frame.
    State = GAME_STATE::TITLE;
}

// Places nobody itself: the next Update sees INIT and runs Init, which replaces the current
// customer and returns to TITLE.
void GameStateManager::ResetNowStage()
{
    State = GAME_STATE::INIT;
    GetWorld().ReleaseUnusedResources();
}

}  // namespace game
