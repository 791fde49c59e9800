// Board.h: the 4 x 4 board, the four pure rules that judge one, and where its gap is.
#pragma once
#include <cstdint>

constexpr int32_t BOARD_CELLS = 16;
constexpr int32_t BOARD_SIDE = 4;

// Row-major cells (index = row * 4 + column, row 0 on top); 0 is the gap, 1..15 the tiles.
struct Board {
    int32_t cells[BOARD_CELLS];

    int32_t& operator[](int32_t i) { return cells[i]; }
    const int32_t& operator[](int32_t i) const { return cells[i]; }
};

bool operator==(const Board& a, const Board& b);
inline bool operator!=(const Board& a, const Board& b) { return !(a == b); }

// 1..15 in cells 0..14, the gap in cell 15.
Board SolvedBoard();

// Pairs of non-zero cells in the wrong order, read row by row; never negative.
int32_t CountInversions(const Board& board);
// Parity rule on the inversions and the first gap's row counted from the bottom (0 without a gap).
bool IsSolvable(const Board& board);
bool IsSolved(const Board& board);
// Each value 0..15 exactly once.
bool IsPermutation(const Board& board);
// The lowest index holding 0; 0 when no cell does.
int32_t FindGap(const Board& board);
