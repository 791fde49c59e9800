// ClockTest.cpp: clock ticks, pause and resume, and the life of the one-second timer.
#include <gtest/gtest.h>
#include <string>
#include "Clock.h"
#include "CoreTest.h"
#include "Game.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Ticks

struct TickCase {
    const char* name;
    int32_t paused;
    int32_t solved;
    uintptr_t timerId;
    int64_t startTime;
    int64_t now;
    bool handled;
    int32_t elapsedAfter;  // the clock reads 7 before the tick
    const char* log;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

// Timer ids are pointer-sized: 3001 in the low 32 bits of a wider id is another timer. A 32-bit id
// has nothing above them, so there the row is one more id beside 3001.
constexpr uintptr_t CLOCK_ID_IN_THE_LOW_BITS =
    sizeof(uintptr_t) >= 8 ? static_cast<uintptr_t>((uint64_t{1} << 32) | CLOCK_TIMER_ID)
                           : CLOCK_TIMER_ID - 1;

const TickCase TICK_CASES[] = {
    {"Running", 0, 0, CLOCK_TIMER_ID, 1000, 1005, true, 5, "CurrentUnixTime RepaintTimeLabel"},
    // Both readings are whole seconds: a tick a second after the start shows 1.
    {"OneSecondAfterTheStart", 0, 0, CLOCK_TIMER_ID, 1000, 1001, true, 1,
     "CurrentUnixTime RepaintTimeLabel"},
    {"SameSecondAsTheStart", 0, 0, CLOCK_TIMER_ID, 1000, 1000, true, 0,
     "CurrentUnixTime RepaintTimeLabel"},
    // The system clock was set back.
    {"ClockSetBack", 0, 0, CLOCK_TIMER_ID, 1061, 1000, true, -61,
     "CurrentUnixTime RepaintTimeLabel"},
    // Only the low 32 bits of the difference count, read as signed.
    {"DifferenceWrapsAt32Bits", 0, 0, CLOCK_TIMER_ID, 0, 4294967296LL + 5, true, 5,
     "CurrentUnixTime RepaintTimeLabel"},
    {"DifferenceTwoToThe31", 0, 0, CLOCK_TIMER_ID, 0, 2147483648LL, true, INT32_MIN,
     "CurrentUnixTime RepaintTimeLabel"},
    {"DifferenceBelowIntMin", 0, 0, CLOCK_TIMER_ID, 2147483649LL, 0, true, INT32_MAX,
     "CurrentUnixTime RepaintTimeLabel"},
    // A tick still queued when the game was paused or won changes nothing and reads no clock.
    {"Paused", 1, 0, CLOCK_TIMER_ID, 1000, 1005, true, 7, ""},
    {"Solved", 0, 1, CLOCK_TIMER_ID, 1000, 1005, true, 7, ""},
    {"PausedAndSolved", 1, 1, CLOCK_TIMER_ID, 1000, 1005, true, 7, ""},
    // Any other timer is not the clock's, whatever the game's state.
    {"ForeignIdBelow", 0, 0, 3000, 1000, 1005, false, 7, ""},
    {"ForeignIdAbove", 0, 0, 3002, 1000, 1005, false, 7, ""},
    {"ForeignIdZero", 0, 0, 0, 1000, 1005, false, 7, ""},
    {"ForeignIdOne", 0, 0, 1, 1000, 1005, false, 7, ""},
    {"ForeignIdWhilePaused", 1, 0, 3000, 1000, 1005, false, 7, ""},
    {"ForeignIdMax", 0, 0, UINTPTR_MAX, 1000, 1005, false, 7, ""},
    {"ClockIdInTheLowBitsOnly", 0, 0, CLOCK_ID_IN_THE_LOW_BITS, 1000, 1005, false, 7, ""},
};

class Tick : public CoreTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Tick, RecomputesTheClockOnlyWhileRunning) {
    const TickCase& c = GetParam();
    PlaceGame(OrderedBoardWithGapAt(3), 5, 7);
    gameState.paused = c.paused;
    gameState.solved = c.solved;
    gameState.startTime = c.startTime;
    gameState.clockTimer = CLOCK_TIMER_ID;
    fakeShell.now = c.now;
    fakeShell.recordClockReads = true;
    const std::string historyBefore = HistoryText();

    EXPECT_EQ(OnClockTick(c.timerId), c.handled);

