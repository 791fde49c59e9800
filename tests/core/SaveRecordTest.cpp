// SaveRecordTest.cpp: the 37-byte record, the packing of a board, and which records are accepted.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "CoreTest.h"
#include "Random.h"
#include "SaveRecord.h"
#include "SaveRecordCases.h"

namespace {

// The fields add up to 4 magic + 4 version + 8 board + 8 initial board + 4 seed + 4 moves + 4
// elapsed + 1 flags = 37. The tests copy whole records by this size.
static_assert(sizeof(SaveRecord) == 37, "the record has no padding");
// The case tables write the format down on their own (they include no core header); the two agree.
static_assert(record_cases::RECORD_SIZE == SAVE_RECORD_SIZE && record_cases::AT_MAGIC == SAVE_OFFSET_MAGIC &&
                  record_cases::AT_VERSION == SAVE_OFFSET_VERSION && record_cases::AT_BOARD == SAVE_OFFSET_BOARD &&
                  record_cases::AT_INITIAL == SAVE_OFFSET_INITIAL_BOARD && record_cases::AT_SEED == SAVE_OFFSET_SEED &&
                  record_cases::AT_ELAPSED == SAVE_OFFSET_ELAPSED && record_cases::AT_FLAGS == SAVE_OFFSET_FLAGS,
              "the case tables' record layout is the core's");

// Bytes written as hex pairs separated by spaces, "51 44 4C 31".
std::string HexOf(const uint8_t* bytes, int32_t count) {
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        // Room for two digits and the terminator; the cast to unsigned matches what %X expects.
        char pair[4];
        snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(bytes[k]));
        if (k != 0) text += ' ';
        text += pair;
    }
    return text;
}

// Returns void and fills a reference because the ASSERT macros can only leave a function that
// returns nothing. N is deduced from the array, so the text must describe exactly that many bytes.
template <int32_t N>
void FillFromHex(uint8_t (&bytes)[N], const char* hex) {
    int32_t count = 0;
    for (const char* p = hex; *p != 0;) {
        // Bars are skipped like spaces, which lets the tables mark off fields without changing the
        // bytes.
        if (*p == ' ' || *p == '|') {
            ++p;
            continue;
        }
        unsigned value = 0;
        ASSERT_EQ(sscanf(p, "%2x", &value), 1) << hex;
        // Checked before the store, so a text with too many pairs fails here instead of writing
        // past the array. One with too few fails at the count after the loop.
        ASSERT_LT(count, N) << hex;
        bytes[count++] = static_cast<uint8_t>(value);
        // Always steps over two characters, so a byte must be written with both digits, "0B" and
        // not "B".
        p += 2;
    }
    ASSERT_EQ(count, N) << hex;
}

SaveRecord RecordFromHex(const char* hex) {
    SaveRecord record;
    // A failed ASSERT in FillFromHex ends only that function and the record is still returned, so
    // its bytes are given a defined value first.
    std::memset(&record, 0, sizeof record);
    FillFromHex(record.bytes, hex);
    return record;
}

PackedBoard PackedFromHex(const char* hex) {
    PackedBoard packed;
    FillFromHex(packed.bytes, hex);
    return packed;
}

// Renders a decoded record in the same form as the expected text of the case tables, so the two
// compare as strings and a failure shows both readably.
std::string DecodedText(const DecodedRecord& d) {
    const Snapshot& p = d.snapshot;
    return record_cases::LoadedText(p.board.cells, p.gapIndex, d.initialBoard.cells, d.seed, p.moveCount,
                                    p.elapsedSeconds, p.paused, p.solved);
}

// The boards of the encoder's own cases.
const Board TWELVE_DOWN = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}};
// The solved board with the last column slid down and the top row slid right: gap in cell 0.
const Board GAP_TOP_LEFT = {{0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12}};

#define HEADER "51 44 4C 31 | 01 00 00 00 | "
// A byte packs two neighbouring cells, the even one in the low nibble. Cells 10 and 11 of
// TWELVE_DOWN hold 11 and 0, which gives 0B.
#define P_TWELVE_DOWN "21 43 65 87 A9 0B ED CF | "
#define P_GAP_TOP_LEFT "10 32 65 47 A9 8B ED CF | "

