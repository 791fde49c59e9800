// AllocCount.cpp: counts the heap allocations made by 100,000 random core operations.
//
// The global allocation functions are replaced in this binary, so any operator new reached from
// the core (directly or through the standard library) is counted. It reports a figure and always
// exits 0: it measures, it does not judge.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include "BenchShell.h"
#include "Clock.h"
#include "Game.h"
#include "GameState.h"
#include "History.h"
#include "SaveRecord.h"
#include "SavedGame.h"

namespace {

uint64_t newCalls = 0;

void* Allocate(std::size_t size) {
    ++newCalls;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++newCalls;
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded);
    if (p == nullptr) std::abort();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int32_t OPERATIONS = 100000;

// The harness's own generator, apart from the game's, so dealing does not disturb the mix.
uint32_t mixState = 20240601u;

uint32_t Mix() {
    mixState ^= mixState << 13;
    mixState ^= mixState >> 17;
    mixState ^= mixState << 5;
    return mixState;
}

struct Tally {
    int32_t clicks, moves, wins, undos, redos, pauses, news, restarts, ticks, roundTrips, loads,
        rejected;
};

void RunOperation(Tally& tally) {
    const uint32_t pick = Mix() % 100u;
    if (pick < 55u) {
        // Mostly cells in play, now and then one just outside the board.
        const uint32_t before = gameState.moveCount;
        ClickTile(static_cast<int32_t>(Mix() % 18u) - 1);
        ++tally.clicks;
        if (gameState.moveCount != before) ++tally.moves;
        if (gameState.solved != 0 && gameState.moveCount != before) ++tally.wins;
    } else if (pick < 65u) {
        Undo();
        ++tally.undos;
    } else if (pick < 73u) {
        Redo();
        ++tally.redos;
    } else if (pick < 77u) {
        TogglePause();
        ++tally.pauses;
    } else if (pick < 79u) {
        benchShell.ticks += Mix() % 5000u;
        NewGame();
        ++tally.news;
    } else if (pick < 81u) {
        StartGame();
        ++tally.restarts;
    } else if (pick < 90u) {
        benchShell.now += static_cast<int64_t>(Mix() % 3u);
        OnClockTick(Mix() % 8u == 0u ? CLOCK_TIMER_ID + 1 : CLOCK_TIMER_ID);
        ++tally.ticks;
    } else if (pick < 95u) {
        const SaveRecord record = EncodeLiveGame();
        DecodedRecord decoded;
        if (DecodeSaveRecord(record, decoded) != DecodeOutcome::Accepted) ++tally.rejected;
        ++tally.roundTrips;
    } else {
        // Load: the live game's record, sometimes with a byte knocked out of place, or a game
        // one slide from the win, so that clicks win now and then.
        SaveRecord record = EncodeLiveGame();
        const uint32_t kind = Mix() % 4u;
        if (kind == 0u) {
            record.bytes[Mix() % SAVE_RECORD_SIZE] = static_cast<uint8_t>(Mix());
        } else if (kind == 1u) {
            Board nearlyWon = SolvedBoard();
            nearlyWon[14] = 0;
            nearlyWon[15] = 15;
            record = EncodeSaveRecord(Snapshot{nearlyWon, 14, 40u, 100, 0, 0},
                                      gameState.initialBoard, gameState.seed);
        }
        DecodedRecord decoded;
        if (DecodeSaveRecord(record, decoded) == DecodeOutcome::Accepted) {
            ApplyLoadedGame(decoded);
            ++tally.loads;
        } else {
            ++tally.rejected;
        }
    }
}

}  // namespace

int main() {
    // Prove the counter sees an allocation before trusting a zero from it.
    const uint64_t probeBefore = newCalls;
    void* probe = ::operator new(16);
    ::operator delete(probe);
    const bool counterWorks = newCalls == probeBefore + 1;

    gameState.seed = 1u;
    StartGame();
    Tally tally = {};
    const uint64_t before = newCalls;
    for (int32_t n = 0; n < OPERATIONS; ++n) RunOperation(tally);
    const uint64_t allocations = newCalls - before;

    std::printf("heap allocations in %d core operations: %llu\n", OPERATIONS,
                static_cast<unsigned long long>(allocations));
    std::printf(
        "  clicks %d (moves %d, wins %d), undo %d, redo %d, pause %d, new %d, restart %d, "
        "ticks %d, encode+decode %d, loads %d, rejected records %d\n",
        tally.clicks, tally.moves, tally.wins, tally.undos, tally.redos, tally.pauses, tally.news,
        tally.restarts, tally.ticks, tally.roundTrips, tally.loads, tally.rejected);
    if (!counterWorks) std::printf("  warning: the allocation counter missed a probe allocation\n");
    return 0;
}