    EXPECT_EQ(ShellLogText(), c.log);
    EXPECT_EQ(gameState.elapsedSeconds, c.elapsedAfter);
    EXPECT_EQ(gameState.startTime, c.startTime);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.moveCount, 5u);
    EXPECT_EQ(HistoryText(), historyBefore);
}

INSTANTIATE_TEST_SUITE_P(Ticks, Tick, ::testing::ValuesIn(TICK_CASES), CaseName());

// ---------------------------------------------------------------------------------------------
// Pause and resume

class PauseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        fakeShell.now = 1000;
        gameState.seed = 1u;
        StartGame();
        fakeShell.recordClockReads = true;
        ClearShellLog();
    }

    static void TickAt(int64_t now) {
        fakeShell.now = now;
        OnClockTick(CLOCK_TIMER_ID);
    }
};

TEST_F(PauseTest, PauseStopsTheTimerWithoutReadingTheClock) {
    TickAt(1010);
    fakeShell.now = 1011;  // most of a second since the last tick: it is not counted
    ClearShellLog();

    TogglePause();

    EXPECT_EQ(ShellLogText(), "KillClockTimer SetTilesEnabled(0) SetPauseItemText(1,1)");
    EXPECT_EQ(gameState.paused, 1);
    EXPECT_EQ(gameState.clockTimer, 0u);
    EXPECT_EQ(gameState.elapsedSeconds, 10);
    EXPECT_EQ(gameState.startTime, 1000);
}

TEST_F(PauseTest, ResumeRebasesTheClockAndStartsTheTimer) {
    TickAt(1010);
    TogglePause();
    fakeShell.now = 1100;
    fakeShell.nextTimerId = 0x77;
    ClearShellLog();

    TogglePause();

    EXPECT_EQ(ShellLogText(),
              "CurrentUnixTime SetClockTimer SetTilesEnabled(1) SetPauseItemText(0,1)");
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.clockTimer, uintptr_t{0x77});
    EXPECT_EQ(gameState.elapsedSeconds, 10);
    EXPECT_EQ(gameState.startTime, 1090);
    // Time spent paused is not counted.
    TickAt(1105);
    EXPECT_EQ(gameState.elapsedSeconds, 15);
}

TEST_F(PauseTest, PauseAndResumeInTheSameSecondLeaveTheClockAlone) {
    TickAt(1042);
    TogglePause();
    TogglePause();
    EXPECT_EQ(gameState.elapsedSeconds, 42);
    EXPECT_EQ(gameState.startTime, 1000);
    TickAt(1042);
    EXPECT_EQ(gameState.elapsedSeconds, 42);
}

TEST_F(PauseTest, ANegativeClockGoesOnCountingUpAfterAResume) {
    TickAt(939);  // the system clock was set back 61 seconds
    ASSERT_EQ(gameState.elapsedSeconds, -61);
    TogglePause();
    fakeShell.now = 5000;
    TogglePause();
    EXPECT_EQ(gameState.startTime, 5061);
    TickAt(5001);
    EXPECT_EQ(gameState.elapsedSeconds, -60);
}

// Pausing neither looks at the solved flag nor moves a won game's clock.
TEST_F(PauseTest, ASolvedGamePausesAndResumesLikeAnyOther) {
    TickAt(1020);
    gameState.solved = 1;
    ClearShellLog();
    TogglePause();
    EXPECT_EQ(ShellLogText(), "KillClockTimer SetTilesEnabled(0) SetPauseItemText(1,1)");
    fakeShell.now = 1500;
    TogglePause();
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.startTime, 1480);
    TickAt(1600);
    EXPECT_EQ(gameState.elapsedSeconds, 20);
    EXPECT_EQ(gameState.solved, 1);
}

TEST_F(PauseTest, ClicksAreRefusedWhilePausedAndWorkAgainAfterResume) {
    TogglePause();
    ClearShellLog();
    ClickTile(13);
    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(gameState.moveCount, 0u);
    TogglePause();
    ClickTile(13);
    EXPECT_EQ(gameState.moveCount, 1u);
    EXPECT_EQ(gameState.gapIndex, 13);
}

// ---------------------------------------------------------------------------------------------
// The timer: started only when none runs, retried after a failure, kept across a win

TEST_F(CoreTest, StartAndStopTheTimerOnlyWhenNeeded) {
    StopClockTimer();
    EXPECT_EQ(ShellLogText(), "");
    StartClockTimer();
    StartClockTimer();
    EXPECT_EQ(ShellLogText(), "SetClockTimer");
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    StopClockTimer();
    StopClockTimer();
    EXPECT_EQ(ShellLogText(), "SetClockTimer KillClockTimer");
    EXPECT_EQ(gameState.clockTimer, 0u);
}

