// Game.h: starting a game, the player's move and the win.
#pragma once
#include <cstdint>

// Deals from gameState.seed and resets counters, flags, clock and history (Restart).
void StartGame();
// A fresh seed, then StartGame (New, and the first game at start-up).
void NewGame();
// Exchanges two cells, keeps gapIndex right and refreshes both buttons, a's first.
void SwapCells(int32_t a, int32_t b);
// The player clicked the button of cell i: slides the run between it and the gap as one move.
void ClickTile(int32_t i);

// Room for the longest congratulation text (92 code units, e.g. 4294967295 moves
// at -2147482799 seconds) and its terminator.
constexpr int32_t WIN_TEXT_CAPACITY = 128;
// The congratulation text for a move count and a clock value, null-terminated.
void FormatWinText(char16_t (&out)[WIN_TEXT_CAPACITY], uint32_t moveCount, int32_t elapsedSeconds);
