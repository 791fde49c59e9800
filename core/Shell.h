// Shell.h: every call the core makes out to the window system, as plain free functions.
//
// The core links against one definition of each: app/ and view/ define them on Win32, the core
// tests define a recording fake. The core uses no result except the timer id of SetClockTimer, so a
// game can be dealt, played and won with definitions that do nothing.
#pragma once
#include <cstdint>

// Tile button i shows cell i of the board: its number, or no text for the gap; the gap's button is
// disabled, a tile's button enabled unless the game is paused (then its enabled state is left alone).
void RefreshTile(int32_t i);
// RefreshTile for all 16 cells in order, each button shown, then both status labels repainted.
void RefreshAllTiles();
// Numbered buttons take the flag; the gap's button is always disabled.
void SetTilesEnabled(bool enabled);

// Ask the Moves / Time label to repaint itself from the live game.
void RepaintMovesLabel();
void RepaintTimeLabel();

// Start the repeating one-second clock timer (id 3001) on the main window; 0 when it failed.
uintptr_t SetClockTimer();
// Stop it, naming it by its constant id.
void KillClockTimer();

// The Pause item of the File menu reads "Resume" when paused, "Pause" otherwise; the menu bar is
// redrawn only when redraw is set. Skipped entirely when there is no File menu.
void SetPauseItemText(bool paused, bool redraw);
// Gray (true) or enable the Undo and Redo items; menu bar redrawn when redraw is set. Skipped
// entirely when there is no menu bar.
void SetUndoRedoItems(bool undoGrayed, bool redoGrayed, bool redraw);
// Redraw the menu bar once after several item changes.
void RedrawMenuBar();

// The modal congratulation box; returns once the player has dismissed it. The text is UTF-16 and
// null-terminated.
void ShowWinMessage(const char16_t* text);

// Whole seconds since 1970-01-01 00:00:00 UTC.
int64_t CurrentUnixTime();
// Milliseconds since the system started, wrapping about every 49.7 days.
uint32_t CurrentTickCount();
