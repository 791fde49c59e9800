// FileHolder.cpp: probe.exe started as the other program that holds a file.
#include "FileHolder.h"
#include <string>
#include "SaveTestFiles.h"
#include "Watchdog.h"

#ifndef QUADRILLO_PROBE_EXE
#error "QUADRILLO_PROBE_EXE: the path of the built probe.exe"
#endif

namespace w32test {

FileHolder::~FileHolder() { Release(); }

bool FileHolder::Hold(const wchar_t* path, DWORD share, DWORD ms) {
    Release();
    static uint32_t serial = 0;
    const std::wstring events =
        L"quadrillo-hold-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    held_ = CreateEventW(nullptr, TRUE, FALSE, (events + L"-held").c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, (events + L"-release").c_str());
    const std::wstring probe = BuiltFilePath(QUADRILLO_PROBE_EXE);
    std::wstring commandLine = L"\"" + probe + L"\" hold \"" + path + L"\" " + std::to_wstring(share) +
                               L" " + std::to_wstring(ms) + L" " + events;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (held_ == nullptr || release_ == nullptr ||
        !CreateProcessW(probe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    RegisterChildProcess(process_);
    // Held, or the holder ended (it could not open the file): whichever comes first. However long
    // a loaded machine takes to start it; a holder that does neither is the test's watchdog's.
    WatchdogStep("waiting for the holder (probe hold) to open the file");
    const HANDLE either[] = {held_, process_};
    const DWORD waited = WaitForMultipleObjects(2, either, FALSE, INFINITE);
    WatchdogStep("the test body, with the file held");
    return waited == WAIT_OBJECT_0;
}

void FileHolder::Release() {
    if (release_ != nullptr) SetEvent(release_);
    if (process_ != nullptr) {
        WatchdogStep("waiting for the holder (probe hold) to let go of the file and end");
        WaitForSingleObject(process_, INFINITE);
        WatchdogStep("the test body, the file let go");
        UnregisterChildProcess(process_);
        CloseHandle(process_);
    }
    if (held_ != nullptr) CloseHandle(held_);
    if (release_ != nullptr) CloseHandle(release_);
    process_ = held_ = release_ = nullptr;
}

}  // namespace w32test
