// SaveFile.cpp: the save file's I/O: a crash-safe replace, one 37-byte read, the tries again while
// another program holds the file, and the refusal of devices.
#include "SaveFile.h"
#include <windows.h>
#include "SavePath.h"
#include "SystemLibrary.h"
#include "TestHooks.h"

SaveFileFaults saveFileFaults;

namespace {

// Tries at most this many names before giving up; each try that meets an existing file moves on to
// the next number, any other error ends the search at once.
constexpr uint32_t TEMP_NAME_TRIES = 256;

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
// other error, or SAVE_RETRY_BUDGET_MS have passed since the first try, waiting
// SAVE_RETRY_INTERVAL_MS between tries. The budget is counted on the clock rather than in waits, so
// that a machine whose Sleep runs long still gives up after about the budget, and the last try
// comes when the budget is over. A virus scanner or an indexer holds a file it has just seen for
// some milliseconds, another copy of the game for one save. The program has one thread, so the
// window does not answer while it waits.
template <typename Attempt>
bool TryWhileRefused(Attempt attempt) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (attempt()) return true;
        if (!IsPassingRefusal(GetLastError())) return false;
        // DWORD arithmetic: right across the tick count's wrap after 49.7 days.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= SAVE_RETRY_BUDGET_MS) return false;
        const DWORD left = SAVE_RETRY_BUDGET_MS - elapsed;
        Sleep(left < SAVE_RETRY_INTERVAL_MS ? left : SAVE_RETRY_INTERVAL_MS);
    }
}

