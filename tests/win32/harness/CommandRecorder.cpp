// CommandRecorder.cpp: records the WM_COMMANDs that reach the main window by standing in front of
// its window procedure; chosen commands can be kept from running.
#include "CommandRecorder.h"
#include "MainWindowHarness.h"

namespace w32test {
namespace {

constexpr int32_t SWALLOW_CAPACITY = 16;

WNDPROC original = nullptr;
HWND recorded = nullptr;
RecordedCommands commands = {};
uint16_t swallowed[SWALLOW_CAPACITY] = {};
int32_t swallowedCount = 0;

bool Swallowed(uint16_t id) {
    for (int32_t i = 0; i < swallowedCount; ++i) {
        if (swallowed[i] == id) return true;
    }
    return false;
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        if (commands.count < RECORDED_COMMAND_CAPACITY) commands.wParams[commands.count] = wParam;
        ++commands.count;
        if (Swallowed(LOWORD(wParam))) return 0;
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

void RecordCommands() {
    ResetCommands();
    if (original != nullptr) return;
    recorded = MainWindow();
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(recorded, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
}

void SwallowCommand(uint16_t id) {
    if (swallowedCount < SWALLOW_CAPACITY) swallowed[swallowedCount++] = id;
}

void StopRecordingCommands() {
    // A destroyed window took its procedure with it; there is nothing to put back.
    if (original != nullptr && IsWindow(recorded)) {
        SetWindowLongPtrW(recorded, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    original = nullptr;
    recorded = nullptr;
    swallowedCount = 0;
}

const RecordedCommands& Commands() { return commands; }
void ResetCommands() { commands = RecordedCommands{}; }

}  // namespace w32test