struct RetryCase {
    const char* name;
    void (*retry)();
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

void RetryByRestart() { StartGame(); }
void RetryByResume() {
    TogglePause();
    TogglePause();
}
void RetryByUndo() {
    ClickTile(13);
    Undo();
}

const RetryCase RETRY_CASES[] = {
    {"Restart", RetryByRestart},
    {"Resume", RetryByResume},
    {"Undo", RetryByUndo},
};

class TimerFailure : public CoreTest, public ::testing::WithParamInterface<RetryCase> {};

// A failed SetTimer leaves no timer and reports nothing; the next start tries again.
TEST_P(TimerFailure, LeavesTheClockStillUntilTheNextStartSucceeds) {
    fakeShell.nextTimerId = 0;
    gameState.seed = 1u;
    StartGame();
    EXPECT_EQ(gameState.clockTimer, 0u);
    EXPECT_EQ(ShellLogText(),
              "RefreshAllTiles SetClockTimer SetPauseItemText(0,1) SetUndoRedoItems(1,1,1)");

    fakeShell.nextTimerId = CLOCK_TIMER_ID;
    ClearShellLog();
    GetParam().retry();

    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    const std::string log = ShellLogText();
    // Nothing to stop: the failed timer was never set.
    EXPECT_EQ(log.find("KillClockTimer"), std::string::npos) << log;
    EXPECT_NE(log.find("SetClockTimer"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Retries, TimerFailure, ::testing::ValuesIn(RETRY_CASES), CaseName());

struct StartAfterCase {
    const char* name;
    bool win;
    bool pause;
    bool newGame;
    bool timerStarted;  // a second SetClockTimer
};

void PrintTo(const StartAfterCase& c, std::ostream* os) { *os << c.name; }

const StartAfterCase START_AFTER_CASES[] = {
    // The timer that kept running after the win goes on with its old phase.
    {"RestartAfterAWin", true, false, false, false},
    {"NewAfterAWin", true, false, true, false},
    {"RestartWhilePlaying", false, false, false, false},
    // Pausing stopped the timer, so the new game starts one.
    {"RestartWhilePaused", false, true, false, true},
    {"NewWhilePaused", false, true, true, true},
    {"NewWhileAWonGameIsPaused", true, true, true, true},
};

class StartAfter : public CoreTest, public ::testing::WithParamInterface<StartAfterCase> {};

TEST_P(StartAfter, StartsATimerOnlyWhenNoneRuns) {
    const StartAfterCase& c = GetParam();
    fakeShell.nextTimerId = 0x55;
    gameState.seed = 1u;
    StartGame();
    ASSERT_EQ(gameState.clockTimer, uintptr_t{0x55});
    if (c.win) {
        PlaceGame(OrderedBoardWithGapAt(14), 3, 9);
        ClickTile(15);
        ASSERT_EQ(gameState.solved, 1);
    }
    if (c.pause) TogglePause();
    fakeShell.nextTimerId = 0x66;
    fakeShell.now = 5000;
    fakeShell.ticks = 0;
    ClearShellLog();

    if (c.newGame) {
        fakeShell.now = 4294967296LL + 1;  // the fresh seed is 1 again
        NewGame();
    } else {
        StartGame();
    }

    EXPECT_EQ(ShellLogText().find("SetClockTimer") != std::string::npos, c.timerStarted)
        << ShellLogText();
    EXPECT_EQ(gameState.clockTimer, c.timerStarted ? uintptr_t{0x66} : uintptr_t{0x55});
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    EXPECT_EQ(gameState.startTime, fakeShell.now);
    EXPECT_EQ(BoardText(gameState.board), SEED_1_DEAL);
    // Tiles redrawn from the unpaused game, then the item reads "Pause" again.
    EXPECT_EQ(fakeShell.gameAtRefreshAllTiles.paused, 0);
    EXPECT_NE(ShellLogText().find("SetPauseItemText(0,1)"), std::string::npos) << ShellLogText();
    // The new game's clock runs: a tick counts from the new start.
    fakeShell.now += 3;
    OnClockTick(CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.elapsedSeconds, 3);
}

INSTANTIATE_TEST_SUITE_P(States, StartAfter, ::testing::ValuesIn(START_AFTER_CASES), CaseName());

}  // namespace
