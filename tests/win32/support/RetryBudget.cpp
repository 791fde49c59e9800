// RetryBudget.cpp: the bounds of a refused save's or load's tries.
#include "RetryBudget.h"

namespace w32test {

// GetTickCount64 is GetTickCount's own count, without its wrap after 49.7 days.
Stopwatch::Stopwatch() : start_(GetTickCount64()) {}

uint32_t Stopwatch::Ms() const { return static_cast<uint32_t>(GetTickCount64() - start_); }

::testing::AssertionResult GaveUpAfterTheBudget(uint32_t tookMs) {
    if (tookMs < GIVES_UP_AFTER_MS) {
        return ::testing::AssertionFailure()
               << "gave up after " << tookMs << " ms, before its " << RETRY_BUDGET_MS
               << " ms of tries were over (at least " << GIVES_UP_AFTER_MS << " ms)";
    }
    return EndedWithinTheBound(tookMs);
}

::testing::AssertionResult EndedWithinTheBound(uint32_t tookMs) {
    if (tookMs > GIVES_UP_WITHIN_MS) {
        return ::testing::AssertionFailure() << "took " << tookMs << " ms, more than " << GIVES_UP_WITHIN_MS
                                             << " ms: the tries did not end with their budget";
    }
    return ::testing::AssertionSuccess() << "took " << tookMs << " ms";
}

}  // namespace w32test
