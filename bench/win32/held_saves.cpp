// held_saves.cpp: how many saves fail while another program reopens game.qd in a loop, as virus
// scanners and sync clients do: it holds the file for some milliseconds, lets go for 1 ms, and holds
// it again. The holder is this program started again with "hold-loop". Figures only: how often a
// gap in the holder's loop meets one of the save's tries depends on the machine's timing.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include "SaveFile.h"

namespace {

constexpr uint32_t SAVES = 50;
constexpr DWORD GAP_MS = 1;

// The holder: open (reading, no sharing), hold, close, wait, until the stop event is set. The ready
// event is set after the first hold began, so that every save meets a running loop.
int HoldLoop(const wchar_t* path, DWORD holdMs, const wchar_t* ready, const wchar_t* stop) {
    const HANDLE readyEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready);
    const HANDLE stopEvent = OpenEventW(SYNCHRONIZE, FALSE, stop);
    if (readyEvent == nullptr || stopEvent == nullptr) return 2;
    bool signalled = false;
    while (WaitForSingleObject(stopEvent, 0) == WAIT_TIMEOUT) {
        const HANDLE file =
            CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE && !signalled) {
            SetEvent(readyEvent);
            signalled = true;
        }
        Sleep(holdMs);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        Sleep(GAP_MS);
    }
    return 0;
}

SaveRecord Record(uint32_t n) {
    SaveRecord record;
    for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) record.bytes[i] = static_cast<uint8_t>(n + i);
    return record;
}

// 50 saves against a holder that holds `holdMs` at a time; the number that failed, or -1 when the
// holder could not be started.
int32_t FailedSaves(const wchar_t* self, const wchar_t* path, DWORD holdMs, uint32_t& slowestMs) {
    wchar_t ready[64];
    wchar_t stop[64];
    swprintf(ready, 64, L"quadrillo-held-saves-%lu-%lu-ready", GetCurrentProcessId(), holdMs);
    swprintf(stop, 64, L"quadrillo-held-saves-%lu-%lu-stop", GetCurrentProcessId(), holdMs);
    const HANDLE readyEvent = CreateEventW(nullptr, TRUE, FALSE, ready);
    const HANDLE stopEvent = CreateEventW(nullptr, TRUE, FALSE, stop);
    wchar_t commandLine[1024];
    swprintf(commandLine, 1024, L"\"%ls\" hold-loop \"%ls\" %lu %ls %ls", self, path, holdMs, ready, stop);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(self, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return -1;
    }
    const HANDLE either[] = {readyEvent, info.hProcess};
    if (WaitForMultipleObjects(2, either, FALSE, 30000) != WAIT_OBJECT_0) return -1;
    int32_t failed = 0;
    slowestMs = 0;
    for (uint32_t n = 0; n < SAVES; ++n) {
        const DWORD start = GetTickCount();
        if (WriteSaveFile(path, Record(n)) != SaveWriteResult::Written) ++failed;
        const DWORD took = GetTickCount() - start;
        if (took > slowestMs) slowestMs = took;
    }
    SetEvent(stopEvent);
    WaitForSingleObject(info.hProcess, 30000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    CloseHandle(readyEvent);
    CloseHandle(stopEvent);
    return failed;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 6 && wcscmp(argv[1], L"hold-loop") == 0) {
        return HoldLoop(argv[2], static_cast<DWORD>(_wtoi(argv[3])), argv[4], argv[5]);
    }
    wchar_t self[MAX_PATH];
    wchar_t folder[MAX_PATH];
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, self, MAX_PATH) >= MAX_PATH || GetTempPathW(MAX_PATH, folder) == 0) return 1;
    swprintf(path, MAX_PATH, L"%lsquadrillo-held-saves-%lu", folder, GetCurrentProcessId());
    if (!CreateDirectoryW(path, nullptr)) return 1;
    wcscat(path, L"\\game.qd");
    int status = 0;
    const DWORD holds[] = {5, 20};
    for (const DWORD holdMs : holds) {
        // The file the holder opens: an earlier save.
        if (WriteSaveFile(path, Record(0xF0)) != SaveWriteResult::Written) return 1;
        uint32_t slowestMs = 0;
        const int32_t failed = FailedSaves(self, path, holdMs, slowestMs);
        if (failed < 0) {
            std::printf("held %lu ms, %lu ms gaps: the holder could not be started\n", holdMs, GAP_MS);
            status = 1;
            continue;
        }
        std::printf("held %lu ms, %lu ms gaps: %ld of %lu saves failed (slowest save %lu ms)\n", holdMs,
                    GAP_MS, static_cast<long>(failed), static_cast<unsigned long>(SAVES),
                    static_cast<unsigned long>(slowestMs));
    }
    DeleteFileW(path);
    path[lstrlenW(path) - 8] = 0;
    RemoveDirectoryW(path);
    return status;
}
