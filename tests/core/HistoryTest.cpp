// HistoryTest.cpp: the 512-state undo/redo history and what restoring a state does to the game.
#include <gtest/gtest.h>
#include <string>
#include "Clock.h"
#include "CoreTest.h"
#include "Game.h"

namespace {

// Seed 1 deals a board with the gap in cell 12; tile 8 beside it slides back and forth forever
// without the board ever being solved.
class HistoryTest : public CoreTest {
protected:
    // The base SetUp has to run first, and the seed has to be in place before StartGame, which
    // deals from it. Clearing the log last means a test body sees only the shell calls it causes
    // itself.
    void SetUp() override {
        CoreTest::SetUp();
        gameState.seed = 1u;
        StartGame();
        ClearShellLog();
    }

    // One second passes, the clock ticks, then one move: move n carries elapsed time n.
    static void TickAndMove() {
        // The tick comes before the click so that the snapshot pushed by the move already carries
        // the new second. With the two swapped, slot n would hold n - 1 seconds and the elapsed
        // time checks below would be off by one.
        fakeShell.now += 1;
        OnClockTick(CLOCK_TIMER_ID);
        // With the gap in cell 12 this clicks cell 13, whose tile slides over and leaves the gap
        // in 13. The next call then clicks 12 and slides it back, so a click is a legal move after
        // undos too.
        ClickTile(gameState.gapIndex == 12 ? 13 : 12);
    }

    // Plays n moves and then empties the log, so the log checks that follow are not drowned in the
    // calls made here.
    static void Moves(int32_t n) {
        for (int32_t k = 0; k < n; ++k) TickAndMove();
        ClearShellLog();
    }

