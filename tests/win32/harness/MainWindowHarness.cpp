// MainWindowHarness.cpp: the real main window made and destroyed in this process, and message
// pumps that treat every message as the program's own loop does.
#include "MainWindowHarness.h"
#include "CoreState.h"
#include "MainWindow.h"
#include "MessageLoop.h"
#include "UiState.h"
#include "Watchdog.h"

namespace w32test {
namespace {

HWND mainWindow = nullptr;
bool classRegistered = false;
// Stays set until CreateFreshMainWindow clears it, so a quit from one window cannot count for the
// next.
bool quitSeen = false;
WPARAM quitCode = 0;

}  // namespace

void ResetProgramState() {
    ResetCoreState();
    uiState = UiState{};
}

HWND CreateFreshMainWindow() {
    ResetProgramState();
    quitSeen = false;
    quitCode = 0;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // A class stays registered for the life of the process; a second RegisterClassW would fail.
    if (!classRegistered) classRegistered = RegisterMainWindowClass(instance) != 0;
    mainWindow = CreateMainWindow(instance);
    return mainWindow;
}

HWND MakeMainWindow(int showCommand) {
    if (CreateFreshMainWindow() != nullptr) {
        ShowWindow(mainWindow, showCommand);
        UpdateWindow(mainWindow);
        PumpPending();
    }
    return mainWindow;
}

bool DestroyMainWindow(DWORD timeoutMs) {
    // The handle is kept after destruction, so a repeated call finds IsWindow false, skips
    // DestroyWindow and just reports the quit already seen.
    if (mainWindow == nullptr) return quitSeen;
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
    PumpUntil([] { return quitSeen; }, timeoutMs);
    return quitSeen;
}

HWND MainWindow() { return mainWindow; }

int32_t PumpPending() {
    NoteProgress();
    int32_t handled = 0;
    MSG message;
    // PeekMessageW returns nonzero for WM_QUIT too, unlike GetMessageW, so the quit is recorded
    // and counted while the loop goes on to drain what is left.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitSeen = true;
            quitCode = message.wParam;
        } else {
            HandleLoopMessage(mainWindow, message);
        }
        ++handled;
    }
    return handled;
}

bool PumpWait(DWORD deadlineTick) {
    // The signed difference survives the tick counter's wrap: deadline 0x10 at tick 0xFFFFFFF0
    // gives 32 ms left, not a deadline long past.
    const LONG remaining = static_cast<LONG>(deadlineTick - GetTickCount());
    if (remaining <= 0) return false;
    // MWMO_INPUTAVAILABLE also wakes for input that was already seen but left in the queue, which
    // would otherwise wait out the whole time.
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(remaining), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpPending();
    // True even after a timeout; the next call finds no time left and ends the caller's loop.
    return true;
}

void PumpFor(DWORD milliseconds) {
    const DWORD deadline = GetTickCount() + milliseconds;
    // Pumping first means that even 0 ms handles what is already queued.
    PumpPending();
    while (PumpWait(deadline)) {
    }
}

bool QuitSeen() { return quitSeen; }
WPARAM QuitCode() { return quitCode; }

void NoteQuit(WPARAM code) {
    quitSeen = true;
    quitCode = code;
}

}  // namespace w32test
