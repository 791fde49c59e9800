// BenchTiming.h: the benchmarks' clock (QueryPerformanceCounter), the median of a set of samples, and
// the parsing of a count argument.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cwchar>

inline int64_t BenchNow() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

inline double BenchMilliseconds(int64_t ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(f.QuadPart);
}

inline double BenchMicroseconds(int64_t ticks) { return 1000.0 * BenchMilliseconds(ticks); }

// Sorts the values in place (insertion sort: a few thousand samples at most, and no heap);
// 0 for no values.
inline double SortAndMedian(double* values, int32_t count) {
    for (int32_t i = 1; i < count; ++i) {
        const double v = values[i];
        int32_t j = i - 1;
        while (j >= 0 && values[j] > v) {
            values[j + 1] = values[j];
            --j;
        }
        values[j + 1] = v;
    }
    if (count <= 0) return 0.0;
    if (count % 2 == 1) return values[count / 2];
    return 0.5 * (values[count / 2 - 1] + values[count / 2]);
}

// A count from the command line in 1..most; -1 for anything else.
inline int32_t ParseCount(const wchar_t* text, int32_t most) {
    const long value = std::wcstol(text, nullptr, 10);
    if (value < 1 || value > most) return -1;
    return static_cast<int32_t>(value);
}