    // The unsigned move count is cast so that it compares with signed loop counters. The counts
    // here stay at 600 or below, well within range.
    static int32_t SlotMoves(int32_t slot) {
        return static_cast<int32_t>(history.historySlots[slot].moveCount);
    }
};

TEST_F(CoreTest, ASnapshotHoldsBoardGapMovesClockAndFlagsInThisOrder) {
    gameState.board = OrderedBoardWithGapAt(9);
    gameState.gapIndex = 9;
    // Above INT32_MAX on purpose: a move count treated as signed would come out negative in the
    // text. The clock below is signed and has to keep its minus sign.
    gameState.moveCount = 4000000000u;
    gameState.elapsedSeconds = -5;
    gameState.paused = 1;
    gameState.solved = 0;
    // The seed is not part of a snapshot, so 77 must not turn up in the expected text.
    gameState.seed = 77u;
    Snapshot s;
    TakeSnapshot(s);
    EXPECT_EQ(SnapshotText(s), "1 2 3 4 5 6 7 8 9 0 10 11 12 13 14 15 9 4000000000 -5 1 0");
}

TEST_F(HistoryTest, AfterADealUndoAndRedoAreGrayedAndDoNothing) {
    // The dealt position itself takes slot 0, so a fresh history holds one state rather than none.
    EXPECT_EQ(history.historyCount, 1);
    EXPECT_EQ(history.historyIndex, 0);
    EXPECT_EQ(SnapshotText(history.historySlots[0]), LiveSnapshotText());
    const std::string before = GameStateText(gameState);
    // With clock reads logged as well, the empty log below shows that a refused Undo or Redo does
    // not even ask for the time.
    fakeShell.recordClockReads = true;
    Undo();
    Redo();
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(GameStateText(gameState), before);
    EXPECT_EQ(history.historyCount, 1);
    EXPECT_EQ(history.historyIndex, 0);
}

TEST_F(HistoryTest, EveryMoveUpTo511FillsTheNextSlot) {
    // Slot 0 belongs to the deal, so 511 moves bring the count to 1 + 511 = 512, the full
    // capacity. After move n the index is n and the count n + 1.
    for (int32_t n = 1; n <= 511; ++n) {
        ClearShellLog();
        TickAndMove();
        ASSERT_EQ(history.historyCount, n + 1);
        ASSERT_EQ(history.historyIndex, n);
        ASSERT_EQ(SnapshotText(history.historySlots[n]), LiveSnapshotText()) << "move " << n;
        ASSERT_EQ(SlotMoves(n), n);
        ASSERT_EQ(history.historySlots[n].elapsedSeconds, n);
        // Undo enabled, Redo grayed, menu bar redrawn.
        ASSERT_EQ(ShellLogText().substr(ShellLogText().rfind(' ') + 1), "SetUndoRedoItems(0,1,1)");
    }
    // Filling the last free slot has not yet pushed out the deal.
    EXPECT_EQ(SlotMoves(0), 0);
}

TEST_F(HistoryTest, TheMoveIntoAFullHistoryDropsTheOldestState) {
    Moves(511);
    ASSERT_EQ(history.historyCount, 512);
    ASSERT_EQ(history.historyIndex, 511);
    Snapshot before[HISTORY_CAPACITY];
    // The slots are copied because the next move shifts them in place, leaving nothing to compare
    // with afterwards.
    for (int32_t k = 0; k < HISTORY_CAPACITY; ++k) before[k] = history.historySlots[k];

    TickAndMove();

    EXPECT_EQ(history.historyCount, 512);
    EXPECT_EQ(history.historyIndex, 511);
    // Takes the last entry of the log. If the log held a single entry, rfind would return npos,
    // and npos + 1 wraps to 0, which takes the whole text.
    EXPECT_EQ(ShellLogText().substr(ShellLogText().rfind(' ') + 1), "SetUndoRedoItems(0,1,1)");
    // The states have moved down by one: slot 0 now holds what slot 1 held, the state after move
    // 1, and the deal is gone.
    for (int32_t k = 0; k < HISTORY_CAPACITY - 1; ++k) {
        ASSERT_EQ(SnapshotText(history.historySlots[k]), SnapshotText(before[k + 1]))
            << "slot " << k;
    }
    EXPECT_EQ(SnapshotText(history.historySlots[511]), LiveSnapshotText());
    EXPECT_EQ(SlotMoves(511), 512);
}

TEST_F(HistoryTest, AFullHistoryUndoesAtMost511MovesBackToTheFirstMove) {
    // Move 512 is the first to drop a state, so 600 moves drop 600 - 511 = 89 of them: the deal
    // and moves 1 to 88. Slot 0 is left with move 89 and slot 511 with move 600.
    Moves(600);
    ASSERT_EQ(history.historyCount, 512);
    for (int32_t n = 1; n <= 511; ++n) {
        Undo();
        ASSERT_EQ(history.historyIndex, 511 - n);
        ASSERT_EQ(gameState.moveCount, static_cast<uint32_t>(600 - n));
    }
    // The oldest state kept is the one after move 89; nothing older comes back.
    ClearShellLog();
    const std::string oldest = GameStateText(gameState);
    Undo();
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(GameStateText(gameState), oldest);
    EXPECT_EQ(gameState.moveCount, 89u);
}

// Only the index decides how a move is pushed: after undos in a full history there is room again.
TEST_F(HistoryTest, AMoveAfterUndosInAFullHistoryDropsTheRedoStates) {
    // Slots 0 to 511 now hold moves 9 to 520. Three undos go back to move 517 in slot 508.
    Moves(520);
    Undo();
    Undo();
    Undo();
    ASSERT_EQ(history.historyIndex, 508);
    const std::string slot0 = SnapshotText(history.historySlots[0]);
    TickAndMove();
    // The new state overwrites slot 509 and the count falls from 512 to 510, which puts the old
    // states in slots 510 and 511 out of reach.
    EXPECT_EQ(history.historyCount, 510);
    EXPECT_EQ(history.historyIndex, 509);
    // Nothing was shifted: the index was below 511, so the oldest state kept its place although
    // the history had been full.
    EXPECT_EQ(SnapshotText(history.historySlots[0]), slot0);
    EXPECT_EQ(SnapshotText(history.historySlots[509]), LiveSnapshotText());
    ClearShellLog();
    // The index, 509, is already the last of the 510 states, so there is nothing to redo.
    Redo();
    EXPECT_EQ(ShellLogText(), "");
}

struct DropCase {
    int32_t moves;
    int32_t undos;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a parameter in place
// of a raw byte dump.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.moves << " moves, " << c.undos << " undos";
}

class DroppedRedo : public HistoryTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedRedo, UndoingKMovesThenMovingDiscardsThem) {
    const DropCase& c = GetParam();
    Moves(c.moves);
    for (int32_t k = 0; k < c.undos; ++k) Undo();
    // Slot numbers equal move numbers only while no state has been dropped, so the cases must stay
    // at 511 moves or fewer.
    const int32_t index = c.moves - c.undos;
    ASSERT_EQ(history.historyIndex, index);
    ClearShellLog();
    TickAndMove();
    // The new move lands in slot index + 1 and becomes the last state. For 6 moves and 2 undos the
    // index is 4, so the count goes from 7 to 6 and the index to 5.
    EXPECT_EQ(history.historyCount, index + 2);
    EXPECT_EQ(history.historyIndex, index + 1);
    EXPECT_EQ(SnapshotText(history.historySlots[index + 1]), LiveSnapshotText());
    EXPECT_EQ(ShellLogText().substr(ShellLogText().rfind(' ') + 1), "SetUndoRedoItems(0,1,1)");
    ClearShellLog();
    const std::string after = GameStateText(gameState);
    Redo();
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(GameStateText(gameState), after);
}

