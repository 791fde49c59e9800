// Game.cpp: the start of a game, the slide of a run of tiles and the win.
#include "Game.h"
#include "Clock.h"
#include "GameState.h"
#include "History.h"
#include "Random.h"
#include "Shell.h"
#include "TextFormat.h"

void StartGame() {
    gameState.moveCount = 0;
    gameState.paused = 0;
    gameState.solved = 0;
    gameState.elapsedSeconds = 0;
    gameState.board = SolvedBoard();
    SeedRandom(gameState.seed);
    ShuffleBoard(gameState.board);
    gameState.gapIndex = FindGap(gameState.board);
    gameState.initialBoard = gameState.board;
    RefreshAllTiles();
    gameState.startTime = CurrentUnixTime();
    // A timer still running from the last game (after a win) keeps its phase.
    StartClockTimer();
    UpdatePauseItem();
    ResetHistory();
}

void NewGame() {
    gameState.seed = MakeSeed();
    StartGame();
}

void SwapCells(int32_t a, int32_t b) {
    const int32_t t = gameState.board[a];
    gameState.board[a] = gameState.board[b];
    gameState.board[b] = t;
    if (gameState.board[a] == 0) {
        gameState.gapIndex = a;
    } else if (gameState.board[b] == 0) {
        gameState.gapIndex = b;
    }
    RefreshTile(a);
    RefreshTile(b);
}

void FormatWinText(char16_t (&out)[WIN_TEXT_CAPACITY], uint32_t moveCount, int32_t elapsedSeconds) {
    const int32_t cap = WIN_TEXT_CAPACITY;
    out[0] = 0;
    int32_t n = AppendAscii(out, cap, 0, "Congratulations! You solved the puzzle!\n\nTotal Moves: ");
    n = AppendUnsigned(out, cap, n, moveCount);
    n = AppendAscii(out, cap, n, "\nTotal Time: ");
    const ClockFields clock = SplitElapsedSeconds(elapsedSeconds);
    n = AppendTwoDigits(out, cap, n, clock.hours);
    n = AppendAscii(out, cap, n, ":");
    n = AppendTwoDigits(out, cap, n, clock.minutes);
    n = AppendAscii(out, cap, n, ":");
    AppendTwoDigits(out, cap, n, clock.seconds);
}

void ClickTile(int32_t i) {
    if (gameState.paused != 0) return;
    if (gameState.solved != 0) return;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(BOARD_CELLS)) return;
    if (gameState.board[i] == 0) return;

    const int32_t row = i / BOARD_SIDE;
    const int32_t col = i % BOARD_SIDE;
    const int32_t gapRow = gameState.gapIndex / BOARD_SIDE;
    const int32_t gapCol = gameState.gapIndex % BOARD_SIDE;
    if (row == gapRow && col == gapCol) return;
    if (row != gapRow && col != gapCol) return;

    // The tile next to the gap moves first, the clicked tile last.
    const int32_t rowStart = row * BOARD_SIDE;
    if (row == gapRow && gapCol > col) {
        for (int32_t k = gapCol; k >= col + 1; --k) SwapCells(rowStart + k, rowStart + k - 1);
    } else if (row == gapRow) {
        for (int32_t k = gapCol; k <= col - 1; ++k) SwapCells(rowStart + k, rowStart + k + 1);
    } else if (gapRow > row) {
        for (int32_t r = gapRow; r >= row + 1; --r) {
            SwapCells(r * BOARD_SIDE + col, (r - 1) * BOARD_SIDE + col);
        }
    } else {
        for (int32_t r = gapRow; r <= row - 1; ++r) {
            SwapCells(r * BOARD_SIDE + col, (r + 1) * BOARD_SIDE + col);
        }
    }

    gameState.moveCount += 1u;
    RepaintMovesLabel();

    if (IsSolved(gameState.board)) {
        // Set before the box: its modal loop keeps delivering clock ticks, which must not count.
        gameState.solved = 1;
        char16_t text[WIN_TEXT_CAPACITY];
        FormatWinText(text, gameState.moveCount, gameState.elapsedSeconds);
        ShowWinMessage(text);
    }
    // Only once the box is gone, so the winning state is recorded with solved set.
    PushHistory();
}
