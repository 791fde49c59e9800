// RetryBudget.h: what a test can tell of the tries of a save or a load while another program
// holds the file, whatever the machine's speed: a refused command gives up only after its whole
// budget of waits, and within a few seconds of it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <gtest/gtest.h>
#include "SaveFile.h"

namespace w32test {

// The budget of app/SaveFile.cpp's tries of a refused rename or open, from its own header: tried
// every SAVE_RETRY_INTERVAL_MS until SAVE_RETRY_BUDGET_MS have passed on the tick count.
constexpr uint32_t RETRY_BUDGET_MS = SAVE_RETRY_BUDGET_MS;
// The least a refused save or load takes before its message: the whole budget. Exact, on any
// machine, when measured on the clock the program counts it on (Stopwatch): the program reads the
// tick count after the test's first reading and gives up only once it has moved on by the budget,
// before the test's second reading. (Measured on another clock it is not: on two loaded cores
// under Wine, a refused load whose tries the tick count saw take 1,000 ms took 979 ms on the
// performance counter.)
// A slow machine only takes longer; a command that gives up sooner did not try for its budget.
constexpr uint32_t GIVES_UP_AFTER_MS = RETRY_BUDGET_MS;
// The most: a few seconds past the budget, for a loaded machine (and the message box, at the
// command layer). Not a speed: a bound that proves the tries end.
constexpr uint32_t GIVES_UP_WITHIN_MS = RETRY_BUDGET_MS + 5000;
// A hold that outlasts GIVES_UP_WITHIN_MS by far, so that a command that gave up within that bound
// gave up, rather than outwaited the hold. Released as soon as the command has returned.
constexpr DWORD LONG_HOLD_MS = 30000;

// Milliseconds since it was made, on the tick count, the clock of the program's budget.
class Stopwatch {
public:
    Stopwatch();
    uint32_t Ms() const;

private:
    ULONGLONG start_;
};

// Success when a refused save or load that took `tookMs` tried for its whole budget and then gave
// up within the bound: GIVES_UP_AFTER_MS <= tookMs <= GIVES_UP_WITHIN_MS.
::testing::AssertionResult GaveUpAfterTheBudget(uint32_t tookMs);
// Success when a save or load that went through took at most GIVES_UP_WITHIN_MS.
::testing::AssertionResult EndedWithinTheBound(uint32_t tookMs);

}  // namespace w32test
