// FuzzSaveRecord.cpp: libFuzzer target judging arbitrary bytes as a save record.
//
// Properties: no crash or undefined behaviour; the decoder reads no byte past the 37th (the record
// is copied into a heap block of exactly 37 bytes, so AddressSanitizer stops a read beyond it);
// a rejected record leaves the output untouched; an accepted one is a game in play and encodes back
// to the same bytes, the flags byte compared on its two defined bits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Board.h"
#include "SaveRecord.h"

static_assert(sizeof(SaveRecord) == SAVE_RECORD_SIZE, "the record is 37 bytes with no padding");

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "save record property broken: %s\n", what);
    std::abort();
}

bool FormatIsRight(const uint8_t* bytes) {
    const uint8_t header[8] = {'Q', 'D', 'L', '1', 1, 0, 0, 0};
    return std::memcmp(bytes, header, sizeof header) == 0;
}

void CheckAccepted(const SaveRecord& record, const DecodedRecord& out) {
    const Snapshot& position = out.snapshot;
    if (!IsPermutation(position.board) || !IsPermutation(out.initialBoard)) {
        Fail("board not a permutation");
    }
    if (!IsSolvable(position.board) || !IsSolvable(out.initialBoard)) Fail("board not solvable");
    if (IsSolved(out.initialBoard)) Fail("initial board solved");
    if (position.gapIndex < 0 || position.gapIndex >= BOARD_CELLS ||
        position.board[position.gapIndex] != 0) {
        Fail("gap index does not point at the gap");
    }
    if ((position.paused != 0 && position.paused != 1) ||
        (position.solved != 0 && position.solved != 1)) {
        Fail("flag not 0 or 1");
    }
    const SaveRecord again = EncodeSaveRecord(position, out.initialBoard, out.seed);
    if (std::memcmp(again.bytes, record.bytes, SAVE_OFFSET_FLAGS) != 0) {
        Fail("accepted record does not encode back to its bytes");
    }
    if (again.bytes[SAVE_OFFSET_FLAGS] != (record.bytes[SAVE_OFFSET_FLAGS] & 0x03)) {
        Fail("flags do not encode back to their two low bits");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader only ever decodes a complete read; a longer file is judged by its first 37 bytes.
    if (size < static_cast<size_t>(SAVE_RECORD_SIZE)) return 0;
    SaveRecord* record = new SaveRecord;
    std::memcpy(record->bytes, data, SAVE_RECORD_SIZE);

    DecodedRecord out;
    std::memset(&out, 0x5A, sizeof out);
    DecodedRecord untouched;
    std::memcpy(&untouched, &out, sizeof out);

    const DecodeOutcome outcome = DecodeSaveRecord(*record, out);
    if (std::memcmp(record->bytes, data, SAVE_RECORD_SIZE) != 0) Fail("decoding changed its input");
    switch (outcome) {
        case DecodeOutcome::Accepted:
            if (!FormatIsRight(record->bytes)) Fail("wrong magic or version accepted");
            CheckAccepted(*record, out);
            break;
        case DecodeOutcome::FormatRejected:
            if (FormatIsRight(record->bytes)) Fail("right magic and version rejected as format");
            if (std::memcmp(&out, &untouched, sizeof out) != 0) Fail("rejected record wrote output");
            break;
        case DecodeOutcome::ContentsRejected:
            if (!FormatIsRight(record->bytes)) Fail("wrong format judged on its contents");
            if (std::memcmp(&out, &untouched, sizeof out) != 0) Fail("rejected record wrote output");
            break;
        default:
            Fail("outcome outside the three");
    }
    delete record;
    return 0;
}
