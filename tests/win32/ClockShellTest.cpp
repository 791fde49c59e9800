// ClockShellTest.cpp: the Win32 side of the game clock: the calendar seconds derived from the
// system FILETIME, the tick count, and the one-second timer set and killed on the main window.
#include <gtest/gtest.h>

#include <windows.h>

#include <ctime>

#include "Clock.h"
#include "GameState.h"
#include "Shell.h"
#include "ShellWin32.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::MainWindow;

constexpr uint64_t EPOCH = 116444736000000000ull;  // 1970-01-01 00:00:00 UTC as a FILETIME
constexpr uint64_t SECOND = 10000000ull;
// The timer asks for a tick every CLOCK_PERIOD_MS: one that has not come a few seconds after that
// is lost, not late. It proves that ticks come, not how soon.
constexpr DWORD TICK_DUE_MS = CLOCK_PERIOD_MS + 4000;

TEST(UnixTimeTest, FileTimeBecomesWholeSecondsSince1970TruncatedTowardZero) {
    struct Case {
        const char* name;
        uint64_t fileTime;
        int64_t seconds;
    };
    const Case cases[] = {
        {"the epoch", EPOCH, 0},
        {"just under a second after", EPOCH + SECOND - 1, 0},
        {"one second after", EPOCH + SECOND, 1},
        {"2024-01-01", EPOCH + 1704067200ull * SECOND, 1704067200},
        {"100 ns before the epoch", EPOCH - 1, 0},
        {"1.5 s before the epoch", EPOCH - SECOND - SECOND / 2, -1},
        {"one second before", EPOCH - SECOND, -1},
        {"1601-01-01", 0, -11644473600},
        {"the last second of year 3000", EPOCH + 32535244799ull * SECOND + SECOND - 1, 32535244799},
        {"the first second of year 3001", EPOCH + 32535244800ull * SECOND, -1},
        {"the largest signed FILETIME", 0x7FFFFFFFFFFFFFFFull, -1},
        {"a FILETIME with the top bit set", 0x8000000000000000ull, -1},
        {"all bits set", 0xFFFFFFFFFFFFFFFFull, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnixTimeFromFileTime(c.fileTime), c.seconds) << c.name;
    }
}

TEST(UnixTimeTest, CurrentTimeAgreesWithTheRuntimesCalendarClock) {
    const int64_t before = static_cast<int64_t>(_time64(nullptr));
    const int64_t now = CurrentUnixTime();
    const int64_t after = static_cast<int64_t>(_time64(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    // The system's tick count: read between two reads of it, whatever the delay between them
    // (the differences are unsigned, so a wrap of the count between the reads changes nothing).
    const uint32_t tickBefore = GetTickCount();
    const uint32_t tick = CurrentTickCount();
    const uint32_t tickAfter = GetTickCount();
    EXPECT_LE(tick - tickBefore, tickAfter - tickBefore);
}

class ClockTimerTest : public w32test::MainWindowTest {};

TEST_F(ClockTimerTest, TimerIsKilledByItsIdWhateverValueWasStored) {
    ASSERT_NE(gameState.clockTimer, 0u);
    // The stored value only marks that a timer runs; the kill names 3001 on the main window.
    gameState.clockTimer = 0xBAD;
    StopClockTimer();
    EXPECT_EQ(gameState.clockTimer, 0u);
    EXPECT_FALSE(KillTimer(MainWindow(), 3001)) << "the clock timer was still set";

    StartClockTimer();
    EXPECT_NE(gameState.clockTimer, 0u);
    // A running timer is not set a second time: the stored value stays as it was.
    const uintptr_t first = gameState.clockTimer;
    StartClockTimer();
    EXPECT_EQ(gameState.clockTimer, first);
    gameState.startTime -= 30;
    EXPECT_TRUE(w32test::PumpUntil([] { return gameState.elapsedSeconds >= 30; }, TICK_DUE_MS))
        << "no WM_TIMER 3001 reached the window after the restart";
}

TEST_F(ClockTimerTest, PausedGameHasNoTimerAndResumingCountsOnFromTheSameValue) {
    gameState.startTime -= 20;
    ASSERT_TRUE(w32test::PumpUntil([] { return gameState.elapsedSeconds >= 20; }, TICK_DUE_MS));
    SendMessageW(MainWindow(), WM_COMMAND, 1003, 0);
    const int32_t frozen = gameState.elapsedSeconds;
    const int64_t pausedAt = CurrentUnixTime();
    EXPECT_FALSE(KillTimer(MainWindow(), 3001));
    // Time spent paused is not counted. Once the calendar has gone on two seconds, a tick (one still
    // queued from before the pause, or a timer's that was left running) changes nothing.
    // (Pumped in short turns: with no timer set, nothing would wake a longer wait before its end.)
    const DWORD waitStarted = GetTickCount();
    while (CurrentUnixTime() < pausedAt + 2 && GetTickCount() - waitStarted < TICK_DUE_MS) w32test::PumpFor(50);
    ASSERT_GE(CurrentUnixTime(), pausedAt + 2) << "the calendar stood still";
    SendMessageW(MainWindow(), WM_TIMER, CLOCK_TIMER_ID, 0);
    EXPECT_EQ(gameState.elapsedSeconds, frozen);
    const int64_t beforeResume = CurrentUnixTime();
    SendMessageW(MainWindow(), WM_COMMAND, 1003, 0);
    const int64_t afterResume = CurrentUnixTime();
    EXPECT_NE(gameState.clockTimer, 0u);
    // Rebased: the clock origin is the calendar second read during the resume minus the frozen value.
    EXPECT_GE(gameState.startTime, beforeResume - frozen);
    EXPECT_LE(gameState.startTime, afterResume - frozen);
    // The clock goes on from `frozen`: a tick shows no more than the seconds since the resume.
    EXPECT_TRUE(w32test::PumpUntil([&] { return gameState.elapsedSeconds >= frozen + 1; }, TICK_DUE_MS));
    const int64_t seenAt = CurrentUnixTime();
    EXPECT_LE(gameState.elapsedSeconds, frozen + (seenAt - beforeResume));
}

}  // namespace