INSTANTIATE_TEST_SUITE_P(Undos, DroppedRedo,
                         ::testing::Values(DropCase{6, 1}, DropCase{6, 2}, DropCase{6, 6},
                                           DropCase{1, 1}));

// Undo and Redo walk the states of three moves; each restores moves and clock of its snapshot and
// grays the items at either end.
struct StepCase {
    // "Undo" selects Undo; the loop below takes any other text as Redo.
    const char* op;
    int32_t index;      // historyIndex afterwards
    const char* items;  // the item update RestoreSnapshot makes, "" when nothing happened
};

TEST_F(HistoryTest, UndoAndRedoStepWithinTheirBounds) {
    Moves(3);
    const StepCase steps[] = {
        {"Redo", 3, ""},
        {"Undo", 2, "SetUndoRedoItems(0,0,0)"},
        {"Undo", 1, "SetUndoRedoItems(0,0,0)"},
        {"Undo", 0, "SetUndoRedoItems(1,0,0)"},
        {"Undo", 0, ""},
        {"Redo", 1, "SetUndoRedoItems(0,0,0)"},
        {"Redo", 2, "SetUndoRedoItems(0,0,0)"},
        {"Redo", 3, "SetUndoRedoItems(0,1,0)"},
        {"Redo", 3, ""},
        {"Undo", 2, "SetUndoRedoItems(0,0,0)"},
    };
    int32_t step = 0;
    for (const StepCase& s : steps) {
        ClearShellLog();
        // Time passes between steps so that a start time left over from the previous step cannot
        // match the one expected after a restore.
        fakeShell.now += 100;
        if (std::string(s.op) == "Undo") {
            Undo();
        } else {
            Redo();
        }
        SCOPED_TRACE("step " + std::to_string(step++) + ": " + s.op);
        EXPECT_EQ(history.historyIndex, s.index);
        // Stepping moves only the index. The deal and the three moves all stay stored, which is
        // what lets Redo reach them again.
        EXPECT_EQ(history.historyCount, 4);
        const std::string log = ShellLogText();
        if (*s.items == 0) {
            EXPECT_EQ(log, "");
        } else {
            // A restore logs other calls around the item update, so the text is searched for. Its
            // third argument is 0 because the menu bar is redrawn by a separate call afterwards,
            // unlike the update made by a move.
            EXPECT_NE(log.find(s.items), std::string::npos) << log;
            // The state of slot `index` is live, its clock going on from its own value.
            EXPECT_EQ(gameState.moveCount, static_cast<uint32_t>(s.index));
            // Move n was made at second n, so the slot number doubles as the expected clock value.
            EXPECT_EQ(gameState.elapsedSeconds, s.index);
            // Start time is now minus elapsed, so the time spent between steps does not count as
            // play.
            EXPECT_EQ(gameState.startTime, fakeShell.now - s.index);
            EXPECT_EQ(SnapshotText(history.historySlots[s.index]), LiveSnapshotText());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// RestoreSnapshot

struct RestoreCase {
    const char* name;
    int32_t paused;  // as stored in the snapshot: any non-zero value means set
    int32_t solved;
    // Whether a clock timer is set beforehand; this decides whether KillClockTimer appears in the
    // log.
    bool timerRunning;
    // The complete log, so a missing, extra or reordered call fails the case.
    const char* log;
    bool timerAfter;
    // True when the start time is recomputed from the restored clock. In the table this goes with
    // timerAfter: it happens only for a state neither paused nor solved.
    bool rebased;
};

void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

const RestoreCase RESTORE_CASES[] = {
    {"RunningStateTimerRunning", 0, 0, true,
     "RefreshAllTiles SetTilesEnabled(1) KillClockTimer CurrentUnixTime SetClockTimer "
     "SetPauseItemText(0,0) SetUndoRedoItems(0,0,0) RedrawMenuBar",
     true, true},
    {"RunningStateNoTimer", 0, 0, false,
     "RefreshAllTiles SetTilesEnabled(1) CurrentUnixTime SetClockTimer SetPauseItemText(0,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar",
     true, true},
    {"PausedState", 1, 0, true,
     "RefreshAllTiles SetTilesEnabled(0) KillClockTimer SetPauseItemText(1,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar",
     false, false},
    // A solved state keeps its tiles enabled but stops the clock.
    {"SolvedState", 0, 1, true,
     "RefreshAllTiles SetTilesEnabled(1) KillClockTimer SetPauseItemText(0,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar",
     false, false},
    {"PausedAndSolvedNoTimer", 1, 1, false,
     "RefreshAllTiles SetTilesEnabled(0) SetPauseItemText(1,0) SetUndoRedoItems(0,0,0) "
     "RedrawMenuBar",
     false, false},
    {"FlagsOtherThanOne", 7, -1, true,
     "RefreshAllTiles SetTilesEnabled(0) KillClockTimer SetPauseItemText(1,0) "
     "SetUndoRedoItems(0,0,0) RedrawMenuBar",
     false, false},
};

class Restore : public CoreTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, StateFirstThenTilesClockAndMenuInOrder) {
    const RestoreCase& c = GetParam();
    gameState.seed = 4242u;
    gameState.initialBoard = OrderedBoardWithGapAt(0);
    gameState.board = OrderedBoardWithGapAt(15);
    // A marker value: a paused or solved state has to leave the start time at 555, since no clock
    // is started from it.
    gameState.startTime = 555;
    gameState.clockTimer = c.timerRunning ? CLOCK_TIMER_ID : 0;
    history.historyCount = 3;
    // The middle one of three states has neighbours on both sides, hence SetUndoRedoItems(0,0,0)
    // in every row.
    history.historyIndex = 1;
    // The timer field must take the id handed out by the shell, so the fake is given a
    // recognisable one.
    fakeShell.nextTimerId = 0x1234;
    fakeShell.recordClockReads = true;
    const Board board = OrderedBoardWithGapAt(6);
    const Snapshot s = {board, 6, 4294967294u, 77, c.paused, c.solved};

    RestoreSnapshot(s);

    EXPECT_EQ(ShellLogText(), c.log);
    // Flags are stored in the game as 0 or 1 whatever the snapshot held: 7 and -1 both become 1.
    const int32_t paused = c.paused != 0 ? 1 : 0;
    const int32_t solved = c.solved != 0 ? 1 : 0;
    EXPECT_EQ(BoardText(gameState.board), BoardText(board));
    EXPECT_EQ(gameState.gapIndex, 6);
    EXPECT_EQ(gameState.moveCount, 4294967294u);
    EXPECT_EQ(gameState.elapsedSeconds, 77);
    EXPECT_EQ(gameState.paused, paused);
    EXPECT_EQ(gameState.solved, solved);
    EXPECT_EQ(gameState.clockTimer, c.timerAfter ? uintptr_t{0x1234} : uintptr_t{0});
    EXPECT_EQ(gameState.startTime, c.rebased ? fakeShell.now - 77 : 555);
    // The tiles were drawn from the restored state.
    EXPECT_EQ(SnapshotText(fakeShell.positionAtRefreshAllTiles), LiveSnapshotText());
    // Neither the deal nor the history counters are touched.
    EXPECT_EQ(gameState.seed, 4242u);
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(OrderedBoardWithGapAt(0)));
    EXPECT_EQ(history.historyCount, 3);
    EXPECT_EQ(history.historyIndex, 1);
    // Restoring a solved state is not a win, so no message is shown.
    EXPECT_EQ(fakeShell.winMessages, 0);
}

INSTANTIATE_TEST_SUITE_P(States, Restore, ::testing::ValuesIn(RESTORE_CASES), CaseName());

// The 32-bit clock value is sign-extended before it is taken from the calendar time.
TEST_F(CoreTest, RestoringANegativeClockPutsTheStartInTheFuture) {
    // The fake clock stands at 1000000. An elapsed time of -61 gives 1000000 + 61, and INT32_MIN
    // gives 2148483648, which no longer fits in 32 bits.
    const struct {
        int32_t elapsed;
        int64_t startTime;
    } cases[] = {
        {-1, 1000001},
        {-61, 1000061},
        {INT32_MIN, 1000000 + 2147483648LL},
        {INT32_MAX, 1000000 - 2147483647LL},
    };
    for (const auto& c : cases) {
        // Zeroed flags mean running and unsolved, the one kind of state for which the start time
        // is recomputed.
        Snapshot s{};
        s.elapsedSeconds = c.elapsed;
        RestoreSnapshot(s);
        EXPECT_EQ(gameState.startTime, c.startTime) << "elapsed " << c.elapsed;
        EXPECT_EQ(gameState.elapsedSeconds, c.elapsed);
    }
}

TEST_F(HistoryTest, UndoWhilePausedResumesTheGame) {
    Moves(2);
    TogglePause();
    ASSERT_EQ(gameState.paused, 1);
    // Pausing has already cleared the timer, which is why the log below has no KillClockTimer
    // before SetClockTimer.
    ASSERT_EQ(gameState.clockTimer, 0u);
    fakeShell.now += 500;
    ClearShellLog();

    Undo();

    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    // The snapshot of move 1 was taken while the game was running, so it brings back both its
    // clock of 1 second and the unpaused flag. The 500 seconds spent paused are not counted.
    EXPECT_EQ(gameState.elapsedSeconds, 1);
    EXPECT_EQ(gameState.startTime, fakeShell.now - 1);
    EXPECT_EQ(ShellLogText(),
              "RefreshAllTiles SetTilesEnabled(1) SetClockTimer SetPauseItemText(0,0) "
              "SetUndoRedoItems(0,0,0) RedrawMenuBar");
    // The clock goes on from the restored value.
    fakeShell.now += 4;
    OnClockTick(CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.elapsedSeconds, 5);
}

TEST_F(CoreTest, UndoOfTheWinningMoveRunsTheClockAgainRedoStopsItSilently) {
    gameState.clockTimer = CLOCK_TIMER_ID;
    // One move from the end: tile 15 sits in cell 15 and the gap in cell 14, so clicking 15 solves
    // the board.
    PlaceGame(OrderedBoardWithGapAt(14), 10, 40);
    fakeShell.now = 2000;
    ClickTile(15);
    ASSERT_EQ(gameState.solved, 1);
    ASSERT_EQ(fakeShell.winMessages, 1);
    fakeShell.now = 2100;
    ClearShellLog();

    Undo();
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_EQ(gameState.moveCount, 10u);
    EXPECT_EQ(gameState.gapIndex, 14);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.startTime, 2100 - 40);
    // KillClockTimer comes first because the timer is still set after the winning click. Undo is
    // grayed since the placed position is the oldest state.
    EXPECT_EQ(
        ShellLogText(),
        "RefreshAllTiles SetTilesEnabled(1) KillClockTimer SetClockTimer SetPauseItemText(0,0) "
        "SetUndoRedoItems(1,0,0) RedrawMenuBar");

    ClearShellLog();
    Redo();
    EXPECT_EQ(gameState.solved, 1);
    EXPECT_EQ(gameState.moveCount, 11u);
    EXPECT_EQ(gameState.clockTimer, 0u);
    // Still the one message from the original win; reaching the solved state through Redo does not
    // announce it again.
    EXPECT_EQ(fakeShell.winMessages, 1);
    EXPECT_EQ(ShellLogText(),
              "RefreshAllTiles SetTilesEnabled(1) KillClockTimer SetPauseItemText(0,0) "
              "SetUndoRedoItems(0,1,0) RedrawMenuBar");
    // Ticks change nothing in the won state, and clicks are refused.
    fakeShell.now = 2500;
    ClearShellLog();
    OnClockTick(CLOCK_TIMER_ID);
    // Cell 11 lies directly above the gap in cell 15, so only the solved flag can be the reason
    // this click is refused.
    ClickTile(11);
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(gameState.elapsedSeconds, 40);
}

// Pausing takes no snapshot and leaves the items alone.
TEST_F(HistoryTest, PauseAndResumeLeaveTheHistoryAlone) {
    Moves(3);
    // One step back leaves states on both sides of the index, so a pause that cut off the redo
    // states would show up in the text.
    Undo();
    ClearShellLog();
    const std::string before = HistoryText();
    TogglePause();
    TogglePause();
    EXPECT_EQ(HistoryText(), before);
    EXPECT_EQ(ShellLogText().find("SetUndoRedoItems"), std::string::npos) << ShellLogText();
}

}  // namespace
