// AllocCounter.h: counts of heap allocations made through the wrapped allocators of the alloc_soak link.
#pragma once
#include <cstdint>

// Which allocator a call went through; the order of the names printed by AllocName.
enum AllocKind : int32_t {
    ALLOC_MALLOC,
    ALLOC_CALLOC,
    ALLOC_REALLOC,
    ALLOC_ALIGNED,
    ALLOC_STRDUP,
    ALLOC_OPERATOR_NEW,
    ALLOC_HEAP,
    ALLOC_LOCAL,
    ALLOC_GLOBAL,
    ALLOC_VIRTUAL,
    ALLOC_KINDS
};

constexpr int32_t ALLOC_CALLER_CAPACITY = 32;

struct AllocCaller {
    uintptr_t address;  // return address of the allocator call
    AllocKind kind;
    int64_t count;
};

struct AllocCounts {
    int64_t byKind[ALLOC_KINDS];
    int64_t total;
    AllocCaller callers[ALLOC_CALLER_CAPACITY];  // distinct call sites, first come first kept
    int32_t callerCount;
    int64_t callersDropped;                       // calls from sites beyond the capacity
};

// Counting is off until armed; disarming keeps the counts.
void ArmAllocCounter(bool armed);
// Zeroes every count and caller.
void ResetAllocCounts();
const AllocCounts& CurrentAllocCounts();
const char* AllocName(AllocKind kind);
