// RandomTest.cpp: the random source, the bit-exact deal it drives, Restart dealing it again, and
// the fresh seed.
#include <gtest/gtest.h>
#include <string>
#include "Clock.h"
#include "CoreTest.h"
#include "Game.h"
#include "History.h"
#include "Random.h"
#include "SavedGame.h"

namespace {

// Names each instance after its case's seed, "Seed42".
struct SeedName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return "Seed" + std::to_string(info.param.seed);
    }
};

// An independent step of the generator, to tell how many values a deal has drawn.
uint32_t AdvanceState(uint32_t state, int32_t steps) {
    for (int32_t n = 0; n < steps; ++n) state = state * 0x343FDu + 0x269EC3u;
    return state;
}

struct SequenceCase {
    uint32_t seed;
    int32_t values[5];
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << "seed " << c.seed; }

const SequenceCase SEQUENCE_CASES[] = {
    {1u, {41, 18467, 6334, 26500, 19169}},
    {0u, {38, 7719, 21238, 2437, 8855}},
    // Bit 31 of the state never reaches a value, so these repeat the two sequences above.
    {0x80000001u, {41, 18467, 6334, 26500, 19169}},
    {0x80000000u, {38, 7719, 21238, 2437, 8855}},
};

class RandomSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequence, FirstFiveValues) {
    const SequenceCase& c = GetParam();
    SeedRandom(c.seed);
    EXPECT_EQ(randomState, c.seed);
    uint32_t reference = c.seed;
    for (int32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(NextRandom(), c.values[n]) << "value " << n;
        reference = AdvanceState(reference, 1);
        EXPECT_EQ(randomState, reference) << "state after value " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence, ::testing::ValuesIn(SEQUENCE_CASES), SeedName());

TEST(RandomValues, StayInFifteenBitsOverALongRun) {
    SeedRandom(0xFFFFFFFFu);
    int32_t lowest = 32767;
    int32_t highest = 0;
    for (int32_t n = 0; n < 100000; ++n) {
        const int32_t v = NextRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        if (v < lowest) lowest = v;
        if (v > highest) highest = v;
    }
    // The whole range is reached, so no bit of 16..30 is lost.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}

struct DealCase {
    uint32_t seed;
    int32_t passes;
    Board board;
};

void PrintTo(const DealCase& c, std::ostream* os) { *os << "seed " << c.seed; }

const DealCase DEAL_CASES[] = {
    {1u, 2, {{2, 13, 5, 10, 3, 9, 1, 4, 11, 14, 15, 7, 0, 8, 12, 6}}},
    {0u, 3, {{1, 0, 13, 3, 5, 7, 10, 9, 11, 2, 15, 14, 6, 12, 8, 4}}},
    {4294967295u, 1, {{9, 5, 12, 15, 11, 2, 8, 3, 7, 0, 6, 13, 14, 1, 10, 4}}},
    // Seeds that differ only in bit 31 deal the same board with the same number of passes.
    {2147483648u, 3, {{1, 0, 13, 3, 5, 7, 10, 9, 11, 2, 15, 14, 6, 12, 8, 4}}},
    {2147483649u, 2, {{2, 13, 5, 10, 3, 9, 1, 4, 11, 14, 15, 7, 0, 8, 12, 6}}},
    {2147483647u, 1, {{9, 5, 12, 15, 11, 2, 8, 3, 7, 0, 6, 13, 14, 1, 10, 4}}},
};

class PinnedDeal : public CoreTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(PinnedDeal, ShuffleOfTheSolvedBoard) {
    const DealCase& c = GetParam();
    const Board board = DealtBoard(c.seed);
    EXPECT_EQ(BoardText(board), BoardText(c.board));
    // Each pass draws exactly 15 values.
    EXPECT_EQ(randomState, AdvanceState(c.seed, 15 * c.passes))
        << "expected " << c.passes << " passes";
}

TEST_P(PinnedDeal, StartGameDealsFromTheSeed) {
    const DealCase& c = GetParam();
    gameState.seed = c.seed;
    StartGame();
    EXPECT_EQ(BoardText(gameState.board), BoardText(c.board));
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(c.board));
    EXPECT_EQ(gameState.gapIndex, FindGap(c.board));
    EXPECT_EQ(gameState.seed, c.seed);
    EXPECT_EQ(randomState, AdvanceState(c.seed, 15 * c.passes));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedDeal, ::testing::ValuesIn(DEAL_CASES), SeedName());

const DealCase& DealOf(uint32_t seed) {
    for (const DealCase& c : DEAL_CASES) {
        if (c.seed == seed) return c;
    }
    ADD_FAILURE() << "no pinned deal for seed " << seed;
    return DEAL_CASES[0];
}

// ---------------------------------------------------------------------------------------------
// Restart: whatever happened since the deal, it deals from the seed again.

const Board TWELVE_DOWN = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}};
const Board GAP_TOP_LEFT = {{0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12}};

