// SavedGameTest.cpp: the record of the live game, and a loaded record made the live game.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Clock.h"
#include "CoreTest.h"
#include "Game.h"
#include "SavedGame.h"

namespace {

// Tests that a game survives saving and loading. One test pins the bytes EncodeLiveGame builds
// from gameState; the Load cases hand ApplyLoadedGame a made-up record and compare the exact order
// of shell calls, the new state and the history; the last two carry on with a game after it was
// loaded. They work on the global gameState and on fakeShell, which logs calls and supplies the
// time. Where the setup itself makes shell calls and the log is compared, the log is cleared just
// before the step under test.
const Board TWELVE_DOWN = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}};
const Board GAP_TOP_LEFT = {{0, 1, 2, 3, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12}};

TEST_F(CoreTest, EncodeLiveGameTakesTheFieldsAsTheyStand) {
    gameState.board = SolvedBoard();
    gameState.gapIndex = 15;
    gameState.initialBoard = TWELVE_DOWN;
    gameState.seed = 1000u;
    gameState.moveCount = 1u;
    gameState.elapsedSeconds = 5;
    gameState.solved = 1;
    gameState.startTime = 10;
    fakeShell.now = 99999;  // a save does not read the clock
    fakeShell.recordClockReads = true;

    const SaveRecord record = EncodeLiveGame();

    // Two cells share a byte, the even cell in the low half: tiles 1 and 2 give 0x21, and cells 10
    // and 11 of TWELVE_DOWN (tile 11 and the gap) give 0x0B. Numbers follow with the low byte
    // first, so 1000 (0x3E8) is E8 03 00 00. In the last byte, solved alone gives 0x02.
    const uint8_t expected[SAVE_RECORD_SIZE] = {
        'Q',  'D',  'L',  '1',  0x01, 0x00, 0x00, 0x00, 0x21, 0x43, 0x65, 0x87, 0xA9,
        0xCB, 0xED, 0x0F, 0x21, 0x43, 0x65, 0x87, 0xA9, 0x0B, 0xED, 0xCF, 0xE8, 0x03,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02};
    EXPECT_EQ(std::memcmp(record.bytes, expected, SAVE_RECORD_SIZE), 0);
    // A clock read would appear in this log; counted from startTime 10 it would make the elapsed
    // time 99989 instead of 5.
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(gameState.elapsedSeconds, 5);
}

// The initial board differs from the position and the seed is the largest 32-bit value, so swapped
// boards or a seed treated as signed would show.
DecodedRecord Loaded(const Board& board, int32_t paused, int32_t solved) {
    const Snapshot position = {board, FindGap(board), 33u, 61, paused, solved};
    return DecodedRecord{position, TWELVE_DOWN, 4294967295u};
}

