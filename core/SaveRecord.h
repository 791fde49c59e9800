// SaveRecord.h: the 37-byte record alone: its bytes, their encoding, the acceptance rules (no game, no file).
#pragma once
#include <cstdint>
#include "Board.h"
#include "Snapshot.h"

constexpr int32_t SAVE_RECORD_SIZE = 37;
constexpr int32_t PACKED_BOARD_SIZE = 8;
constexpr uint32_t SAVE_VERSION = 1;
constexpr uint8_t SAVE_FLAG_PAUSED = 0x01;
constexpr uint8_t SAVE_FLAG_SOLVED = 0x02;

// Byte offsets; multi-byte fields are little-endian, no padding.
constexpr int32_t SAVE_OFFSET_MAGIC = 0;
constexpr int32_t SAVE_OFFSET_VERSION = 4;
constexpr int32_t SAVE_OFFSET_BOARD = 8;
constexpr int32_t SAVE_OFFSET_INITIAL_BOARD = 16;
constexpr int32_t SAVE_OFFSET_SEED = 24;
constexpr int32_t SAVE_OFFSET_MOVES = 28;
constexpr int32_t SAVE_OFFSET_ELAPSED = 32;
constexpr int32_t SAVE_OFFSET_FLAGS = 36;

struct SaveRecord {
    uint8_t bytes[SAVE_RECORD_SIZE];
};

struct PackedBoard {
    uint8_t bytes[PACKED_BOARD_SIZE];
};

enum class DecodeOutcome : int32_t { Accepted, FormatRejected, ContentsRejected };

// The values of an accepted record: the position (the gap index worked out from the board, each
// flag 0 or 1) and the deal it came from.
struct DecodedRecord {
    Snapshot snapshot;
    Board initialBoard;
    uint32_t seed;
};

// Byte k holds cell 2k in its low nibble and cell 2k+1 in its high nibble; cells must be 0..15.
PackedBoard PackBoard(const Board& board);
// Every cell of the result lies in 0..15.
Board UnpackBoard(const PackedBoard& packed);

// The position's board, moves, clock and flags (any non-zero flag is set) with the deal; the record
// holds no gap index.
SaveRecord EncodeSaveRecord(const Snapshot& position, const Board& initialBoard, uint32_t seed);
// Judges a complete 37-byte read: format (magic, version) before contents (permutations,
// solvability, an unsolved initial board). `out` is written only when the record is accepted.
DecodeOutcome DecodeSaveRecord(const SaveRecord& record, DecodedRecord& out);