struct RestartCase {
    const char* name;
    void (*before)();  // what happened to the game before the Restart
    uint32_t seed;     // the seed the game then holds, which the Restart must deal from
};

void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

const RestartCase RESTART_CASES[] = {
    {"AfterMovesAndATick",
     [] {
         gameState.seed = 0u;
         StartGame();
         const int32_t gap = gameState.gapIndex;
         ClickTile(gap ^ 1);
         ClickTile(gap);
         ClickTile(gap ^ 4);
         fakeShell.now += 30;
         OnClockTick(CLOCK_TIMER_ID);
         ASSERT_EQ(gameState.moveCount, 3u);
         ASSERT_EQ(gameState.elapsedSeconds, 30);
         ASSERT_EQ(history.historyCount, 4);
     },
     0u},
    {"AfterUndos",
     [] {
         gameState.seed = 1u;
         StartGame();
         for (int32_t k = 0; k < 5; ++k) ClickTile(gameState.gapIndex == 12 ? 13 : 12);
         Undo();
         Undo();
         ASSERT_EQ(gameState.moveCount, 3u);
         ASSERT_EQ(history.historyIndex, 3);
     },
     1u},
    // The load brings its own seed and an initial board that the Restart replaces.
    {"AfterALoad",
     [] {
         gameState.seed = 1u;
         StartGame();
         ApplyLoadedGame(DecodedRecord{Snapshot{GAP_TOP_LEFT, 0, 33u, 61, 0, 0}, TWELVE_DOWN, 4294967295u});
         ASSERT_TRUE(gameState.initialBoard == TWELVE_DOWN);
     },
     4294967295u},
    // Restart never reads the initial board, here one that no deal gave.
    {"OnAPlacedBoard",
     [] {
         PlaceGame(OrderedBoardWithGapAt(3));
         gameState.seed = 2147483648u;
     },
     2147483648u},
    // The deal seeds the random source afresh rather than going on from where it stands.
    {"AfterAMoveAndOtherDraws",
     [] {
         gameState.seed = 2147483649u;
         StartGame();
         ClickTile(gameState.gapIndex ^ 1);
         SeedRandom(12345u);
         for (int32_t n = 0; n < 7; ++n) NextRandom();
     },
     2147483649u},
};

class Restart : public CoreTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(Restart, DealsFromTheSeedAndStartsAFreshGame) {
    const RestartCase& c = GetParam();
    c.before();
    ASSERT_EQ(gameState.seed, c.seed);
    const bool timerRan = gameState.clockTimer != 0;
    fakeShell.now += 5;
    ClearShellLog();

    StartGame();

