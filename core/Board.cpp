// Board.cpp: the board rules.
#include "Board.h"

bool operator==(const Board& a, const Board& b) {
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

Board SolvedBoard() {
    Board board{};
    for (int32_t i = 0; i < BOARD_CELLS - 1; ++i) board[i] = i + 1;
    board[BOARD_CELLS - 1] = 0;
    return board;
}

int32_t CountInversions(const Board& board) {
    int32_t count = 0;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        const int32_t a = board[i];
        if (a == 0) continue;
        for (int32_t j = i + 1; j < BOARD_CELLS; ++j) {
            const int32_t b = board[j];
            if (b != 0 && a > b) ++count;
        }
    }
    return count;
}

bool IsSolvable(const Board& board) {
    const int32_t inversions = CountInversions(board);
    // Only the first gap decides the row. A board without a gap counts as row 0 from the bottom;
    // FindGap gives it cell 0, the top row, 4 from the bottom: the same parity.
    const int32_t rowFromBottom = BOARD_SIDE - FindGap(board) / BOARD_SIDE;
    return (inversions % 2) != (rowFromBottom % 2);
}

bool IsSolved(const Board& board) {
    for (int32_t i = 0; i < BOARD_CELLS - 1; ++i) {
        if (board[i] != i + 1) return false;
    }
    return board[BOARD_CELLS - 1] == 0;
}

bool IsPermutation(const Board& board) {
    bool seen[BOARD_CELLS] = {};
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        const int32_t v = board[i];
        if (v < 0 || v > BOARD_CELLS - 1) return false;
        if (seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

int32_t FindGap(const Board& board) {
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        if (board[i] == 0) return i;
    }
    return 0;
}
