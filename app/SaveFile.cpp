// SaveFile.cpp: the save file on disk: its default path, a crash-safe replace, one 37-byte read.
#include "SaveFile.h"

SaveFileFaults saveFileFaults;

namespace {

const wchar_t DEFAULT_SAVE_NAME[] = L"game.qd";
constexpr int32_t DEFAULT_SAVE_NAME_LENGTH = sizeof(DEFAULT_SAVE_NAME) / sizeof(wchar_t) - 1;

// Tries at most this many names before giving up; each try that meets an existing file moves on to
// the next number, any other error ends the search at once.
constexpr uint32_t TEMP_NAME_TRIES = 256;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Length of the target's folder part, the separator included (0 for a bare name).
int32_t FolderPartLength(const wchar_t* target) {
    int32_t length = 0;
    for (int32_t i = 0; target[i] != 0; ++i) {
        if (IsSeparator(target[i])) length = i + 1;
    }
    // "C:game.qd" names the current directory of drive C, which need not be ours.
    if (length == 0 && target[0] != 0 && target[1] == L':') length = 2;
    return length;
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

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    for (int32_t i = 0; prefix[i] != 0; ++i) {
        if (text[i] != prefix[i]) return false;
    }
    return true;
}

// Windows refuses to rename over a read-only file or a folder; Wine renames over a read-only file.
// Refusing both here gives the same outcome on both, before anything is written.
bool TargetRefusesReplace(const wchar_t* target) {
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

}  // namespace

void BuildDefaultSavePath(wchar_t* buffer, int32_t capacity, uint32_t n) {
    if (capacity <= 0) return;
    // n equal to the capacity means GetModuleFileNameW cut the path short (and on older systems left
    // it without a terminator).
    if (n != 0 && n < static_cast<uint32_t>(capacity)) {
        int32_t cut = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(n); ++i) {
            if (buffer[i] == L'\\') cut = i + 1;
        }
        // A folder too long for the name beside it: the bare name rather than a cut-off path that
        // would name some other file.
        if (cut + DEFAULT_SAVE_NAME_LENGTH < capacity) {
            buffer[cut] = 0;
            lstrcatW(buffer, DEFAULT_SAVE_NAME);
            return;
        }
    }
    lstrcpynW(buffer, DEFAULT_SAVE_NAME, capacity);
}

void DefaultSavePath(wchar_t* buffer, int32_t capacity) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(capacity));
    BuildDefaultSavePath(buffer, capacity, n);
}

bool BuildSaveTempPath(const wchar_t* target, uint32_t number, wchar_t* buffer, int32_t capacity) {
    const int32_t folder = FolderPartLength(target);
    if (capacity <= 0 || folder > capacity - 1 - SAVE_TEMP_NAME_LENGTH) return false;
    for (int32_t i = 0; i < folder; ++i) buffer[i] = target[i];
    static const wchar_t HEX[] = L"0123456789ABCDEF";
    const wchar_t name[SAVE_TEMP_NAME_LENGTH] = {
        L'~', L'q', L'd', HEX[(number >> 12) & 0xF], HEX[(number >> 8) & 0xF],
        HEX[(number >> 4) & 0xF], HEX[number & 0xF], L'.', L't', L'm', L'p'};
    for (int32_t i = 0; i < SAVE_TEMP_NAME_LENGTH; ++i) buffer[folder + i] = name[i];
    buffer[folder + SAVE_TEMP_NAME_LENGTH] = 0;
    return true;
}

bool BuildExtendedPath(const wchar_t* fullPath, wchar_t* buffer, int32_t capacity) {
    if (capacity <= 0) return false;
    const wchar_t* prefix = L"\\\\?\\";
    const wchar_t* rest = fullPath;
    if (StartsWith(fullPath, L"\\\\?\\") || StartsWith(fullPath, L"\\\\.\\")) {
        prefix = L"";
    } else if (StartsWith(fullPath, L"\\\\")) {
        prefix = L"\\\\?\\UNC\\";
        rest = fullPath + 2;
    }
    const int32_t prefixLength = lstrlenW(prefix);
    const int32_t restLength = lstrlenW(rest);
    if (prefixLength + restLength >= capacity) {
        buffer[0] = 0;
        return false;
    }
    for (int32_t i = 0; i < prefixLength; ++i) buffer[i] = prefix[i];
    for (int32_t i = 0; i <= restLength; ++i) buffer[prefixLength + i] = rest[i];
    return true;
}

const wchar_t* FileFunctionPath(const wchar_t* path, int32_t siblingLength, wchar_t* buffer,
                                wchar_t* scratch) {
    const DWORD n = GetFullPathNameW(path, static_cast<DWORD>(EXTENDED_PATH_CAPACITY), scratch, nullptr);
    if (n == 0 || n >= static_cast<DWORD>(EXTENDED_PATH_CAPACITY)) return path;
    // Without the prefix, the file functions refuse a full path of MAX_PATH characters or more, a
    // relative name included once the current directory is put before it. The name as given must
    // fit too: a relative one with ".." in it can be longer than its full form.
    const bool fitsAsGiven =
        lstrlenW(path) < MAX_PATH && FolderPartLength(path) + siblingLength < MAX_PATH;
    const bool fitsWhenFull =
        static_cast<int32_t>(n) < MAX_PATH && FolderPartLength(scratch) + siblingLength < MAX_PATH;
    if (fitsAsGiven && fitsWhenFull) return path;
    // The prefix turns off every rewriting of the name, so it goes before the full path only.
    if (!BuildExtendedPath(scratch, buffer, EXTENDED_PATH_CAPACITY)) return path;
    return buffer;
}

SaveWriteResult WriteSaveFile(const wchar_t* target, const SaveRecord& record) {
    // The temporary file is made through the same form of the name as the target, so that both
    // name the one folder.
    const wchar_t* const name =
        FileFunctionPath(target, SAVE_TEMP_NAME_LENGTH, extendedTarget, extendedTemp);
    if (TargetRefusesReplace(name)) return SaveWriteResult::CreateFailed;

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

    // No MOVEFILE_COPY_ALLOWED: a copy across volumes would not be one step.
    if (saveFileFaults.failReplace ||
        MoveFileExW(tempPath, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        DeleteFileW(tempPath);
        return SaveWriteResult::CreateFailed;
    }
    return SaveWriteResult::Written;
}

SaveReadResult ReadSaveFile(const wchar_t* path, SaveRecord& out) {
    // A path of MAX_PATH characters fits as it is; a relative one may not once made full.
    const wchar_t* const name = FileFunctionPath(path, 0, extendedTarget, extendedTemp);
    const HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SaveReadResult::OpenFailed;
    // One read of exactly a record: bytes after it are never looked at, a shorter file is no save.
    DWORD read = 0;
    const BOOL ok = ReadFile(file, out.bytes, SAVE_RECORD_SIZE, &read, nullptr);
    CloseHandle(file);
    if (ok == 0 || read != static_cast<DWORD>(SAVE_RECORD_SIZE)) return SaveReadResult::ReadFailed;
    return SaveReadResult::Read;
}
