// CoreTest.h: the fixture (fresh core, fresh fake shell) and helpers shared by the core tests.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include "Board.h"
#include "FakeShell.h"
#include "GameState.h"
#include "History.h"
#include "Random.h"

// The board dealt from seed 1, as BoardText writes it (the deals themselves are pinned in RandomTest).
constexpr const char* SEED_1_DEAL = "2 13 5 10 | 3 9 1 4 | 11 14 15 7 | 0 8 12 6";

// Names each instance of a parameterised test after its case's `name`, so that a failure names its
// row: INSTANTIATE_TEST_SUITE_P(Boards, Pack, ::testing::ValuesIn(CASES), CaseName()).
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// Every test starts from the program-start state with an empty log; the fake clock reads 1000000.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreState();
        ResetFakeShell();
    }
};

// Forget what the fake has logged so far; its answers (clock, timer id) stay as they are.
inline void ClearShellLog() {
    fakeShell.logLength = 0;
    fakeShell.droppedEvents = 0;
}

// The log as text, one call per entry separated by single spaces, for example
// "RefreshTile(3) RefreshTile(2) RepaintMovesLabel SetUndoRedoItems(0,1,1)".
inline std::string ShellLogText() {
    std::string text;
    for (int32_t n = 0; n < fakeShell.logLength; ++n) {
        const ShellEvent& e = fakeShell.log[n];
        if (!text.empty()) text += ' ';
        switch (e.call) {
            case ShellCall::RefreshTile: text += "RefreshTile(" + std::to_string(e.a) + ")"; break;
            case ShellCall::RefreshAllTiles: text += "RefreshAllTiles"; break;
            case ShellCall::SetTilesEnabled:
                text += "SetTilesEnabled(" + std::to_string(e.a) + ")";
                break;
            case ShellCall::RepaintMovesLabel: text += "RepaintMovesLabel"; break;
            case ShellCall::RepaintTimeLabel: text += "RepaintTimeLabel"; break;
            case ShellCall::SetClockTimer: text += "SetClockTimer"; break;
            case ShellCall::KillClockTimer: text += "KillClockTimer"; break;
            case ShellCall::SetPauseItemText:
                text += "SetPauseItemText(" + std::to_string(e.a) + "," + std::to_string(e.b) + ")";
                break;
            case ShellCall::SetUndoRedoItems:
                text += "SetUndoRedoItems(" + std::to_string(e.a) + "," + std::to_string(e.b) +
                        "," + std::to_string(e.c) + ")";
                break;
            case ShellCall::RedrawMenuBar: text += "RedrawMenuBar"; break;
            case ShellCall::ShowWinMessage: text += "ShowWinMessage"; break;
            case ShellCall::CurrentUnixTime: text += "CurrentUnixTime"; break;
            case ShellCall::CurrentTickCount: text += "CurrentTickCount"; break;
        }
    }
    if (fakeShell.droppedEvents != 0)
        text += " ...(" + std::to_string(fakeShell.droppedEvents) + " more)";
    return text;
}

// A game in play on `board` (gap index from the board), not paused, not solved, with the given
// counters and a history that holds this state alone; the log is cleared afterwards.
inline void PlaceGame(const Board& board, uint32_t moveCount = 0, int32_t elapsedSeconds = 0) {
    ApplySnapshot(Snapshot{board, FindGap(board), moveCount, elapsedSeconds, 0, 0});
    gameState.initialBoard = board;
    ResetHistory();
    ClearShellLog();
}

// A board in play with the tiles 1..15 in reading order and the gap at cell `gap`.
inline Board OrderedBoardWithGapAt(int32_t gap) {
    Board board{};
    int32_t tile = 1;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) board[i] = i == gap ? 0 : tile++;
    return board;
}

// A board of the shared case tables' plain cells.
inline Board BoardOf(const int32_t (&cells)[BOARD_CELLS]) {
    Board board;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) board[i] = cells[i];
    return board;
}

// What a deal from `seed` gives: the solved board shuffled, the random source left where the
// shuffle leaves it.
inline Board DealtBoard(uint32_t seed) {
    Board board = SolvedBoard();
    SeedRandom(seed);
    ShuffleBoard(board);
    return board;
}

inline std::string BoardText(const Board& board) {
    std::string text;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        if (i != 0) text += i % BOARD_SIDE == 0 ? " | " : " ";
        text += std::to_string(board[i]);
    }
    return text;
}

// The 16 cells, then gapIndex, moveCount, elapsedSeconds, paused and solved, separated by spaces.
inline std::string SnapshotText(const Snapshot& s) {
    std::string text;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) text += std::to_string(s.board[i]) + ' ';
    return text + std::to_string(s.gapIndex) + ' ' + std::to_string(s.moveCount) + ' ' +
           std::to_string(s.elapsedSeconds) + ' ' + std::to_string(s.paused) + ' ' +
           std::to_string(s.solved);
}

// The position of the live game as the history would store it now.
inline std::string LiveSnapshotText() {
    Snapshot s;
    TakeSnapshot(s);
    return SnapshotText(s);
}

// Every field of two game records, as text, so a difference names the field.
inline std::string GameStateText(const GameState& g) {
    return "board " + BoardText(g.board) + "; gapIndex " + std::to_string(g.gapIndex) +
           "; initialBoard " + BoardText(g.initialBoard) + "; moveCount " +
           std::to_string(g.moveCount) + "; paused " + std::to_string(g.paused) + "; solved " +
           std::to_string(g.solved) + "; elapsedSeconds " + std::to_string(g.elapsedSeconds) +
           "; startTime " + std::to_string(g.startTime) + "; clockTimer " +
           std::to_string(static_cast<uint64_t>(g.clockTimer)) + "; seed " + std::to_string(g.seed);
}

inline std::string HistoryText() {
    std::string text = "count " + std::to_string(history.historyCount) + " index " +
                       std::to_string(history.historyIndex);
    for (int32_t k = 0; k < history.historyCount && k < HISTORY_CAPACITY; ++k) {
        text += "; [" + std::to_string(k) + "] " + SnapshotText(history.historySlots[k]);
    }
    return text;
}
