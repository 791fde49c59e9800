// BenchShell.h: an outward shell that does nothing, so the benchmarks measure the core alone.
#pragma once
#include <cstdint>

struct BenchShell {
    int64_t now;        // CurrentUnixTime
    uint32_t ticks;     // CurrentTickCount
    uintptr_t timerId;  // SetClockTimer's result
};

extern BenchShell benchShell;
