// CommandRecorder.h: the WM_COMMANDs that reach the main window, recorded; chosen ones kept from
// running.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

// Replaces the main window's procedure (SetWindowLongPtrW GWLP_WNDPROC) to record the wParam of
// every WM_COMMAND that reaches it, then forwards to MainWndProc, except for the ids given to
// SwallowCommand, which are recorded and answered 0 without running (e.g. save and load, to keep
// tests off the disk). StopRecordingCommands puts MainWndProc back; MainWindowTest does so.
constexpr int32_t RECORDED_COMMAND_CAPACITY = 64;
struct RecordedCommands {
    int32_t count;
    WPARAM wParams[RECORDED_COMMAND_CAPACITY];
};
void RecordCommands();
void SwallowCommand(uint16_t id);
void StopRecordingCommands();
const RecordedCommands& Commands();
void ResetCommands();

}  // namespace w32test