// The first 37 bytes of a row's file: what the reader hands the decoder.
SaveRecord RecordOf(const record_cases::RecordCase& c) {
    const record_cases::RecordFile file = record_cases::FileOf(c);
    SaveRecord record;
    std::memset(&record, 0, sizeof record);
    // EXPECT rather than ASSERT, because this function returns a value and ASSERT could not leave
    // it.
    EXPECT_GE(file.length, SAVE_RECORD_SIZE) << c.name << ": an edit is no list of hex pairs";
    std::memcpy(record.bytes, file.bytes, SAVE_RECORD_SIZE);
    return record;
}

// Returns a fresh copy, so a test can alter its bytes without touching the shared table.
SaveRecord WonRecord() {
    SaveRecord record;
    std::memcpy(record.bytes, record_cases::WON_GAME.bytes, SAVE_RECORD_SIZE);
    return record;
}

// ---------------------------------------------------------------------------------------------
// Packing

using record_cases::PackedBoardCase;

class Pack : public ::testing::TestWithParam<PackedBoardCase> {};

TEST_P(Pack, LowNibbleHoldsTheEvenCell) {
    const PackedBoardCase& c = GetParam();
    const Board board = BoardOf(c.cells);
    const PackedBoard packed = PackBoard(board);
    EXPECT_EQ(HexOf(packed.bytes, PACKED_BOARD_SIZE), HexOf(c.packed, PACKED_BOARD_SIZE));
    // Unpacking is checked against the original board too, so a mistake made the same way in both
    // directions is still caught by the fixed bytes above.
    EXPECT_EQ(BoardText(UnpackBoard(packed)), BoardText(board));
}

INSTANTIATE_TEST_SUITE_P(Boards, Pack, ::testing::ValuesIn(record_cases::PACKED_BOARD_CASES), CaseName());

TEST(Unpack, EveryByteGivesTwoCellsInRange) {
    for (int32_t b = 0; b < 256; ++b) {
        PackedBoard packed;
        // The same value goes into all the bytes, so each position is tried with all 256 values.
        // For 0xA3 the even cells must be 3 and the odd ones 10.
        for (uint8_t& byte : packed.bytes) byte = static_cast<uint8_t>(b);
        const Board board = UnpackBoard(packed);
        for (int32_t k = 0; k < PACKED_BOARD_SIZE; ++k) {
            ASSERT_EQ(board[2 * k], b & 0x0F) << "byte " << b;
            ASSERT_EQ(board[2 * k + 1], b >> 4) << "byte " << b;
        }
    }
    // Unpacking does not check for duplicates: tile 1 occurs twice here and comes out twice.
    EXPECT_EQ(BoardText(UnpackBoard(PackedFromHex("11 43 65 87 A9 CB ED 0F"))),
              "1 1 3 4 | 5 6 7 8 | 9 10 11 12 | 13 14 15 0");
}

TEST(Unpack, GivesBackEveryDealtBoard) {
    uint32_t seed = 17u;
    for (int32_t n = 0; n < 500; ++n) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed start gives the same 500 seeds on
        // every run, so a failure can be repeated.
        seed = seed * 747796405u + 2891336453u;
        const Board board = DealtBoard(seed);
        ASSERT_EQ(BoardText(UnpackBoard(PackBoard(board))), BoardText(board)) << "seed " << seed;
    }
}

// ---------------------------------------------------------------------------------------------
// Encoding

