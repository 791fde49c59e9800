// Oracle.h: the game's rules stated a second time, apart from core/, for tests to check the program against.
//
// Nothing here includes a core/ or Win32 header: a fault copied into the program's own code cannot
// also hide here. Boards are 16 cells in row-major order, 0 the gap, 1..15 the tiles.
#pragma once

#include <cstdint>

namespace oracle {

constexpr int32_t CELLS = 16;
constexpr int32_t SIDE = 4;
constexpr int32_t RECORD_SIZE = 37;

// --- board rules -------------------------------------------------------------------------------

void SolvedBoard(int32_t (&board)[CELLS]);
bool IsSolved(const int32_t (&board)[CELLS]);
// Each value 0..15 exactly once.
bool IsPermutation(const int32_t (&board)[CELLS]);
// Pairs of tiles (the gap left out) in the wrong order, reading row by row.
int32_t Inversions(const int32_t (&board)[CELLS]);
// Parity rule: the inversions and the row of the first 0 counted from the bottom (1..4, 0 with no
// 0 at all) must be one odd and one even.
bool IsSolvable(const int32_t (&board)[CELLS]);
// Index of the single 0; -1 when the board holds no 0 or more than one.
int32_t GapOf(const int32_t (&board)[CELLS]);

// --- the slide of one click --------------------------------------------------------------------

// The run of tiles between the gap and cell, cell included, moves one cell toward the gap, which
// ends in cell. False, with board and gap untouched, when cell is out of 0..15, is the gap, or is
// in neither the gap's row nor its column, or when gap is not the board's 0.
bool Slide(int32_t (&board)[CELLS], int32_t& gap, int32_t cell);

// --- layout of a client area ---------------------------------------------------------------------

struct Rect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

bool operator==(const Rect& a, const Rect& b);

constexpr int32_t GRID_TOP = 32;

// Size of every tile along one axis of a grid of extent g pixels.
int32_t TileExtent(int32_t g);
Rect TileRect(int32_t clientWidth, int32_t clientHeight, int32_t cell);
Rect MovesLabelRect(int32_t clientWidth, int32_t clientHeight);
Rect TimeLabelRect(int32_t clientWidth, int32_t clientHeight);

// --- the 37-byte save record ---------------------------------------------------------------------

struct Record {
    int32_t board[CELLS];
    int32_t initialBoard[CELLS];
    uint32_t seed;
    uint32_t moveCount;
    int32_t elapsedSeconds;
    uint8_t flags;  // 0x01 paused, 0x02 solved; other bits as stored
};

struct ParsedRecord {
    Record record;
    bool formatOk;    // magic "QDL1" and version 1
    bool contentsOk;  // both boards permutations and solvable, the initial board not solved
};

// The board packed two cells a byte, the even cell in the low nibble.
void PackBoard(const int32_t (&board)[CELLS], uint8_t (&packed)[8]);
void UnpackBoard(const uint8_t (&packed)[8], int32_t (&board)[CELLS]);
void EncodeRecord(const Record& record, uint8_t (&bytes)[RECORD_SIZE]);
ParsedRecord ParseRecord(const uint8_t (&bytes)[RECORD_SIZE]);

}  // namespace oracle
