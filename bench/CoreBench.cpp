// CoreBench.cpp: timings of a deal, a click, undo + redo and a save record's round trip.
#include <benchmark/benchmark.h>
#include <cstdint>
#include "BenchShell.h"
#include "Board.h"
#include "Game.h"
#include "GameState.h"
#include "History.h"
#include "SaveRecord.h"
#include "SavedGame.h"

namespace {

// A deal from a new seed each time: reseeding, the shuffle passes, and the game's reset.
void BM_Deal(benchmark::State& state) {
    uint32_t seed = 1u;
    for (auto _ : state) {
        gameState.seed = seed;
        seed = seed * 2654435761u + 1u;
        StartGame();
        benchmark::DoNotOptimize(gameState.board);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Deal);

// The gap in cell 3 and its row full: a click on cell 0 slides three tiles, one on cell 3 slides
// them back.
void PlaceGapAtTopRight() {
    gameState.seed = 1u;
    StartGame();
    for (int32_t i = 0; i < BOARD_CELLS; ++i) gameState.board[i] = i == 3 ? 0 : (i < 3 ? i + 1 : i);
    gameState.gapIndex = 3;
    ResetHistory();
}

// Two moves of three tiles each, with a history that never fills (reset every 256 moves).
void BM_ClickSlideThreeAndBack(benchmark::State& state) {
    PlaceGapAtTopRight();
    for (auto _ : state) {
        ClickTile(0);
        ClickTile(3);
        if (history.historyIndex >= 256) ResetHistory();
        benchmark::DoNotOptimize(gameState.board);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ClickSlideThreeAndBack);

// The same two moves into a full history: every push moves 511 snapshots down.
void BM_ClickIntoFullHistory(benchmark::State& state) {
    PlaceGapAtTopRight();
    while (history.historyCount < HISTORY_CAPACITY) {
        ClickTile(0);
        ClickTile(3);
    }
    for (auto _ : state) {
        ClickTile(0);
        ClickTile(3);
        benchmark::DoNotOptimize(history.historySlots[0]);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_ClickIntoFullHistory);

// One undo and one redo in a history of 100 moves: two restores of a running game.
void BM_UndoRedo(benchmark::State& state) {
    PlaceGapAtTopRight();
    for (int32_t n = 0; n < 50; ++n) {
        ClickTile(0);
        ClickTile(3);
    }
    for (auto _ : state) {
        Undo();
        Redo();
        benchmark::DoNotOptimize(gameState.board);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_UndoRedo);

// The live game encoded into a record and the record judged and decoded again.
void BM_EncodeDecode(benchmark::State& state) {
    gameState.seed = 1000u;
    StartGame();
    ClickTile(gameState.gapIndex ^ 1);
    DecodedRecord decoded;
    for (auto _ : state) {
        const SaveRecord record = EncodeLiveGame();
        benchmark::DoNotOptimize(record);
        const DecodeOutcome outcome = DecodeSaveRecord(record, decoded);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeDecode);

}  // namespace

BENCHMARK_MAIN();
