// GameState.h: the one live game and the identifiers the core shares with the shell.
#pragma once
#include <cstdint>
#include "Board.h"

constexpr uintptr_t CLOCK_TIMER_ID = 3001;
constexpr uint32_t CLOCK_PERIOD_MS = 1000;

struct GameState {
    Board board;
    int32_t gapIndex;
    Board initialBoard;
    uint32_t moveCount;
    int32_t paused;
    int32_t solved;
    int32_t elapsedSeconds;
    int64_t startTime;
    uintptr_t clockTimer;
    uint32_t seed;
};

// Zero at program start except gapIndex, which starts at 15.
extern GameState gameState;
