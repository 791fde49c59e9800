// Clock.cpp: the clock reads the calendar on every tick, so late or merged ticks cause no drift.
#include "Clock.h"
#include "GameState.h"
#include "Shell.h"

void RebaseClock() {
    gameState.startTime = CurrentUnixTime() - static_cast<int64_t>(gameState.elapsedSeconds);
}

void StartClockTimer() {
    if (gameState.clockTimer == 0) gameState.clockTimer = SetClockTimer();
}

void StopClockTimer() {
    if (gameState.clockTimer != 0) {
        KillClockTimer();
        gameState.clockTimer = 0;
    }
}

bool OnClockTick(uintptr_t timerId) {
    if (timerId != CLOCK_TIMER_ID) return false;
    if (gameState.solved != 0 || gameState.paused != 0) return true;
    const int64_t elapsed = CurrentUnixTime() - gameState.startTime;
    gameState.elapsedSeconds = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(elapsed)));
    RepaintTimeLabel();
    return true;
}

void TogglePause() {
    gameState.paused = gameState.paused == 0 ? 1 : 0;
    if (gameState.paused != 0) {
        // The clock is not read: the fraction of a second since the last tick is not counted.
        StopClockTimer();
    } else {
        RebaseClock();
        StartClockTimer();
    }
    SetTilesEnabled(gameState.paused == 0);
    UpdatePauseItem();
}

void UpdatePauseItem() { SetPauseItemText(gameState.paused != 0, true); }