struct LoadCase {
    const char* name;
    int32_t paused;
    int32_t solved;
    bool timerRunning;
    const char* log;
    bool timerAfter;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Only a game that is neither paused nor solved gets a new timer. KillClockTimer is expected just
// where a timer ran before the load, which is why the last case lacks it.
const LoadCase LOAD_CASES[] = {
    {"RunningGame", 0, 0, true,
     "RefreshAllTiles SetTilesEnabled(1) KillClockTimer CurrentUnixTime SetClockTimer "
     "SetPauseItemText(0,0) SetUndoRedoItems(0,0,0) RedrawMenuBar SetUndoRedoItems(1,1,1)",
     true},
    // Comes up paused: no timer, tiles disabled, the item reads "Resume".
    {"PausedGame", 1, 0, true,
     "RefreshAllTiles SetTilesEnabled(0) KillClockTimer SetPauseItemText(1,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar SetUndoRedoItems(1,1,1)",
     false},
    {"SolvedGame", 0, 1, true,
     "RefreshAllTiles SetTilesEnabled(1) KillClockTimer SetPauseItemText(0,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar SetUndoRedoItems(1,1,1)",
     false},
    {"PausedGameNoTimer", 1, 1, false,
     "RefreshAllTiles SetTilesEnabled(0) SetPauseItemText(1,0) SetUndoRedoItems(0,0,0) "
     "RedrawMenuBar SetUndoRedoItems(1,1,1)",
     false},
};

class Load : public CoreTest, public ::testing::WithParamInterface<LoadCase> {};

// Deal fields first, then the state restored (tiles, clock, items), then a history of it alone.
TEST_P(Load, AppliesDealFieldsThenRestoresThenResetsTheHistory) {
    const LoadCase& c = GetParam();
    // A game in progress with undo and redo states.
    gameState.seed = 1u;
    StartGame();
    // Clicking 12, or 13 when the gap is at 12, moves the gap back and forth. Four moves after the
    // start state make five states, and two undos go from index 4 to 2.
    for (int32_t k = 0; k < 4; ++k) ClickTile(gameState.gapIndex == 12 ? 13 : 12);
    Undo();
    Undo();
    ASSERT_EQ(history.historyCount, 5);
    ASSERT_EQ(history.historyIndex, 2);
    if (!c.timerRunning) StopClockTimer();
    fakeShell.now = 7000;
    fakeShell.recordClockReads = true;
    ClearShellLog();

    ApplyLoadedGame(Loaded(GAP_TOP_LEFT, c.paused, c.solved));

    EXPECT_EQ(ShellLogText(), c.log);
    // The tiles were drawn with the loaded deal fields and state already in place.
    EXPECT_EQ(BoardText(fakeShell.gameAtRefreshAllTiles.initialBoard), BoardText(TWELVE_DOWN));
    EXPECT_EQ(fakeShell.gameAtRefreshAllTiles.seed, 4294967295u);
    EXPECT_EQ(SnapshotText(fakeShell.positionAtRefreshAllTiles), LiveSnapshotText());

    EXPECT_EQ(BoardText(gameState.board), BoardText(GAP_TOP_LEFT));
    EXPECT_EQ(gameState.gapIndex, 0);
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(TWELVE_DOWN));
    EXPECT_EQ(gameState.seed, 4294967295u);
    EXPECT_EQ(gameState.moveCount, 33u);
    EXPECT_EQ(gameState.elapsedSeconds, 61);
    EXPECT_EQ(gameState.paused, c.paused);
    // GAP_TOP_LEFT is not a solved board, so in the solved cases this flag can only come from the
    // record, not from the tiles.
    EXPECT_EQ(gameState.solved, c.solved);
    EXPECT_EQ(gameState.clockTimer, c.timerAfter ? CLOCK_TIMER_ID : uintptr_t{0});
    if (c.timerAfter) {
        // The origin lies 61 seconds before the load, at 6939, so the clock goes on from the
        // loaded time.
        EXPECT_EQ(gameState.startTime, 7000 - 61);
    }
    EXPECT_EQ(HistoryText(), "count 1 index 0; [0] " + LiveSnapshotText());
    EXPECT_EQ(fakeShell.winMessages, 0);
}

INSTANTIATE_TEST_SUITE_P(States, Load, ::testing::ValuesIn(LOAD_CASES), CaseName());

TEST_F(CoreTest, ALoadedPausedGameStaysPausedUntilResumed) {
    ApplyLoadedGame(Loaded(GAP_TOP_LEFT, 1, 0));
    fakeShell.now += 100;
    ClearShellLog();
    // The tick is delivered by hand, 100 seconds later, to show that the pause itself holds the
    // time at 61.
    OnClockTick(CLOCK_TIMER_ID);
    ClickTile(1);
    Undo();
    Redo();
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(gameState.elapsedSeconds, 61);
    TogglePause();
    ClickTile(1);
    EXPECT_EQ(gameState.moveCount, 34u);
    EXPECT_EQ(gameState.gapIndex, 1);
}

// A game saved and loaded again goes on as it stood, except for the clock's origin and timer.
TEST_F(CoreTest, SaveThenLoadGivesTheSameGame) {
    gameState.seed = 0u;
    StartGame();
    const int32_t gap = gameState.gapIndex;
    // Flipping bit 0 gives the neighbour in the same row, and flipping bit 2 below gives one in
    // the same column; both stay within 0..15. From gap 15 the clicks go to 14, then 10.
    ClickTile(gap ^ 1);
    fakeShell.now += 17;
    OnClockTick(CLOCK_TIMER_ID);
    ClickTile(gap ^ 1 ^ 4);
    TogglePause();
    const GameState saved = gameState;
    Snapshot savedPosition;
    TakeSnapshot(savedPosition);
    const SaveRecord record = EncodeLiveGame();

    // Wiping the state and moving the clock to 50 leaves the record as the only source of the old
    // game.
    ResetCoreState();
    ResetFakeShell(50);
    DecodedRecord decoded;
    ASSERT_EQ(static_cast<int32_t>(DecodeSaveRecord(record, decoded)),
              static_cast<int32_t>(DecodeOutcome::Accepted));
    ApplyLoadedGame(decoded);

    EXPECT_EQ(LiveSnapshotText(), SnapshotText(savedPosition));
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(saved.initialBoard));
    EXPECT_EQ(gameState.seed, saved.seed);
    EXPECT_EQ(gameState.paused, 1);
    EXPECT_EQ(gameState.clockTimer, 0u);
    TogglePause();
    EXPECT_EQ(gameState.startTime, 50 - 17);
}

}  // namespace
