// SaveTestGame.h: for the save and load tests: a game with a history to put on the board, everything
// of the live game a command could change (to prove a failed one changed nothing), and records.
#pragma once
#include <windows.h>
#include <cstdint>
#include <initializer_list>
#include <gtest/gtest.h>
#include "FileDialogDriver.h"
#include "GameState.h"
#include "History.h"
#include "SavedGame.h"  // EncodeLiveGame: the record of the live game as a save would write it now
#include "Win32TestSupport.h"  // Command, ShowedOnlyError, ShowedNoBox

namespace w32test {

// The live game, the history, the tiles and the menu as a player or the program could tell apart.
struct ObservedGame {
    GameState game;
    int32_t historyCount;
    int32_t historyIndex;
    Snapshot slots[8];  // the first ones, enough for the short games of these tests
    bool undoGrayed;
    bool redoGrayed;
    wchar_t pauseItem[128];
    wchar_t tileText[16][8];
    bool tileEnabled[16];
};

ObservedGame ObserveGame();
// Success when every observed value is the same; otherwise names what differs.
::testing::AssertionResult SameGame(const ObservedGame& before, const ObservedGame& after);
// Success when the live game is the saved one again, as a load brings it back: its boards, gap,
// seed, moves, time and flags, a history that holds it alone, and tiles that show it; otherwise
// names what differs.
::testing::AssertionResult LoadedBack(const ObservedGame& saved);

// A game in the middle of play: a placed board, two moves, one of them undone (so both Undo and
// Redo are enabled), and a clock that has run 7 seconds and is still running.
void PlayGameWithHistory();
// Ticks the clock as if `seconds` more had passed since its origin.
void AdvanceClock(int32_t seconds);

// A solvable board and the solvable, unsolved board it was "dealt" from.
extern const Board LOADED_BOARD;
extern const Board LOADED_INITIAL;
// Bytes of an earlier save that a failed save must leave as they are.
extern const uint8_t OLD_SAVE[SAVE_RECORD_SIZE];
// A valid record of those boards.
SaveRecord ValidRecord(uint32_t seed, uint32_t moveCount, int32_t elapsedSeconds, uint8_t flags);

// Plays `steps` on the file dialogs (and the boxes over them) while the commands run one after the
// other, the boxes seen counted afresh: success when every step ran and no window came that the
// script did not expect. FileDialogResult() and Boxes() keep what was seen.
::testing::AssertionResult RunWithDialogs(const FileDialogStep* steps, int32_t count,
                                          std::initializer_list<uint16_t> commands);
template <int32_t N>
::testing::AssertionResult RunWithDialogs(const FileDialogStep (&steps)[N],
                                          std::initializer_list<uint16_t> commands) {
    return RunWithDialogs(steps, N, commands);
}

// A game with history, then Save As and Load From, each dialog cancelled: success when both dialogs
// ran, no message followed either and the game is as it was. FileDialogResult() keeps what the
// dialogs showed.
::testing::AssertionResult CancellingBothDialogsChangesNothing();

}  // namespace w32test
