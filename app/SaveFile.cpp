// SaveFile.cpp: the save file's I/O: a crash-safe replace, one 37-byte read, the tries again while
// another program holds the file, and the refusal of devices.
#include "SaveFile.h"
#include <windows.h>
#include "SavePath.h"
#include "TestHooks.h"

SaveFileFaults saveFileFaults;

namespace {

// Tries at most this many names before giving up; each try that meets an existing file moves on to
// the next number, any other error ends the search at once.
constexpr uint32_t TEMP_NAME_TRIES = 256;

// The waits before each further try of a refused rename or open: growing, 1,000 ms in all. A virus
// scanner or an indexer holds a file it has just seen for some milliseconds, another copy of the
// game for one save. The program has one thread, so the window does not answer while it waits.
constexpr DWORD RETRY_WAITS_MS[] = {10, 20, 40, 80, 160, 320, 370};

// The refusals that another program's open handle causes and that end once it lets go. Wine refuses
// to rename over a target that is open anywhere with ERROR_ACCESS_DENIED, whatever access and
// sharing the other handle has (FILE_SHARE_DELETE included); Windows gives the same or
// ERROR_SHARING_VIOLATION. An open meets ERROR_SHARING_VIOLATION. The read-only and folder checks
// run first, so ERROR_ACCESS_DENIED is retried only where they have passed.
bool IsPassingRefusal(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// Runs `attempt` (true on success, GetLastError set on failure) until it succeeds, fails with any
// other error, or the waits are used up.
template <typename Attempt>
bool TryWhileRefused(Attempt attempt) {
    for (const DWORD wait : RETRY_WAITS_MS) {
        if (attempt()) return true;
        if (!IsPassingRefusal(GetLastError())) return false;
        Sleep(wait);
    }
    return attempt();
}

HANDLE CreateTempBeside(const wchar_t* target, wchar_t* tempPath, int32_t capacity) {
    // Different starting numbers make two running copies of the program meet less often; a meeting
    // only costs a retry, since CREATE_NEW never opens a file that is already there.
    const uint32_t start = (GetTickCount() ^ (GetCurrentProcessId() << 4)) & 0xFFFFu;
    for (uint32_t k = 0; k < TEMP_NAME_TRIES; ++k) {
        if (!BuildSaveTempPath(target, (start + k) & 0xFFFFu, tempPath, capacity)) break;
        const HANDLE file = CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteRecord(HANDLE file, const SaveRecord& record) {
    if (saveFileFaults.failWrite) return false;
    const DWORD toWrite = saveFileFaults.shortWrite ? SAVE_RECORD_SIZE - 1 : SAVE_RECORD_SIZE;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, record.bytes, toWrite, &written, nullptr);
    return ok != 0 && written == static_cast<DWORD>(SAVE_RECORD_SIZE);
}

// Extended-length names are too long for the stack; a save or a load runs to its end inside one
// command on the one GUI thread, so one pair serves every call.
wchar_t extendedTarget[EXTENDED_PATH_CAPACITY];
wchar_t extendedTemp[EXTENDED_PATH_CAPACITY];

// False for a name that is not there (or cannot be looked at).
bool HasAnyAttribute(const wchar_t* name, DWORD attributes) {
    const DWORD found = GetFileAttributesW(name);
    return found != INVALID_FILE_ATTRIBUTES && (found & attributes) != 0;
}

// Windows refuses to rename over a read-only file or a folder; Wine renames over a read-only file.
// Refusing both here gives the same outcome on both, before anything is written.
bool TargetRefusesReplace(const wchar_t* target) {
    return HasAnyAttribute(target, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY);
}

// A serial port (COM1, AUX, "COM1.qd" in any folder), a console, NUL, a pipe, or a link to one: a
// read of it can wait for ever, and a rename would put a plain file in place of a link to it.
bool IsDevice(HANDLE file) { return GetFileType(file) != FILE_TYPE_DISK; }

// The target as it is now, opened without any access to its contents, so that no other program's
// sharing refuses it and nothing is read from a device. A target that cannot be opened (none yet,
// most often) is left to the steps that follow.
bool TargetIsDevice(const wchar_t* target) {
    const HANDLE file =
        CreateFileW(target, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool device = IsDevice(file);
    CloseHandle(file);
    return device;
}

bool ReplaceTarget(const wchar_t* tempPath, const wchar_t* target) {
    if (saveFileFaults.failReplace) return false;
    // No MOVEFILE_COPY_ALLOWED: a copy across volumes would not be one step.
    return TryWhileRefused([&] {
        return MoveFileExW(tempPath, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

}  // namespace

SaveWriteResult WriteSaveFile(const wchar_t* target, const SaveRecord& record) {
    // The temporary file is made through the same form of the name as the target, so that both
    // name the one folder.
    const wchar_t* const name =
        FileFunctionPath(target, SAVE_TEMP_NAME_LENGTH, extendedTarget, extendedTemp);
    if (TargetRefusesReplace(name) || TargetIsDevice(name)) return SaveWriteResult::CreateFailed;

    // Beside the target, so that the final rename stays on one volume and is a single step.
    wchar_t shortTemp[MAX_PATH];
    const bool extended = name == extendedTarget;
    wchar_t* const tempPath = extended ? extendedTemp : shortTemp;
    const HANDLE file = CreateTempBeside(name, tempPath, extended ? EXTENDED_PATH_CAPACITY : MAX_PATH);
    if (file == INVALID_HANDLE_VALUE) return SaveWriteResult::CreateFailed;

    bool written = WriteRecord(file, record);
    // The bytes must be on the disk before the rename makes them the save: otherwise a power cut
    // could leave the new name pointing at an empty file.
    if (written && (saveFileFaults.failFlush || FlushFileBuffers(file) == 0)) written = false;
    CloseHandle(file);
    if (!written) {
        DeleteFileW(tempPath);
        return SaveWriteResult::WriteFailed;
    }
    if (!ReplaceTarget(tempPath, name)) {
        DeleteFileW(tempPath);
        return SaveWriteResult::CreateFailed;
    }
    return SaveWriteResult::Written;
}

SaveReadResult ReadSaveFile(const wchar_t* path, SaveRecord& out) {
    // A path of MAX_PATH characters fits as it is; a relative one may not once made full.
    const wchar_t* const name = FileFunctionPath(path, 0, extendedTarget, extendedTemp);
    // CreateFileW refuses a folder with ERROR_ACCESS_DENIED, which is no one's passing hold.
    if (HasAnyAttribute(name, FILE_ATTRIBUTE_DIRECTORY)) return SaveReadResult::OpenFailed;
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = TryWhileRefused([&] {
        file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened) return SaveReadResult::OpenFailed;
    if (IsDevice(file)) {
        CloseHandle(file);
        return SaveReadResult::OpenFailed;
    }
    // One read of exactly a record: bytes after it are never looked at, a shorter file is no save.
    DWORD read = 0;
    const BOOL ok = ReadFile(file, out.bytes, SAVE_RECORD_SIZE, &read, nullptr);
    CloseHandle(file);
    if (ok == 0 || read != static_cast<DWORD>(SAVE_RECORD_SIZE)) return SaveReadResult::ReadFailed;
    return SaveReadResult::Read;
}
