// Clock.h: the game clock in whole seconds, its one-second timer, and pause.
#pragma once
#include <cstdint>

// startTime = now - elapsedSeconds, so the clock goes on from its current value.
void RebaseClock();
// Starts the timer only when none runs.
void StartClockTimer();
// Stops the timer if one runs; clockTimer becomes 0 either way.
void StopClockTimer();
// A WM_TIMER tick; false when the id is not the clock's (the caller passes it on).
bool OnClockTick(uintptr_t timerId);
void TogglePause();
// "Resume" while paused, "Pause" otherwise, then the menu bar is redrawn.
void UpdatePauseItem();
