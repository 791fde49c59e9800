// ProgramStart.h: a program started as a player's shell starts it, and the wait until its window
// answers. For the tests that run the shipped exe as its own process, and for the e2e probe.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

// How to start it: the command line is always the quoted path, as a shell passes it.
struct StartOptions {
    const wchar_t* folder;  // the folder it starts in; nullptr: this process's current folder
    bool useShowWindow;     // STARTF_USESHOWWINDOW with showWindow (a shortcut's "Run" setting)
    WORD showWindow;
};

// What the wait for the window found.
enum class Arrival : int32_t { Answering, NoWindow, NeverAnswered };
const char* ArrivalText(Arrival arrival);

// A started program. One still running when this goes is ended by force (exit code 97), so a test
// that fails midway leaves nothing behind.
class StartedProgram {
public:
    StartedProgram() = default;
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // CreateProcessW of `exe`: 0 when it started, else the error code.
    DWORD Start(const wchar_t* exe, const StartOptions& options);
    // Waits, at most timeoutMs in all, until the program has a top-level window of `className`
    // that is visible and whose thread answers WM_NULL (then Window() is it). Gives up early when
    // the program ends. It looks every 20 ms, seldom enough not to compete with the program for the
    // wine server, which both need; a caller that times the start polls itself.
    Arrival WaitUntilAnswering(const wchar_t* className, DWORD timeoutMs);

    HWND Window() const { return window_; }
    HANDLE Process() const { return process_.hProcess; }
    DWORD ProcessId() const { return process_.dwProcessId; }

private:
    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
};

}  // namespace w32test