    const DealCase& deal = DealOf(c.seed);
    EXPECT_EQ(gameState.seed, c.seed);
    EXPECT_EQ(BoardText(gameState.board), BoardText(deal.board));
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(deal.board));
    EXPECT_EQ(gameState.gapIndex, FindGap(deal.board));
    EXPECT_EQ(randomState, AdvanceState(c.seed, 15 * deal.passes));
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_EQ(gameState.startTime, fakeShell.now);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(HistoryText(), "count 1 index 0; [0] " + LiveSnapshotText());
    EXPECT_EQ(ShellLogText(), std::string("RefreshAllTiles") + (timerRan ? "" : " SetClockTimer") +
                                  " SetPauseItemText(0,1) SetUndoRedoItems(1,1,1)");
}

INSTANTIATE_TEST_SUITE_P(Histories, Restart, ::testing::ValuesIn(RESTART_CASES), CaseName());

// Every deal is a solvable, unsolved permutation and draws a whole number of passes.
TEST(ShuffleBoard, EveryDealIsPlayable) {
    const uint32_t seeds[] = {0u,          1u,          2u,          3u,         7u,
                              42u,         1000u,       65535u,      65536u,     0x7FFFFFFFu,
                              0x80000000u, 0xDEADBEEFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
    uint32_t more = 0x9E3779B9u;
    for (int32_t n = 0; n < 2000; ++n) {
        const uint32_t seed = n < 14 ? seeds[n] : (more = more * 2654435761u + 1u);
        const Board board = DealtBoard(seed);
        ASSERT_TRUE(IsPermutation(board)) << "seed " << seed << ": " << BoardText(board);
        ASSERT_TRUE(IsSolvable(board)) << "seed " << seed << ": " << BoardText(board);
        ASSERT_FALSE(IsSolved(board)) << "seed " << seed;
        uint32_t reference = seed;
        int32_t passes = 0;
        while (reference != randomState && passes < 1000) {
            reference = AdvanceState(reference, 15);
            ++passes;
        }
        ASSERT_EQ(reference, randomState) << "seed " << seed << " drew no whole number of passes";
    }
}

struct MakeSeedCase {
    int64_t now;
    uint32_t ticks;
    uint32_t seed;
};

void PrintTo(const MakeSeedCase& c, std::ostream* os) {
    *os << "now " << c.now << ", ticks " << c.ticks;
}

const MakeSeedCase MAKE_SEED_CASES[] = {
    {0, 0u, 0u},
    {1700000000, 0u, 1700000000u},
    {1700000000, 123456u, 1700000000u ^ 123456u},
    // Only the low 32 bits of the calendar time count.
    {0x123456789LL, 0xFFFF0000u, 0x23456789u ^ 0xFFFF0000u},
    {-1, 0x0000FFFFu, 0xFFFF0000u},
    {4294967296LL, 0xFFFFFFFFu, 0xFFFFFFFFu},
};

class MakeSeedFromClocks : public CoreTest, public ::testing::WithParamInterface<MakeSeedCase> {};

TEST_P(MakeSeedFromClocks, CalendarLowBitsXorTicksCalendarReadFirst) {
    const MakeSeedCase& c = GetParam();
    fakeShell.now = c.now;
    fakeShell.ticks = c.ticks;
    fakeShell.recordClockReads = true;
    EXPECT_EQ(MakeSeed(), c.seed);
    EXPECT_EQ(ShellLogText(), "CurrentUnixTime CurrentTickCount");
}

INSTANTIATE_TEST_SUITE_P(Clocks, MakeSeedFromClocks, ::testing::ValuesIn(MAKE_SEED_CASES));

using NewGameTest = CoreTest;

// New takes its seed from the clocks and deals from it as Restart would.
TEST_F(NewGameTest, DealsFromTheFreshSeed) {
    fakeShell.now = 0x1'00000000LL;  // low 32 bits 0
    fakeShell.ticks = 1u;
    NewGame();
    EXPECT_EQ(gameState.seed, 1u);
    EXPECT_EQ(BoardText(gameState.board), BoardText(DEAL_CASES[0].board));
    EXPECT_EQ(history.historyCount, 1);
    EXPECT_EQ(gameState.moveCount, 0u);
}

}  // namespace