// One try at the temporary file's name. With rights to keep, the file is made with them, so that a
// private save is never readable under its folder's rights, not even for a moment. Should Windows
// refuse those rights for any reason but the name, the file is made as any other new file.
HANDLE CreateTemp(const wchar_t* tempPath, DWORD attributes, PSECURITY_DESCRIPTOR rights) {
    if (rights != nullptr) {
        SECURITY_ATTRIBUTES security = {sizeof security, rights, FALSE};
        const HANDLE file =
            CreateFileW(tempPath, GENERIC_WRITE, 0, &security, CREATE_NEW, attributes, nullptr);
        const DWORD error = GetLastError();
        if (file != INVALID_HANDLE_VALUE || error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return file;
        }
    }
    return CreateFileW(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
}

// The temporary file, made with the attributes and the rights the new save is to have (a hidden
// file is made hidden at once, so that it is never seen). On failure GetLastError tells why.
HANDLE CreateTempBeside(const wchar_t* target, DWORD attributes, PSECURITY_DESCRIPTOR rights,
                        wchar_t* tempPath, int32_t capacity) {
    if (saveFileFaults.tempCreateError != 0) {
        SetLastError(saveFileFaults.tempCreateError);
        return INVALID_HANDLE_VALUE;
    }
    // Different starting numbers make two running copies of the program meet less often; a meeting
    // only costs a retry, since CREATE_NEW never opens a file that is already there.
    const uint32_t start = (GetTickCount() ^ (GetCurrentProcessId() << 4)) & 0xFFFFu;
    for (uint32_t k = 0; k < TEMP_NAME_TRIES; ++k) {
        if (!BuildSaveTempPath(target, (start + k) & 0xFFFFu, tempPath, capacity)) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            break;
        }
        const HANDLE file = CreateTemp(tempPath, attributes, rights);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
        SetLastError(error);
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
// The file a symbolic link names, in the extended-length form GetFinalPathNameByHandleW gives.
wchar_t finalTarget[EXTENDED_PATH_CAPACITY];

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
struct TargetLook {
    bool exists;  // a file (or device) is there and could be opened
    bool device;
    // The path of the file itself, a symbolic link followed (in finalTarget); null when it cannot
    // be had, and the target is then replaced under its own name.
    const wchar_t* finalPath;
};

using FinalPathFunction = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);

// GetFinalPathNameByHandleW came with Windows Vista: looked up, never imported, so that the exe
// still starts on Windows XP, where a link is then replaced under its own name as before.
FinalPathFunction FindFinalPathFunction() {
    return FindLibraryFunction<FinalPathFunction>(GetModuleHandleW(L"kernel32.dll"),
                                                  "GetFinalPathNameByHandleW");
}

TargetLook LookAtTarget(const wchar_t* target) {
    TargetLook look = {false, false, nullptr};
    const HANDLE file =
        CreateFileW(target, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return look;
    look.exists = true;
    look.device = IsDevice(file);
    // A rename over a link would put a plain file in its place and leave the file it names with the
    // older game (a player keeping saves in a synced folder links game.qd there). The file's own
    // path puts the temporary file beside it, on its volume, and the rename replaces it instead.
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, the handle is the file's, not the link's. A
    // hard link has no other path: it is split, as any rename splits it.
    const FinalPathFunction finalPathOf = FindFinalPathFunction();
    if (!look.device && finalPathOf != nullptr) {
        const DWORD n = finalPathOf(file, finalTarget, EXTENDED_PATH_CAPACITY,
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n != 0 && n < static_cast<DWORD>(EXTENDED_PATH_CAPACITY)) look.finalPath = finalTarget;
    }
    CloseHandle(file);
    return look;
}

// What the new save takes over from the old file: hidden, system, archive and not content-indexed,
// as Windows' own ReplaceFileW keeps them (Wine keeps hidden and system, in the file's extended
// attributes). Carried over by making the temporary file with them, rather than by ReplaceFileW:
// the rename is what the held-file retries and the crash safety rest on, and Wine's ReplaceFileW
// keeps none of them. Read-only never gets here (TargetRefusesReplace).
DWORD KeptAttributes(const wchar_t* target) {
    const DWORD old = GetFileAttributesW(target);
    if (old == INVALID_FILE_ATTRIBUTES) return FILE_ATTRIBUTE_NORMAL;
    const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

using FileSecurityFunction = BOOL(WINAPI*)(LPCWSTR, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR, DWORD,
                                           LPDWORD);

// advapi32 is not imported (nothing but a save over an existing file needs it): loaded from System32
// the first time, and kept.
HMODULE advancedApi;
bool advancedApiLooked;

// The old file's access list, in the self-relative form GetFileSecurityW gives. A longer list
// (hundreds of entries) is not kept: the new file then gets its folder's, as any new file does.
alignas(8) uint8_t keptRights[8192];

// Windows marks the lists it keeps with a file: rights that came from its folder (auto-inherited)
// or were set apart from the folder's (protected). Wine keeps no list: it makes one up from the
// Unix mode, with neither mark, and turns one written to a new file into a wider mode (from a file
// of mode 600, 750), which would open a private save to its group. Only a marked list is kept; a
// save under Wine gets the mode new files get.
bool KeepsRights(SECURITY_DESCRIPTOR_CONTROL control) {
    if ((control & SE_DACL_PRESENT) == 0) return false;
    return saveFileFaults.keepAnyRights || (control & (SE_DACL_AUTO_INHERITED | SE_DACL_PROTECTED)) != 0;
}

// The old file's access list for the new one, as Windows' own ReplaceFileW keeps it; null when
// there is none to keep or it cannot be read (the new file then gets its folder's).
PSECURITY_DESCRIPTOR RightsToKeep(const wchar_t* target) {
    if (!advancedApiLooked) {
        advancedApi = LoadSystemLibrary(L"advapi32.dll", false);
        advancedApiLooked = true;
    }
    const FileSecurityFunction getFileSecurity =
        FindLibraryFunction<FileSecurityFunction>(advancedApi, "GetFileSecurityW");
    DWORD needed = 0;
    if (getFileSecurity == nullptr ||
        !getFileSecurity(target, DACL_SECURITY_INFORMATION, keptRights, sizeof keptRights, &needed)) {
        return nullptr;
    }
    const auto* descriptor = reinterpret_cast<const SECURITY_DESCRIPTOR_RELATIVE*>(keptRights);
    return KeepsRights(descriptor->Control) ? keptRights : nullptr;
}

// Writes the record where no new file may be made beside an existing target: over the target's
// first bytes, the file cut to the record and flushed. Not crash-safe as the rename is (a crash
// midway can leave a torn file), which is why only a refusal of the temporary file for lack of
// rights takes this way. The open is tried again while another program holds the file, as the
// rename would be. OPEN_EXISTING rather than CREATE_ALWAYS: it keeps the file's attributes and
// rights, and Windows refuses CREATE_ALWAYS on a hidden file unless told it is hidden.
SaveWriteResult WriteInPlace(const wchar_t* target, const SaveRecord& record) {
    HANDLE file = INVALID_HANDLE_VALUE;
    const bool opened = TryWhileRefused([&] {
        file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    if (!opened) return SaveWriteResult::CreateFailed;
    bool written = WriteRecord(file, record) && SetEndOfFile(file) != 0;
    if (written && (saveFileFaults.failFlush || FlushFileBuffers(file) == 0)) written = false;
    CloseHandle(file);
    return written ? SaveWriteResult::Written : SaveWriteResult::WriteFailed;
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
    const wchar_t* name =
        FileFunctionPath(target, SAVE_TEMP_NAME_LENGTH, extendedTarget, extendedTemp);
    if (TargetRefusesReplace(name)) return SaveWriteResult::CreateFailed;
    const TargetLook look = LookAtTarget(name);
    if (look.device) return SaveWriteResult::CreateFailed;
    if (look.finalPath != nullptr) name = look.finalPath;

    // Beside the target, so that the final rename stays on one volume and is a single step.
    wchar_t shortTemp[MAX_PATH];
    const bool extended = name == extendedTarget || name == finalTarget;
    wchar_t* const tempPath = extended ? extendedTemp : shortTemp;
    PSECURITY_DESCRIPTOR const rights = look.exists ? RightsToKeep(name) : nullptr;
    const HANDLE file = CreateTempBeside(name, KeptAttributes(name), rights, tempPath,
                                         extended ? EXTENDED_PATH_CAPACITY : MAX_PATH);
    if (file == INVALID_HANDLE_VALUE) {
        // A folder whose rights let the player change its files but not add any (a shared folder)
        // refuses the temporary file with access denied; the file itself may still be written.
        // Only that error: a full disk, a missing folder, a name too long would fail the write in
        // place as well, or leave a torn save where the old one was whole.
        if (GetLastError() == ERROR_ACCESS_DENIED && look.exists) {
            return WriteInPlace(name, record);
        }
        return SaveWriteResult::CreateFailed;
    }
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
