// ProgramStart.cpp: starting a program and waiting for its answering window.
#include "ProgramStart.h"
#include <string>
#include "ProcessWindows.h"
#include "Watchdog.h"

namespace w32test {

namespace {
constexpr DWORD POLL_MS = 20;
constexpr UINT ANSWER_MS = 200;  // one look's bound: a busy program answers on a later look
}  // namespace

const char* ArrivalText(Arrival arrival) {
    switch (arrival) {
        case Arrival::Answering: return "its window answers";
        case Arrival::NoWindow: return "no main window appeared";
        case Arrival::NeverAnswered: return "the window never became visible and responsive";
    }
    return "?";
}

StartedProgram::~StartedProgram() {
    if (process_.hProcess == nullptr) return;
    UnregisterChildProcess(process_.hProcess);
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 97);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

DWORD StartedProgram::Start(const wchar_t* exe, const StartOptions& options) {
    std::wstring commandLine = std::wstring(L"\"") + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (options.useShowWindow) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = options.showWindow;
    }
    if (!CreateProcessW(exe, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, options.folder, &startup,
                        &process_)) {
        const DWORD error = GetLastError();
        process_ = {};
        return error == 0 ? ERROR_GEN_FAILURE : error;
    }
    // A test its watchdog ends takes the program with it: left running, the program would keep
    // the test's output open, and CTest would wait for it long after the test was reported.
    RegisterChildProcess(process_.hProcess);
    return 0;
}

Arrival StartedProgram::WaitUntilAnswering(const wchar_t* className, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    const WindowQuery query = {process_.dwProcessId, nullptr, className, nullptr, false};
    window_ = WaitForTopLevelWindow(query, timeoutMs, POLL_MS, process_.hProcess);
    if (window_ == nullptr) return Arrival::NoWindow;
    for (;;) {
        DWORD_PTR answer = 0;
        if (IsWindowVisible(window_) &&
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ANSWER_MS, &answer) != 0) {
            return Arrival::Answering;
        }
        if (GetTickCount64() >= deadline || WaitForSingleObject(process_.hProcess, 0) != WAIT_TIMEOUT) {
            return Arrival::NeverAnswered;
        }
        Sleep(POLL_MS);
    }
}

}  // namespace w32test
