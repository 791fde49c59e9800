// ShellWin32.cpp: the Win32 side of the core's calls to the clock timer, the menu, the win box and
// the system clocks.
#include "ShellWin32.h"
#include <windows.h>
#include "GameState.h"
#include "Ids.h"
#include "ModalWindows.h"
#include "Shell.h"
#include "UiState.h"

// The core's UTF-16 text goes to the W functions as it is.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

namespace {

// FILETIME of 1970-01-01 00:00:00 UTC.
constexpr int64_t UNIX_EPOCH_FILETIME = 116444736000000000;
constexpr int64_t FILETIME_TICKS_PER_SECOND = 10000000;

// The first game is dealt inside WM_CREATE, before the window is shown: there is no menu bar on
// screen to redraw yet, and DrawMenuBar would still recompute the whole frame, a start-up cost that
// the first paint does not need (showing the window draws the bar with the items as they are).
void DrawMenuBarIfShown() {
    if (IsWindowVisible(uiState.mainWindow)) DrawMenuBar(uiState.mainWindow);
}

}  // namespace

int64_t UnixTimeFromFileTime(uint64_t fileTime) {
    // Anything this large is far past the last calendar second anyway; the signed cast would wrap.
    if (fileTime > static_cast<uint64_t>(INT64_MAX)) return -1;
    // Signed: times before 1970 come out negative and the division truncates toward zero.
    const int64_t seconds = (static_cast<int64_t>(fileTime) - UNIX_EPOCH_FILETIME) / FILETIME_TICKS_PER_SECOND;
    return seconds > LAST_CALENDAR_SECOND ? -1 : seconds;
}

uintptr_t SetClockTimer() {
    // No callback: the ticks arrive as WM_TIMER 3001 in the main window's queue.
    return SetTimer(uiState.mainWindow, CLOCK_TIMER_ID, CLOCK_PERIOD_MS, nullptr);
}

void KillClockTimer() {
    // Always by the constant: the value SetTimer returned only marks that a timer runs.
    KillTimer(uiState.mainWindow, CLOCK_TIMER_ID);
}

void SetPauseItemText(bool paused, bool redraw) {
    if (uiState.fileMenu == nullptr) return;
    ModifyMenuW(uiState.fileMenu, IDM_PAUSE, MF_BYCOMMAND | MF_STRING, IDM_PAUSE,
                paused ? L"Resume" : L"Pause");
    if (redraw) DrawMenuBarIfShown();
}

void SetUndoRedoItems(bool undoGrayed, bool redoGrayed, bool redraw) {
    if (uiState.menuBar == nullptr) return;
    // Searching by command through the bar finds the items inside the Edit popup.
    const UINT undoWas =
        EnableMenuItem(uiState.menuBar, IDM_UNDO, MF_BYCOMMAND | (undoGrayed ? MF_GRAYED : MF_ENABLED));
    const UINT redoWas =
        EnableMenuItem(uiState.menuBar, IDM_REDO, MF_BYCOMMAND | (redoGrayed ? MF_GRAYED : MF_ENABLED));
    // Redrawing the bar repaints the whole frame (about half the cost of a move under Wine), and
    // during play the items rarely change: redraw only when either gray state really changed.
    // EnableMenuItem returns the previous state, or -1 when the item is missing.
    const auto changed = [](UINT was, bool grayed) {
        return was == static_cast<UINT>(-1) || ((was & MF_GRAYED) != 0) != grayed;
    };
    if (redraw && (changed(undoWas, undoGrayed) || changed(redoWas, redoGrayed))) {
        DrawMenuBarIfShown();
    }
}

void RedrawMenuBar() { DrawMenuBarIfShown(); }

void ShowWinMessage(const char16_t* text) {
    ShowCongratulation(reinterpret_cast<const wchar_t*>(text));
}

int64_t CurrentUnixTime() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t fileTime = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return UnixTimeFromFileTime(fileTime);
}

uint32_t CurrentTickCount() { return GetTickCount(); }
