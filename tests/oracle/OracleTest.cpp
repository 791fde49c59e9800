// OracleTest.cpp: the oracle against the game's own numbers (the shared tables of board rules,
// layouts and tile extents, packed boards, a whole record, the slides of a click), so that what
// tests compare the program with is itself checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Oracle.h"
#include "RuleCases.h"
#include "SaveRecordCases.h"

namespace {

using oracle::CELLS;
using oracle::RECORD_SIZE;
using oracle::Rect;

// Runs the oracle over tables of cases and a few boards built here, comparing arrays byte by byte
// and records field by field. Board wraps the cells in a struct so that helpers can return and
// copy them, which a bare array does not allow. The slide tests start from GapAt or Solved, and
// the expected run is worked out with Swapped, without calling Slide. The record tests go both
// ways between the fields of WonRecord and the bytes of WON_RECORD. No test changes shared state,
// so their order does not matter.
struct Board {
    int32_t cells[CELLS];
};

Board Solved() {
    Board b;
    oracle::SolvedBoard(b.cells);
    return b;
}

// The board comes in by value, so the caller's own stays unchanged until it assigns the result.
Board Swapped(Board b, int32_t i, int32_t j) {
    const int32_t t = b.cells[i];
    b.cells[i] = b.cells[j];
    b.cells[j] = t;
    return b;
}

TEST(OracleBoard, RulesOfKnownBoards) {
    for (const rule_cases::BoardRuleCase& c : rule_cases::BOARD_RULE_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inversions, oracle::Inversions(c.cells));
        EXPECT_EQ(c.solvable, oracle::IsSolvable(c.cells));
        EXPECT_EQ(c.solved, oracle::IsSolved(c.cells));
        EXPECT_EQ(c.permutation, oracle::IsPermutation(c.cells));
        EXPECT_EQ(c.onlyGap, oracle::GapOf(c.cells));
    }
}

TEST(OracleBoard, OutOfRangeValueIsNoPermutation) {
    // The values just below and just above the valid range, each tried in the first, a middle and
    // the last cell.
    for (int32_t value : {-1, 16}) {
        for (int32_t at : {0, 7, 15}) {
            Board b = Solved();
            b.cells[at] = value;
            EXPECT_FALSE(oracle::IsPermutation(b.cells)) << value << " at " << at;
        }
    }
}

// A board with the gap in the given cell and the tiles 1..15 in order around it.
Board GapAt(int32_t gap) {
    Board b;
    int32_t tile = 1;
    // The tile number advances only on cells other than the gap: gap 12 gives 1..12, 0, 13, 14,
    // 15.
    for (int32_t i = 0; i < CELLS; ++i)
        b.cells[i] = i == gap ? 0 : tile++;
    return b;
}

// The slide's exchanges, made one by one from the path, give the row's board after the click; the
// oracle gives the same board, with the gap in the clicked cell.
TEST(OracleSlide, RunBetweenGapAndCell) {
    for (const rule_cases::SlideCase& c : rule_cases::SLIDE_CASES) {
        SCOPED_TRACE(c.name);
        const Board before = GapAt(c.gap);
        Board expected = before;
        // A negative entry ends a path of fewer than four cells; k + 1 < 4 is tested first so that
        // path[4] is never read. Each exchange takes the gap one cell further along the path.
        for (int32_t k = 0; k + 1 < 4 && c.path[k + 1] >= 0; ++k)
            expected = Swapped(expected, c.path[k], c.path[k + 1]);
        // Checks the table row against itself first, so a mistake in the row is told apart from
        // one in the oracle.
        EXPECT_EQ(0, std::memcmp(c.after, expected.cells, sizeof expected.cells)) << "the row's path and board differ";
        Board after = before;
        int32_t gap = c.gap;
        EXPECT_TRUE(oracle::Slide(after.cells, gap, c.cell));
        EXPECT_EQ(c.cell, gap);
        EXPECT_EQ(0, std::memcmp(c.after, after.cells, sizeof after.cells));
    }
}

TEST(OracleSlide, RefusedClickMovesNothing) {
    for (const rule_cases::RefusedClickCase& c : rule_cases::REFUSED_CLICK_CASES) {
        SCOPED_TRACE(c.name);
        Board after = GapAt(c.gap);
        int32_t gap = c.gap;
        EXPECT_FALSE(oracle::Slide(after.cells, gap, c.cell));
        EXPECT_EQ(c.gap, gap);
        // Slide works in place, so the comparison needs a freshly built board.
        EXPECT_EQ(0, std::memcmp(GapAt(c.gap).cells, after.cells, sizeof after.cells));
    }
}

