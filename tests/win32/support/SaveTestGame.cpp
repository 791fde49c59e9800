// SaveTestGame.cpp: observing and staging the live game for the save and load tests.
#include "SaveTestGame.h"
#include <cstring>
#include "Ids.h"
#include "Shell.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace w32test {

// Stages a game, records it as both memory and screen, and compares such records. ObserveGame
// copies gameState, the history and the texts and states of the controls; SameGame compares two
// copies around a command that must change nothing, while LoadedBack compares one copy with the
// live game after a load. PlayGameWithHistory supplies a game whose fields are worth comparing.
// RunWithDialogs has the dialog answers ready before it sends a command, because a modal dialog
// keeps Command from returning until it is closed.
const Board LOADED_INITIAL = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15}};
// LOADED_INITIAL after tile 10 slid down into the gap.
const Board LOADED_BOARD = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 10, 14, 15}};

// The text is shorter than the array and the rest is zero, so sizeof gives a full record. A longer
// text must still fit with its terminator.
const uint8_t OLD_SAVE[SAVE_RECORD_SIZE] = "an earlier save, kept byte for byte.";

ObservedGame ObserveGame() {
    ObservedGame seen = {};
    seen.game = gameState;
    seen.historyCount = history.historyCount;
    seen.historyIndex = history.historyIndex;
    // Copies all eight slots, used or not; SameGame looks only at those below historyCount.
    for (int32_t i = 0; i < 8; ++i) seen.slots[i] = history.historySlots[i];
    seen.undoGrayed = Grayed(IDM_UNDO);
    seen.redoGrayed = Grayed(IDM_REDO);
    MenuText(uiState.fileMenu, IDM_PAUSE, MF_BYCOMMAND, seen.pauseItem);
    for (int32_t i = 0; i < 16; ++i) {
        GetWindowTextW(uiState.tileButtons[i], seen.tileText[i], 8);
        seen.tileEnabled[i] = IsWindowEnabled(uiState.tileButtons[i]) != FALSE;
    }
    return seen;
}

::testing::AssertionResult SameGame(const ObservedGame& a, const ObservedGame& b) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool same = true;
    ::testing::Message what;
    // Collects the names of all differing parts before the result is made, so one failure shows
    // everything that a command changed.
    auto differs = [&](const char* name) {
        same = false;
        what << name << " ";
    };
    if (a.game.board != b.game.board) differs("board");
    if (a.game.initialBoard != b.game.initialBoard) differs("initialBoard");
    if (a.game.gapIndex != b.game.gapIndex) differs("gapIndex");
    if (a.game.moveCount != b.game.moveCount) differs("moveCount");
    if (a.game.paused != b.game.paused) differs("paused");
    if (a.game.solved != b.game.solved) differs("solved");
    if (a.game.elapsedSeconds != b.game.elapsedSeconds) {
        // A real clock tick may have come in meanwhile (a slow run): that is the clock going on from
        // the same origin, not a change made by the command.
        const int64_t shown = CurrentUnixTime() - b.game.startTime;
        // Example: origin 1000, 5 seconds before and 6 after, compared at 1006 or 1007. `shown` is
        // then 6 or 7, and 6 lies within shown - 1 to shown, so it is a tick. The second of slack
        // covers time passing between the observation and this line; 12 seconds would be reported
        // as a change.
        const bool ticked = b.game.clockTimer != 0 && a.game.startTime == b.game.startTime &&
                            b.game.elapsedSeconds > a.game.elapsedSeconds &&
                            b.game.elapsedSeconds >= shown - 1 && b.game.elapsedSeconds <= shown;
        if (!ticked) differs("elapsedSeconds");
    }
    if (a.game.startTime != b.game.startTime) differs("startTime");
    if (a.game.clockTimer != b.game.clockTimer) differs("clockTimer");
    if (a.game.seed != b.game.seed) differs("seed");
    if (a.historyCount != b.historyCount) differs("historyCount");
    if (a.historyIndex != b.historyIndex) differs("historyIndex");
    // Bounded by the first game's count alone: a different count in the second has already been
    // reported above.
    for (int32_t i = 0; i < 8 && i < a.historyCount; ++i) {
        // A snapshot is 21 words without padding: equal bytes are equal items.
        if (std::memcmp(&a.slots[i], &b.slots[i], sizeof(Snapshot)) != 0) {
            differs("history slot");
            break;
        }
    }
    if (a.undoGrayed != b.undoGrayed) differs("Undo item");
    if (a.redoGrayed != b.redoGrayed) differs("Redo item");
    if (lstrcmpW(a.pauseItem, b.pauseItem) != 0) differs("Pause item");
    for (int32_t i = 0; i < 16; ++i) {
        if (lstrcmpW(a.tileText[i], b.tileText[i]) != 0 || a.tileEnabled[i] != b.tileEnabled[i]) {
            differs("tiles");
            break;
        }
    }
    if (same) return result;
    return ::testing::AssertionFailure() << "changed: " << what;
}

