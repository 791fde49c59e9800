// Snapshot.h: one position of the game (board, gap, moves, clock, flags) and its copies to and
// from the live game.
#pragma once
#include <cstddef>
#include <cstdint>
#include "Board.h"

// What the player sees of a game, in this fixed order of 21 32-bit words. The undo history keeps
// these, and a save record is one of them plus the deal (initial board and seed).
struct Snapshot {
    Board board;
    int32_t gapIndex;
    uint32_t moveCount;
    int32_t elapsedSeconds;
    int32_t paused;  // 0 or 1 once taken from the live game
    int32_t solved;
};

static_assert(sizeof(Snapshot) == 21 * sizeof(int32_t), "a snapshot is 21 words, no padding");
static_assert(offsetof(Snapshot, board) == 0, "the 16 cells come first");
static_assert(offsetof(Snapshot, gapIndex) == 16 * sizeof(int32_t), "word 16: the gap index");
static_assert(offsetof(Snapshot, moveCount) == 17 * sizeof(int32_t), "word 17: the move count");
static_assert(offsetof(Snapshot, elapsedSeconds) == 18 * sizeof(int32_t), "word 18: the clock");
static_assert(offsetof(Snapshot, paused) == 19 * sizeof(int32_t), "word 19: paused");
static_assert(offsetof(Snapshot, solved) == 20 * sizeof(int32_t), "word 20: solved");

// The six items of the live game, as they stand.
void TakeSnapshot(Snapshot& out);
// The live game takes the six items, each flag as 1 when non-zero; nothing is validated and no
// tile, clock or menu follows (RestoreSnapshot does that).
void ApplySnapshot(const Snapshot& s);
