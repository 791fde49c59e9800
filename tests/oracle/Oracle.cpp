// Oracle.cpp: the board, slide, layout and save-record rules, each written plainly and on its own.
#include "Oracle.h"

namespace oracle {

namespace {

// Works on plain arrays passed in by the caller and keeps no state between calls, so the functions
// can run in any order. The board checks build on one another: IsSolved compares with SolvedBoard,
// and IsSolvable takes the parity of Inversions. EncodeRecord and ParseRecord share the byte
// offsets below and store 32-bit numbers low byte first. ParseRecord unpacks both boards and then
// runs the board checks on them.
constexpr uint8_t MAGIC[4] = {'Q', 'D', 'L', '1'};
constexpr uint32_t VERSION = 1;
constexpr int32_t PACKED_BOARD_AT = 8;
constexpr int32_t PACKED_INITIAL_AT = 16;
constexpr int32_t SEED_AT = 24;
constexpr int32_t MOVES_AT = 28;
constexpr int32_t ELAPSED_AT = 32;
constexpr int32_t FLAGS_AT = 36;

// Each byte is widened before its shift: left as a promoted int, a top byte of 0x80 or more would
// not fit after << 24.
uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void WriteLe32(uint8_t* p, uint32_t v) {
    for (int32_t k = 0; k < 4; ++k)
        p[k] = static_cast<uint8_t>((v >> (8 * k)) & 0xFFu);
}

int32_t Max(int32_t a, int32_t b) {
    return a > b ? a : b;
}

}  // namespace

void SolvedBoard(int32_t (&board)[CELLS]) {
    for (int32_t i = 0; i < CELLS - 1; ++i)
        board[i] = i + 1;
    board[CELLS - 1] = 0;
}

bool IsSolved(const int32_t (&board)[CELLS]) {
    int32_t solved[CELLS];
    SolvedBoard(solved);
    for (int32_t i = 0; i < CELLS; ++i) {
        if (board[i] != solved[i]) return false;
    }
    return true;
}

bool IsPermutation(const int32_t (&board)[CELLS]) {
    bool seen[CELLS] = {};
    for (int32_t v : board) {
        // The range test must come before seen[v], which uses the value as an index. Sixteen
        // values in 0..15 with no repeat are then each present once.
        if (v < 0 || v >= CELLS || seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

int32_t Inversions(const int32_t (&board)[CELLS]) {
    int32_t count = 0;
    for (int32_t i = 0; i < CELLS; ++i) {
        for (int32_t j = i + 1; j < CELLS; ++j) {
            if (board[i] != 0 && board[j] != 0 && board[i] > board[j]) ++count;
        }
    }
    return count;
}

bool IsSolvable(const int32_t (&board)[CELLS]) {
    int32_t rowFromBottom = 0;
    for (int32_t i = 0; i < CELLS; ++i) {
        if (board[i] == 0) {
            // Cell 15 gives 4 - 3 = 1, cell 0 gives 4.
            rowFromBottom = SIDE - i / SIDE;
            break;
        }
    }
    // The solved board has 0 inversions and its gap in row 1: even and odd, so solvable. With
    // tiles 14 and 15 exchanged there is 1 inversion, both are odd, and the board is refused.
    return (Inversions(board) % 2) != (rowFromBottom % 2);
}

int32_t GapOf(const int32_t (&board)[CELLS]) {
    int32_t gap = -1;
    for (int32_t i = 0; i < CELLS; ++i) {
        if (board[i] != 0) continue;
        if (gap >= 0) return -1;
        gap = i;
    }
    return gap;
}

bool Slide(int32_t (&board)[CELLS], int32_t& gap, int32_t cell) {
    // The bounds of gap are tested before board[gap] is read.
    if (cell < 0 || cell >= CELLS || gap < 0 || gap >= CELLS || board[gap] != 0 || cell == gap) return false;
    int32_t step = 0;
    if (cell / SIDE == gap / SIDE)
        step = cell > gap ? 1 : -1;
    else if (cell % SIDE == gap % SIDE)
        step = cell > gap ? SIDE : -SIDE;
    else
        return false;
    // The tile next to the gap moves first, the clicked tile last.
    for (int32_t k = gap; k != cell; k += step) {
        board[k] = board[k + step];
        board[k + step] = 0;
    }
    gap = cell;
    return true;
}

bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

int32_t TileExtent(int32_t g) {
    // A one-pixel margin before the first tile and after every tile but the last; C++ division
    // truncates toward zero, so a grid of 1 or 2 pixels gives (0 - 3) / 4 = 0 before the floor of 1.
    return Max(1, (Max(g - 2, 0) - 3) / SIDE);
}

Rect TileRect(int32_t clientWidth, int32_t clientHeight, int32_t cell) {
    const int32_t width = TileExtent(clientWidth);
    const int32_t height = TileExtent(clientHeight - GRID_TOP);
    // For a client of 403 by 435 both extents are 99, so cell 5 (column 1, row 1) starts at x = 1
    // + 100 = 101 and y = 33 + 100 = 133.
    return {1 + (width + 1) * (cell % SIDE), GRID_TOP + 1 + (height + 1) * (cell / SIDE), width, height};
}

Rect MovesLabelRect(int32_t, int32_t) {
    return {10, 8, 120, 18};
}

Rect TimeLabelRect(int32_t clientWidth, int32_t) {
    // The right edge stays 10 pixels inside the client area; x turns negative below a width of
    // 170.
    return {clientWidth - 170, 8, 160, 18};
}

// Cells 1 and 2 pack to 0x21. Only the low four bits survive, so a value of 16 would be stored as
// 0.
void PackBoard(const int32_t (&board)[CELLS], uint8_t (&packed)[8]) {
    for (int32_t k = 0; k < 8; ++k)
        packed[k] = static_cast<uint8_t>((board[2 * k] & 0x0F) | ((board[2 * k + 1] & 0x0F) << 4));
}

void UnpackBoard(const uint8_t (&packed)[8], int32_t (&board)[CELLS]) {
    for (int32_t k = 0; k < 8; ++k) {
        board[2 * k] = packed[k] & 0x0F;
        board[2 * k + 1] = packed[k] >> 4;
    }
}

void EncodeRecord(const Record& record, uint8_t (&bytes)[RECORD_SIZE]) {
    for (uint8_t& b : bytes)
        b = 0;
    for (int32_t k = 0; k < 4; ++k)
        bytes[k] = MAGIC[k];
    WriteLe32(bytes + 4, VERSION);
    uint8_t packed[8];
    PackBoard(record.board, packed);
    for (int32_t k = 0; k < 8; ++k)
        bytes[PACKED_BOARD_AT + k] = packed[k];
    PackBoard(record.initialBoard, packed);
    for (int32_t k = 0; k < 8; ++k)
        bytes[PACKED_INITIAL_AT + k] = packed[k];
    WriteLe32(bytes + SEED_AT, record.seed);
    WriteLe32(bytes + MOVES_AT, record.moveCount);
    // The cast keeps the bits of a negative value, and ParseRecord casts them back.
    WriteLe32(bytes + ELAPSED_AT, static_cast<uint32_t>(record.elapsedSeconds));
    bytes[FLAGS_AT] = record.flags;
}

// The fields are filled in even when the checks fail, so a caller must look at both verdicts
// before using the record.
ParsedRecord ParseRecord(const uint8_t (&bytes)[RECORD_SIZE]) {
    ParsedRecord parsed = {};
    Record& r = parsed.record;
    uint8_t packed[8];
    for (int32_t k = 0; k < 8; ++k)
        packed[k] = bytes[PACKED_BOARD_AT + k];
    UnpackBoard(packed, r.board);
    for (int32_t k = 0; k < 8; ++k)
        packed[k] = bytes[PACKED_INITIAL_AT + k];
    UnpackBoard(packed, r.initialBoard);
    r.seed = ReadLe32(bytes + SEED_AT);
    r.moveCount = ReadLe32(bytes + MOVES_AT);
    r.elapsedSeconds = static_cast<int32_t>(ReadLe32(bytes + ELAPSED_AT));
    r.flags = bytes[FLAGS_AT];
    parsed.formatOk = bytes[0] == MAGIC[0] && bytes[1] == MAGIC[1] && bytes[2] == MAGIC[2] &&
                      bytes[3] == MAGIC[3] && ReadLe32(bytes + 4) == VERSION;
    // Only the initial board must be unsolved; the current one may be solved, as in a won game.
    parsed.contentsOk = IsPermutation(r.board) && IsPermutation(r.initialBoard) && IsSolvable(r.board) &&
                        IsSolvable(r.initialBoard) && !IsSolved(r.initialBoard);
    return parsed;
}

}  // namespace oracle