TEST(OracleSlide, GapThatIsNotTheBoardsZeroMovesNothing) {
    Board b = GapAt(15);
    // The board's 0 is in cell 15. Cells 14 and 12 share a row and are both in range, so only the
    // test that board[gap] is 0 can refuse this click.
    int32_t gap = 14;
    EXPECT_FALSE(oracle::Slide(b.cells, gap, 12));
    EXPECT_EQ(14, gap);
    EXPECT_EQ(0, std::memcmp(GapAt(15).cells, b.cells, sizeof b.cells));
}

TEST(OracleSlide, WinningClicks) {
    Board oneTile = Solved();
    // Puts the gap in cell 14 and tile 15 in cell 15, one click short of solved.
    oneTile = Swapped(oneTile, 14, 15);
    int32_t gap = 14;
    EXPECT_TRUE(oracle::Slide(oneTile.cells, gap, 15));
    EXPECT_TRUE(oracle::IsSolved(oneTile.cells));

    // Clicking cell 15 moves 13, 14 and 15 one cell left in a single slide and leaves the gap
    // last.
    Board threeTiles = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15}};
    gap = 12;
    EXPECT_TRUE(oracle::Slide(threeTiles.cells, gap, 15));
    EXPECT_TRUE(oracle::IsSolved(threeTiles.cells));
}

