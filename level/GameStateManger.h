#pragma once
// GameStateManger: the level state for the objects that run on their own (station timers, dialogs).
// NONE until the first level panel is made; it keeps the last level's state after the panel has
// gone. Only GameUI::SetGameSate changes it.
#include "framework/TavroInstanceEasy.h"
#include "level/GameStateType.h"

class GameStateManger : public TavroInstanceEasy<GameStateManger> {
public:
    GameStateType gameState = GameStateType::NONE;

    void SetGameSate(GameStateType state) { gameState = state; }
    GameStateType GetGameState() const { return gameState; }
    // Pause or Over: timers and the level loop stand still.
    bool IsStopped() const { return gameState == GameStateType::Pause || gameState == GameStateType::Over; }
};
