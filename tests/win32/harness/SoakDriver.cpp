// SoakDriver.cpp: the soak's weighted random commands and how each is done on the main window.
#include "SoakDriver.h"
#include "BoxCatcher.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "Oracle.h"
#include "TestFiles.h"

namespace w32test {
namespace {

constexpr int32_t COMMANDS = static_cast<int32_t>(SoakCommand::Count);
constexpr int32_t LONG_PLAY_LENGTH = 2000;

const char* const COMMAND_NAMES[COMMANDS] = {"Click",      "Undo",   "Redo",     "Pause",     "New",
                                             "Restart",    "Save",   "Load",     "PlantGood", "PlantBad",
                                             "DeleteFile", "Resize", "Minimize", "Tick"};

// Weights per thousand steps, in the order of SoakCommand. Under Wine a command that rewrites every
// tile (undo, redo, load, new) or redraws the menu bar costs milliseconds, a message box tens of
// them, while a tick or a refused click costs almost nothing: this mix keeps 100,000 checked steps
// to about two minutes. In the mixed phase the game is paused about half the time, so many clicks
// test the pause guard.
const int32_t MIXED_WEIGHTS[COMMANDS] = {450, 25, 15, 10, 3, 3, 16, 8, 3, 1, 1, 5, 1, 459};
const int32_t LONG_PLAY_WEIGHTS[COMMANDS] = {700, 30, 10, 1, 0, 0, 8, 0, 0, 0, 0, 3, 0, 248};

// Games one click from the win: the click on cell 15 slides one tile along the row, one along the
// column, or three along the row.
const int32_t NEAR_SOLVED[3][oracle::CELLS] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15},
};

// The commands that are one menu item of the main window.
struct MenuCommand {
    SoakCommand command;
    uint16_t id;
};

const MenuCommand MENU_COMMANDS[] = {
    {SoakCommand::Undo, IDM_UNDO}, {SoakCommand::Redo, IDM_REDO},       {SoakCommand::Pause, IDM_PAUSE},
    {SoakCommand::New, IDM_NEW},   {SoakCommand::Restart, IDM_RESTART}, {SoakCommand::Save, IDM_SAVE},
    {SoakCommand::Load, IDM_LOAD},
};

uint16_t MenuItemOf(SoakCommand command) {
    for (const MenuCommand& item : MENU_COMMANDS) {
        if (item.command == command) return item.id;
    }
    return 0;
}

int64_t UnixNow() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const uint64_t t = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<int64_t>((t - 116444736000000000ULL) / 10000000ULL);
}

void CopyBoard(const int32_t (&from)[oracle::CELLS], int32_t (&to)[oracle::CELLS]) {
    for (int32_t i = 0; i < oracle::CELLS; ++i) to[i] = from[i];
}

}  // namespace

const char* SoakCommandName(SoakCommand command) {
    const int32_t k = static_cast<int32_t>(command);
    return k >= 0 && k < COMMANDS ? COMMAND_NAMES[k] : "?";
}

SoakDriver::SoakDriver(HWND window, const wchar_t* savePath, uint32_t seed)
    : window_(window), savePath_(savePath), random_(seed) {}

int32_t SoakDriver::Uniform(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
}

void SoakDriver::Queue(SoakCommand command) {
    if (queued_ < 4) queue_[queued_++] = command;
}

SoakCommand SoakDriver::Next(int32_t step) {
    if (queued_ > 0) return queue_[--queued_];
    const bool longPlay = step % SOAK_CYCLE_STEPS >= SOAK_CYCLE_STEPS - LONG_PLAY_LENGTH;
    const int32_t* weights = longPlay ? LONG_PLAY_WEIGHTS : MIXED_WEIGHTS;
    int32_t total = 0;
    for (int32_t k = 0; k < COMMANDS; ++k) total += weights[k];
    int32_t pick = Uniform(0, total - 1);
    for (int32_t k = 0; k < COMMANDS; ++k) {
        if (pick < weights[k]) return static_cast<SoakCommand>(k);
        pick -= weights[k];
    }
    return SoakCommand::Tick;
}

LRESULT SoakDriver::Send(UINT message, WPARAM wParam) { return SendMessageW(window_, message, wParam, 0); }