// The table has a Rect type of its own; the copy lets the oracle's operator== compare the two.
Rect Expected(const rule_cases::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

void ExpectLayout(const rule_cases::LayoutCase& c) {
    const int32_t w = c.clientWidth;
    const int32_t h = c.clientHeight;
    EXPECT_EQ(Expected(c.movesLabel), oracle::MovesLabelRect(w, h));
    EXPECT_EQ(Expected(c.timeLabel), oracle::TimeLabelRect(w, h));
    for (int32_t i = 0; i < CELLS; ++i) {
        // The table lists four column positions and four row positions: tile 6 takes columns[2]
        // and rows[1].
        const Rect tile = {c.columns[i % 4], c.rows[i / 4], c.tileWidth, c.tileHeight};
        EXPECT_EQ(tile, oracle::TileRect(w, h, i)) << "tile " << i;
    }
}

TEST(OracleLayout, LabelsAndTilesOfKnownClientSizes) {
    for (const rule_cases::LayoutCase& c : rule_cases::LAYOUT_CASES) {
        SCOPED_TRACE(c.name);
        ExpectLayout(c);
    }
    // This case stands outside the table, and the loop's traces ended with each pass, so it needs
    // its own.
    SCOPED_TRACE(rule_cases::MINIMISED_LAYOUT.name);
    ExpectLayout(rule_cases::MINIMISED_LAYOUT);
}

TEST(OracleLayout, TileExtentOfSmallAndGrowingGrids) {
    for (const rule_cases::TileExtentCase& c : rule_cases::TILE_EXTENT_CASES)
        EXPECT_EQ(c.tile, oracle::TileExtent(c.grid)) << "grid " << c.grid;
}

TEST(OracleRecord, PackedBoards) {
    for (const record_cases::PackedBoardCase& c : record_cases::PACKED_BOARD_CASES) {
        SCOPED_TRACE(c.name);
        uint8_t packed[8];
        oracle::PackBoard(c.cells, packed);
        // Compared with the table before unpacking: a round trip alone would also pass if both
        // functions swapped the nibbles.
        EXPECT_EQ(0, std::memcmp(c.packed, packed, 8));
        int32_t back[CELLS];
        oracle::UnpackBoard(packed, back);
        EXPECT_EQ(0, std::memcmp(c.cells, back, sizeof back));
    }
}

// A reference to the array, not a pointer, because ParseRecord takes exactly RECORD_SIZE bytes by
// reference.
const uint8_t (&WON_RECORD)[RECORD_SIZE] = record_cases::WON_GAME.bytes;

oracle::Record WonRecord() {
    const record_cases::WonGameCase& won = record_cases::WON_GAME;
    oracle::Record r = {};
    std::memcpy(r.board, won.board, sizeof r.board);
    std::memcpy(r.initialBoard, won.initialBoard, sizeof r.initialBoard);
    r.seed = won.seed;
    r.moveCount = won.moveCount;
    r.elapsedSeconds = won.elapsedSeconds;
    r.flags = won.flags;
    return r;
}

// Parsing starts from the table's bytes and not from the ones just encoded, so the same wrong
// offset in both functions cannot cancel out.
TEST(OracleRecord, EncodesAndParsesTheWonGame) {
    uint8_t bytes[RECORD_SIZE];
    oracle::EncodeRecord(WonRecord(), bytes);
    EXPECT_EQ(0, std::memcmp(WON_RECORD, bytes, RECORD_SIZE));

    const oracle::ParsedRecord parsed = oracle::ParseRecord(WON_RECORD);
    EXPECT_TRUE(parsed.formatOk);
    EXPECT_TRUE(parsed.contentsOk);
    const oracle::Record expected = WonRecord();
    // Fields are compared one at a time, since a memcmp of the whole Record would also take in any
    // padding after the one-byte flags.
    EXPECT_EQ(0, std::memcmp(expected.board, parsed.record.board, sizeof expected.board));
    EXPECT_EQ(0, std::memcmp(expected.initialBoard, parsed.record.initialBoard, sizeof expected.initialBoard));
    EXPECT_EQ(expected.seed, parsed.record.seed);
    EXPECT_EQ(expected.moveCount, parsed.record.moveCount);
    EXPECT_EQ(expected.elapsedSeconds, parsed.record.elapsedSeconds);
    EXPECT_EQ(expected.flags, parsed.record.flags);
    EXPECT_EQ(15, oracle::GapOf(parsed.record.board));
}

// Each record judged by its first 37 bytes: the format and the contents as the row's verdict says,
// and an accepted one read back field by field as the row says it loads (each flag one bit).
TEST(OracleRecord, VerdictsOfTheRecords) {
    for (const record_cases::RecordCase& c : record_cases::RECORD_CASES) {
        SCOPED_TRACE(c.name);
        const record_cases::RecordFile file = record_cases::FileOf(c);
        // ASSERT leaves the test here, so the memcpy below never reads past the end of a shorter
        // file. A longer one is allowed.
        ASSERT_GE(file.length, RECORD_SIZE) << "an edit is no list of hex pairs";
        uint8_t bytes[RECORD_SIZE];
        std::memcpy(bytes, file.bytes, RECORD_SIZE);
        const oracle::ParsedRecord parsed = oracle::ParseRecord(bytes);
        EXPECT_EQ(record_cases::FormatRight(c.verdict), parsed.formatOk);
        EXPECT_EQ(record_cases::ContentsRight(c.verdict), parsed.contentsOk);
        // For a refused record only the two verdicts are compared, not the fields read from it.
        if (c.verdict != record_cases::RecordVerdict::Accepted) continue;
        const oracle::Record& r = parsed.record;
        // Flags of 0x03 give 1 and 1; bits above the lowest two are left out of the text.
        EXPECT_EQ(c.loaded, record_cases::LoadedText(r.board, oracle::GapOf(r.board), r.initialBoard, r.seed,
                                                     r.moveCount, r.elapsedSeconds, r.flags & 0x01,
                                                     (r.flags >> 1) & 0x01));
    }
}

TEST(OracleRecord, ExtremeCountersRoundTrip) {
    oracle::Record r = WonRecord();
    // The largest unsigned count and a signed -1 are both 32 one-bits, so a sign or width lost on
    // the way would show.
    r.moveCount = 4294967295u;
    r.elapsedSeconds = -1;
    r.flags = 0xFF;
    uint8_t bytes[RECORD_SIZE];
    oracle::EncodeRecord(r, bytes);
    // Bytes 28 to 31 hold the move count and 32 to 35 the elapsed seconds.
    for (int32_t k = 28; k < 36; ++k)
        EXPECT_EQ(0xFF, bytes[k]) << "byte " << k;
    const oracle::ParsedRecord parsed = oracle::ParseRecord(bytes);
    EXPECT_EQ(4294967295u, parsed.record.moveCount);
    EXPECT_EQ(-1, parsed.record.elapsedSeconds);
    EXPECT_EQ(0xFF, parsed.record.flags);
    // The packed board just ahead of the changed fields must still match the won game's bytes.
    EXPECT_EQ(0, std::memcmp(WON_RECORD + record_cases::AT_BOARD, bytes + 8, 8));
}

}  // namespace
