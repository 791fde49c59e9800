// FileHolder.h: another program holding a file open, as a virus scanner, an indexer or a second copy
// of the game does: probe.exe's "hold", started and stopped by the test.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

class FileHolder {
public:
    FileHolder() = default;
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    // Starts the other process on `path` (opened for reading with `share`) and returns once it holds
    // the file; it lets go after `ms`, or at Release. False when it could not be started or could
    // not open the file.
    bool Hold(const wchar_t* path, DWORD share, DWORD ms);
    // Lets go now and waits until the other process has ended. Both waits are bounded by the test's
    // watchdog (Watchdog.h), which names them and ends the holder with the test.
    void Release();

private:
    HANDLE process_ = nullptr;
    HANDLE held_ = nullptr;
    HANDLE release_ = nullptr;
};

}  // namespace w32test