SoakAction SoakDriver::Perform(SoakCommand command) {
    SoakAction action = {};
    ResetBoxes();
    switch (command) {
        case SoakCommand::Click: {
            // Half the clicks aim at the gap's row or column, so that most of them move something.
            const int32_t gap = gameState.gapIndex;
            int32_t cell = Uniform(0, 15);
            if (Uniform(0, 1) == 0) {
                const int32_t k = Uniform(0, 3);
                cell = Uniform(0, 1) == 0 ? (gap / 4) * 4 + k : k * 4 + gap % 4;
            }
            if (queuedWinningClick_) {
                cell = 15;
                queuedWinningClick_ = false;
            }
            action.cell = cell;
            action.result = Send(WM_COMMAND, static_cast<WPARAM>(IDC_TILE_FIRST + cell));
            break;
        }
        case SoakCommand::Undo:
        case SoakCommand::Redo: {
            const int32_t indexBefore = history.historyIndex;
            action.result = Send(WM_COMMAND, MenuItemOf(command));
            // An undo is often taken back at once.
            if (command == SoakCommand::Undo && history.historyIndex != indexBefore && Uniform(0, 2) == 0)
                Queue(SoakCommand::Redo);
            break;
        }
        case SoakCommand::Pause:
        case SoakCommand::New:
        case SoakCommand::Restart:
        case SoakCommand::Save:
        case SoakCommand::Load:
            action.result = Send(WM_COMMAND, MenuItemOf(command));
            break;
        case SoakCommand::PlantGood:
            PlantGood(action);
            break;
        case SoakCommand::PlantBad:
            PlantBad(action);
            break;
        case SoakCommand::DeleteFile:
            DeleteFileW(savePath_);
            break;
        case SoakCommand::Resize:
            if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
            action.width = Uniform(200, 900);
            action.height = Uniform(240, 800);
            SetWindowPos(window_, nullptr, 0, 0, action.width, action.height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case SoakCommand::Minimize:
            ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_MINIMIZE);
            break;
        case SoakCommand::Tick:
            action.timeBefore = UnixNow();
            action.result = Send(WM_TIMER, CLOCK_TIMER_ID);
            action.timeAfter = UnixNow();
            break;
        case SoakCommand::Count:
            break;
    }
    return action;
}

// A valid record one click from the win, with flags, moves and clock drawn from the edges.
void SoakDriver::PlantGood(SoakAction& action) {
    static const uint32_t moves[] = {0, 41, 0xFFFFFFFFu, 511};
    static const int32_t clocks[] = {0, 3725, -61, 360000, 2147483000};
    static const uint8_t flags[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 0xFC};
    oracle::Record record = {};
    CopyBoard(NEAR_SOLVED[Uniform(0, 2)], record.board);
    CopyBoard(NEAR_SOLVED[Uniform(0, 2)], record.initialBoard);
    record.seed = static_cast<uint32_t>(Uniform(1000, 1003));
    record.moveCount = moves[Uniform(0, 3)];
    record.elapsedSeconds = clocks[Uniform(0, 4)];
    record.flags = flags[Uniform(0, 9)];
    uint8_t bytes[oracle::RECORD_SIZE];
    oracle::EncodeRecord(record, bytes);
    action.planted = WriteFileBytes(savePath_, bytes, oracle::RECORD_SIZE);
    // Load it next, and most times try the winning click right after.
    if (Uniform(0, 3) != 0) {
        queuedWinningClick_ = true;
        Queue(SoakCommand::Click);
    }
    Queue(SoakCommand::Load);
}

// A file that a load must refuse, each with its own message.
void SoakDriver::PlantBad(SoakAction& action) {
    oracle::Record record = {};
    CopyBoard(NEAR_SOLVED[0], record.board);
    CopyBoard(NEAR_SOLVED[1], record.initialBoard);
    record.seed = 7;
    record.moveCount = 3;
    record.elapsedSeconds = 4;
    uint8_t bytes[oracle::RECORD_SIZE];
    oracle::EncodeRecord(record, bytes);
    uint32_t size = oracle::RECORD_SIZE;
    switch (Uniform(0, 2)) {
        case 0:
            size = oracle::RECORD_SIZE - 1;
            break;  // cut short
        case 1:
            bytes[3] = '2';
            break;  // wrong magic
        case 2:     // the initial board solved: 11 12 | 13 14 | 15 gap
            bytes[21] = 0xCB;
            bytes[22] = 0xED;
            bytes[23] = 0x0F;
            break;
    }
    action.planted = WriteFileBytes(savePath_, bytes, size);
    Queue(SoakCommand::Load);
}

}  // namespace w32test
