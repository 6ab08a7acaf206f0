// GameStateManager: the top-level state of the main scene. Before its first frame it fixes the frame
// rate and loads the recipe and customer tables; on its first frame it places the first customer at the
// counter, and then stays at TITLE for the rest of the run.
#pragma once

#include "engine/core/single_instance.h"
#include "game/flow/game_state.h"

namespace game
{

class GameStateManager : public engine::SingleInstance<GameStateManager>
{
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    GAME_STATE State = GAME_STATE::INIT;

    void Init();
    void TitleState() { State = GAME_STATE::TITLE; }
    void ResetNowStage();
    void InitState() { State = GAME_STATE::INIT; }
    void StageSelectState() { State = GAME_STATE::STAGE; }
    void PlayState() { State = GAME_STATE::PLAY; }
    void ClearedState() { State = GAME_STATE::CLEARED; }

    void Start() override;
    void Update() override;
};

}  // namespace game
