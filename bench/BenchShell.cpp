// BenchShell.cpp: do-nothing definitions of the core's outward calls; only the clocks answer.
#include "BenchShell.h"
#include "GameState.h"
#include "Shell.h"

// Both clocks stand still until a benchmark writes now or ticks, as AllocCount.cpp does between
// operations.
BenchShell benchShell = {1700000000, 0, CLOCK_TIMER_ID};

void RefreshTile(int32_t) {}
void RefreshAllTiles() {}
void SetTilesEnabled(bool) {}
void RepaintMovesLabel() {}
void RepaintTimeLabel() {}
// No timer is started: AllocCount.cpp calls OnClockTick itself, with this initial id or one above
// it.
uintptr_t SetClockTimer() { return benchShell.timerId; }
void KillClockTimer() {}
void SetPauseItemText(bool, bool) {}
void SetUndoRedoItems(bool, bool, bool) {}
void RedrawMenuBar() {}
void ShowWinMessage(const char16_t*) {}
int64_t CurrentUnixTime() { return benchShell.now; }
uint32_t CurrentTickCount() { return benchShell.ticks; }