struct EncodeCase {
    const char* name;
    // Supplies the board, move count, clock and flags. Its gap index has no influence on the
    // record.
    Snapshot position;
    Board initialBoard;
    uint32_t seed;
    const char* record;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

// Adjacent literals join into one string covering the first 24 bytes. A row appends seed, moves,
// clock and flags, 13 bytes more, to reach 37.
#define TWO_BOARDS HEADER P_TWELVE_DOWN P_GAP_TOP_LEFT

// The numbers follow the boards in the order seed, moves, clock. LittleEndian uses different
// digits in each of them, so swapped fields and reversed bytes both show: 0x12345678 must come out
// as 78 56 34 12. In the flags byte paused counts 1 and solved 2.
const EncodeCase ENCODE_CASES[] = {
    {"Zero", {TWELVE_DOWN, 11, 0u, 0, 0, 0}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00"},
    {"LittleEndian", {TWELVE_DOWN, 11, 0x9ABCDEF0u, 0x0A0B0C0D, 0, 0}, GAP_TOP_LEFT, 0x12345678u,
     TWO_BOARDS "78 56 34 12 | F0 DE BC 9A | 0D 0C 0B 0A | 00"},
    {"AllOnes", {TWELVE_DOWN, 11, 0xFFFFFFFFu, -1, 1, 1}, GAP_TOP_LEFT, 0xFFFFFFFFu,
     TWO_BOARDS "FF FF FF FF | FF FF FF FF | FF FF FF FF | 03"},
    {"MostNegativeClock", {TWELVE_DOWN, 11, 2u, INT32_MIN, 0, 0}, GAP_TOP_LEFT, 1u,
     TWO_BOARDS "01 00 00 00 | 02 00 00 00 | 00 00 00 80 | 00"},
    {"Paused", {TWELVE_DOWN, 11, 0u, 0, 1, 0}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 01"},
    {"Solved", {TWELVE_DOWN, 11, 0u, 0, 0, 1}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 02"},
    // Any non-zero flag is one bit; nothing else reaches the flags byte.
    {"FlagsNotOne", {TWELVE_DOWN, 11, 0u, 0, 5, -1}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 03"},
    {"SolvedTwo", {TWELVE_DOWN, 11, 0u, 0, 0, 2}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 02"},
    // The record holds no gap index: a wrong one changes no byte.
    {"GapIndexNotRecorded", {TWELVE_DOWN, 3, 0u, 0, 0, 0}, GAP_TOP_LEFT, 0u,
     TWO_BOARDS "00 00 00 00 | 00 00 00 00 | 00 00 00 00 | 00"},
};

class Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, FieldsLittleEndianFlagsAsBits) {
    const EncodeCase& c = GetParam();
    const SaveRecord record = EncodeSaveRecord(c.position, c.initialBoard, c.seed);
    // The expected text is parsed and printed again, which drops its bars and gives both sides the
    // same spacing.
    EXPECT_EQ(HexOf(record.bytes, SAVE_RECORD_SIZE), HexOf(RecordFromHex(c.record).bytes, 37));
}

INSTANTIATE_TEST_SUITE_P(Values, Encode, ::testing::ValuesIn(ENCODE_CASES), CaseName());

TEST(EncodeWonGame, GivesTheWonGamesRecord) {
    const record_cases::WonGameCase& won = record_cases::WON_GAME;
    // The flags byte is split into two separate 0 or 1 fields here, and the encoder has to join
    // them into the same byte again. The gap is in the last cell, as on any solved board.
    const Snapshot position = {BoardOf(won.board), 15, won.moveCount, won.elapsedSeconds,
                               (won.flags & SAVE_FLAG_PAUSED) != 0, (won.flags & SAVE_FLAG_SOLVED) != 0};
    const SaveRecord record = EncodeSaveRecord(position, BoardOf(won.initialBoard), won.seed);
    EXPECT_EQ(HexOf(record.bytes, SAVE_RECORD_SIZE), HexOf(won.bytes, SAVE_RECORD_SIZE));
}

// ---------------------------------------------------------------------------------------------
// Acceptance

using record_cases::RecordCase;
using record_cases::RecordVerdict;

// The decoder's answer to a row's verdict: a record wrong in both is refused for its format.
DecodeOutcome OutcomeOf(RecordVerdict verdict) {
    // Format is asked about first, which is what gives it precedence when both are wrong.
    if (!record_cases::FormatRight(verdict)) return DecodeOutcome::FormatRejected;
    if (!record_cases::ContentsRight(verdict)) return DecodeOutcome::ContentsRejected;
    return DecodeOutcome::Accepted;
}

class Decode : public ::testing::TestWithParam<RecordCase> {};

// The output is filled with a pattern first: an accepted record overwrites every field, a
// rejected one leaves all of them as they were.
TEST_P(Decode, JudgesFormatThenContents) {
    const RecordCase& c = GetParam();
    const SaveRecord record = RecordOf(c);
    const SaveRecord copy = record;
    DecodedRecord out;
    // Both objects get the pattern through memset, padding included, so the memcmp below can
    // compare them whole.
    std::memset(&out, 0xA5, sizeof out);
    DecodedRecord untouched;
    std::memset(&untouched, 0xA5, sizeof untouched);

    const DecodeOutcome outcome = DecodeSaveRecord(record, out);

    // The outcomes are compared as integers so that a failure prints readable numbers.
    EXPECT_EQ(static_cast<int32_t>(outcome), static_cast<int32_t>(OutcomeOf(c.verdict)));
    if (c.verdict == RecordVerdict::Accepted) {
        EXPECT_EQ(DecodedText(out), c.loaded);
        // An accepted record encodes back to itself, the flags byte on its two low bits.
        const SaveRecord again = EncodeSaveRecord(out.snapshot, out.initialBoard, out.seed);
        // The length is the offset of the flags byte, so this covers everything before it. Flags
        // are compared separately because only the paused and solved bits survive a decode and
        // encode.
        EXPECT_EQ(HexOf(again.bytes, SAVE_OFFSET_FLAGS), HexOf(record.bytes, SAVE_OFFSET_FLAGS));
        EXPECT_EQ(again.bytes[SAVE_OFFSET_FLAGS], record.bytes[SAVE_OFFSET_FLAGS] & 0x03);
    } else {
        // A rejected load must not leave a half-written result, so even one changed byte fails.
        EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0) << DecodedText(out);
    }
    EXPECT_EQ(HexOf(record.bytes, SAVE_RECORD_SIZE), HexOf(copy.bytes, SAVE_RECORD_SIZE));
}

INSTANTIATE_TEST_SUITE_P(Records, Decode, ::testing::ValuesIn(record_cases::RECORD_CASES), CaseName());

// A magic or version byte wrong in any single bit is a format error, also on a valid record.
TEST(DecodeFormat, EveryBitOfMagicAndVersionCounts) {
    // Covers the eight bytes ahead of the board, 64 altered records in total.
    for (int32_t offset = SAVE_OFFSET_MAGIC; offset < SAVE_OFFSET_BOARD; ++offset) {
        for (int32_t bit = 0; bit < 8; ++bit) {
            // Taken anew for each bit, so exactly one bit differs from a valid record.
            SaveRecord record = WonRecord();
            record.bytes[offset] = static_cast<uint8_t>(record.bytes[offset] ^ (1 << bit));
            DecodedRecord out{};
            EXPECT_EQ(static_cast<int32_t>(DecodeSaveRecord(record, out)),
                      static_cast<int32_t>(DecodeOutcome::FormatRejected))
                << "byte " << offset << " bit " << bit;
        }
    }
}

// Every dealt game, saved at its start, loads again.
TEST(DecodeContents, EveryFreshDealIsAccepted) {
    uint32_t seed = 3u;
    for (int32_t n = 0; n < 500; ++n) {
        seed = seed * 747796405u + 2891336453u;
        const Board board = DealtBoard(seed);
        // The gap index is given as 0 wherever the gap really is. Since the record does not store
        // it, the decoder has to find it from the board, which the last check of the loop
        // confirms.
        const SaveRecord record = EncodeSaveRecord(Snapshot{board, 0, 0u, 0, 0, 0}, board, seed);
        DecodedRecord out{};
        ASSERT_EQ(static_cast<int32_t>(DecodeSaveRecord(record, out)),
                  static_cast<int32_t>(DecodeOutcome::Accepted))
            << "seed " << seed;
        ASSERT_EQ(BoardText(out.snapshot.board), BoardText(board)) << "seed " << seed;
        const int32_t gap = out.snapshot.gapIndex;
        // The range is tested first and && stops there, so a wrong index is reported without
        // reading outside the board.
        ASSERT_TRUE(gap >= 0 && gap < BOARD_CELLS && board[gap] == 0)
            << "seed " << seed << ": gap index " << gap;
    }
}

}  // namespace
