// SaveRecord.cpp: encoding and acceptance of the save record.
#include "SaveRecord.h"

namespace {

// Turns a position and its deal into a fixed byte record and back. Encoding writes each field at
// its offset without checking it. Decoding tests the format, then both boards, and fills the
// output only after that, so a rejected record leaves it as it was. Integers are placed byte by
// byte with shifts, which keeps the layout independent of the machine's byte order.
const uint8_t MAGIC[4] = {'Q', 'D', 'L', '1'};

void PutU32(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

// Each byte is widened before its shift; otherwise it would promote to signed int, and 0x80 or
// more shifted by 24 would not fit.
uint32_t GetU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

void PutPacked(uint8_t* at, const Board& board) {
    const PackedBoard packed = PackBoard(board);
    for (int32_t k = 0; k < PACKED_BOARD_SIZE; ++k) at[k] = packed.bytes[k];
}

Board GetPacked(const uint8_t* at) {
    PackedBoard packed;
    for (int32_t k = 0; k < PACKED_BOARD_SIZE; ++k) packed.bytes[k] = at[k];
    return UnpackBoard(packed);
}

}  // namespace

PackedBoard PackBoard(const Board& board) {
    PackedBoard packed;
    for (int32_t k = 0; k < PACKED_BOARD_SIZE; ++k) {
        // Cells 5 and 12 give 5 + 16 * 12 = 197 (0xC5), which unpacks as 197 & 15 = 5 and 197 >> 4
        // = 12.
        packed.bytes[k] = static_cast<uint8_t>(board[2 * k] + 16 * board[2 * k + 1]);
    }
    return packed;
}

Board UnpackBoard(const PackedBoard& packed) {
    Board board;
    for (int32_t k = 0; k < PACKED_BOARD_SIZE; ++k) {
        board[2 * k] = packed.bytes[k] & 0x0F;
        board[2 * k + 1] = packed.bytes[k] >> 4;
    }
    return board;
}

SaveRecord EncodeSaveRecord(const Snapshot& position, const Board& initialBoard, uint32_t seed) {
    SaveRecord record{};
    for (int32_t i = 0; i < 4; ++i) record.bytes[SAVE_OFFSET_MAGIC + i] = MAGIC[i];
    PutU32(record.bytes + SAVE_OFFSET_VERSION, SAVE_VERSION);
    PutPacked(record.bytes + SAVE_OFFSET_BOARD, position.board);
    PutPacked(record.bytes + SAVE_OFFSET_INITIAL_BOARD, initialBoard);
    PutU32(record.bytes + SAVE_OFFSET_SEED, seed);
    PutU32(record.bytes + SAVE_OFFSET_MOVES, position.moveCount);
    // The cast keeps the bit pattern, so a clock of -1 is stored as four 0xFF bytes and decodes to
    // -1 again.
    PutU32(record.bytes + SAVE_OFFSET_ELAPSED, static_cast<uint32_t>(position.elapsedSeconds));
    record.bytes[SAVE_OFFSET_FLAGS] =
        static_cast<uint8_t>((position.paused != 0 ? SAVE_FLAG_PAUSED : 0) |
                             (position.solved != 0 ? SAVE_FLAG_SOLVED : 0));
    return record;
}

DecodeOutcome DecodeSaveRecord(const SaveRecord& record, DecodedRecord& out) {
    const uint8_t* bytes = record.bytes;
    for (int32_t i = 0; i < 4; ++i) {
        if (bytes[SAVE_OFFSET_MAGIC + i] != MAGIC[i]) return DecodeOutcome::FormatRejected;
    }
    if (GetU32(bytes + SAVE_OFFSET_VERSION) != SAVE_VERSION) return DecodeOutcome::FormatRejected;

    const Board board = GetPacked(bytes + SAVE_OFFSET_BOARD);
    const Board initialBoard = GetPacked(bytes + SAVE_OFFSET_INITIAL_BOARD);
    // Nibbles cannot leave 0..15, so the permutation test really catches duplicates. The current
    // board may be solved, as after a win, but the initial one may not, because ShuffleBoard never
    // deals a solved board.
    if (!IsPermutation(board) || !IsPermutation(initialBoard) || !IsSolvable(board) ||
        !IsSolvable(initialBoard) || IsSolved(initialBoard)) {
        return DecodeOutcome::ContentsRejected;
    }

    const uint8_t flags = bytes[SAVE_OFFSET_FLAGS];
    Snapshot& position = out.snapshot;
    position.board = board;
    // The file holds no gap index. The board passed the permutation test, so it has exactly one
    // cell holding 0, and the first such cell is also the last.
    position.gapIndex = FindGap(board);
    position.moveCount = GetU32(bytes + SAVE_OFFSET_MOVES);
    position.elapsedSeconds = static_cast<int32_t>(GetU32(bytes + SAVE_OFFSET_ELAPSED));
    // Other bits are ignored: 0xFD reads as paused and not solved, and would encode back as 0x01.
    position.paused = (flags & SAVE_FLAG_PAUSED) != 0 ? 1 : 0;
    position.solved = (flags & SAVE_FLAG_SOLVED) != 0 ? 1 : 0;
    out.initialBoard = initialBoard;
    out.seed = GetU32(bytes + SAVE_OFFSET_SEED);
    return DecodeOutcome::Accepted;
}