::testing::AssertionResult LoadedBack(const ObservedGame& saved) {
    const GameState& live = gameState;
    const char* differs = nullptr;
    // The chain stops at the first difference. A load starts the history anew, so it must hold one
    // item at index 0 whatever the saved game had, and the clock's origin and timer are not
    // compared, since they belong to the running session.
    if (saved.game.board != live.board) differs = "board";
    else if (saved.game.initialBoard != live.initialBoard) differs = "initialBoard";
    else if (saved.game.gapIndex != live.gapIndex) differs = "gapIndex";
    else if (saved.game.seed != live.seed) differs = "seed";
    else if (saved.game.moveCount != live.moveCount) differs = "moveCount";
    else if (saved.game.elapsedSeconds != live.elapsedSeconds) differs = "elapsedSeconds";
    else if (saved.game.paused != live.paused) differs = "paused";
    else if (saved.game.solved != live.solved) differs = "solved";
    else if (history.historyCount != 1 || history.historyIndex != 0) differs = "history";
    if (differs != nullptr) return ::testing::AssertionFailure() << differs << " differs after the load";
    return TilesMirrorBoard();
}

void AdvanceClock(int32_t seconds) {
    // Moving the origin back makes time seem to have passed: with 7 seconds, an origin of 1000
    // becomes 993. The timer message is then sent directly, so the tick is handled before this
    // returns and no test has to wait.
    gameState.startTime -= seconds;
    SendMessageW(MainWindow(), WM_TIMER, CLOCK_TIMER_ID, 0);
}

// Leaves a game with a move made, a move undone and time on the clock, so that a command which
// resets any of these is noticed.
void PlayGameWithHistory() {
    // One move from solved after the first slide back; the two moves below keep it unsolved.
    const int32_t cells[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
    PlaceBoard(cells);
    // The command id counts cells, not tile values: cell 10 holds 11 and the gap is at cell 11.
    // After the slide the gap is at cell 10, directly above cell 14, which holds 15.
    Command(IDC_TILE_FIRST + 10);  // 11 slides right
    Command(IDC_TILE_FIRST + 14);  // 15 slides up
    // Takes back the second move only: 15 returns to cell 14 and the gap to cell 10. One move
    // remains to undo and one to redo.
    Command(IDM_UNDO);
    AdvanceClock(7);
}

// The flags byte is overwritten after encoding, so `flags` decides it and not the position. A test
// can thus build a record with flags that this position would not give.
SaveRecord ValidRecord(uint32_t seed, uint32_t moveCount, int32_t elapsedSeconds, uint8_t flags) {
    const Snapshot position = {LOADED_BOARD, FindGap(LOADED_BOARD), moveCount, elapsedSeconds, 0, 0};
    SaveRecord record = EncodeSaveRecord(position, LOADED_INITIAL, seed);
    record.bytes[SAVE_OFFSET_FLAGS] = flags;
    return record;
}

::testing::AssertionResult RunWithDialogs(const FileDialogStep* steps, int32_t count,
                                          std::initializer_list<uint16_t> commands) {
    // The steps must be in place before the first command, since its dialog opens inside the
    // Command call.
    DriveFileDialogs(steps, count);
    ResetBoxes();
    for (const uint16_t id : commands) Command(id);
    const FileDialogRun& run = FileDialogResult();
    // Both counts matter: a dialog that never opened leaves steps undone, while an extra window
    // can appear even when all steps were done.
    if (run.stepsDone != count || run.unexpected != 0) {
        return ::testing::AssertionFailure() << run.stepsDone << " of " << count << " dialog steps done, "
                                             << run.unexpected << " unexpected windows";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CancellingBothDialogsChangesNothing() {
    PlayGameWithHistory();
    const ObservedGame before = ObserveGame();
    const FileDialogStep steps[] = {{FileDialogAction::Cancel, nullptr, 0, nullptr},
                                    {FileDialogAction::Cancel, nullptr, 0, nullptr}};
    // The steps are used in the order of the commands: the first Cancel closes the Save As dialog,
    // the second the Load From dialog.
    const ::testing::AssertionResult ran = RunWithDialogs(steps, {IDM_SAVE_AS, IDM_LOAD_FROM});
    if (!ran) return ran;
    // The two dialogs, no message after either.
    if (Boxes().count != 2) return ::testing::AssertionFailure() << Boxes().count << " windows, not 2";
    return SameGame(before, ObserveGame());
}

}  // namespace w32test
