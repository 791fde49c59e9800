// SaveFile.h: where the save file is, reading a record from it, and replacing it without ever losing it.
#pragma once
#include <windows.h>
#include <cstdint>
#include "SaveRecord.h"

// The executable's folder plus "game.qd". The bare name "game.qd" (so the current directory) when
// the executable's path cannot be had in full, or when its folder plus "game.qd" does not fit in the
// capacity; nothing is ever written past the capacity.
void DefaultSavePath(wchar_t* buffer, int32_t capacity);
// The decision of DefaultSavePath on what GetModuleFileNameW left in the buffer and returned (n).
void BuildDefaultSavePath(wchar_t* buffer, int32_t capacity, uint32_t n);

enum class SaveWriteResult : int32_t {
    Written,
    CreateFailed,  // the temporary file could not be made, or the target could not be replaced
    WriteFailed,   // writing or flushing the temporary file failed
};

enum class SaveReadResult : int32_t {
    Read,
    OpenFailed,
    ReadFailed,  // the read failed or the file holds fewer bytes than a record
};

// Writes the record to a fresh temporary file beside the target, flushes and closes it, then puts
// it in the target's place in one rename. Whatever step fails, an existing target keeps its old
// bytes and the temporary file is gone again. A read-only target and a folder in the target's place
// are CreateFailed. A target whose temporary name does not fit in MAX_PATH is reached through the
// extended-length form of its full path (FileFunctionPath).
SaveWriteResult WriteSaveFile(const wchar_t* target, const SaveRecord& record);

// Reads the first SAVE_RECORD_SIZE bytes; the file is closed again before this returns.
SaveReadResult ReadSaveFile(const wchar_t* path, SaveRecord& out);

// The longest path the wide file functions take, in extended-length form, with its terminator.
constexpr int32_t EXTENDED_PATH_CAPACITY = 32768;

// The extended-length form of a full path with backslashes: "\\?\" before a drive path
// ("C:\..."), "\\?\UNC\" in place of the two backslashes that open a UNC path
// ("\\server\share\..."); a path already in a device form ("\\?\...", "\\.\...") is copied as it
// is. False, with an empty result, when the form does not fit in the capacity.
bool BuildExtendedPath(const wchar_t* fullPath, wchar_t* buffer, int32_t capacity);

// The name under which the file functions reach `path` and a name of `siblingLength` characters in
// the same folder: `path` itself while the full form of both fits in MAX_PATH; otherwise the
// extended-length form of the full path (GetFullPathNameW first, which resolves a relative or
// drive-relative name and turns '/' into '\'), written to `buffer`, whose capacity is
// EXTENDED_PATH_CAPACITY; `scratch` (the same capacity) holds the full path meanwhile. When no full
// form can be had, `path` itself, for the file function to judge.
const wchar_t* FileFunctionPath(const wchar_t* path, int32_t siblingLength, wchar_t* buffer,
                                wchar_t* scratch);

// Length of the temporary file name beside the target: "~qd", 4 hex digits, ".tmp".
constexpr int32_t SAVE_TEMP_NAME_LENGTH = 11;

// The temporary file's path for a target and a number 0..0xFFFF: the target's folder part (all up to
// its last '\' or '/', or "X:" of a drive-relative name, or nothing for a bare name, which then stays
// in the current directory like the target) followed by "~qd" and the number as 4 hex digits and
// ".tmp". False when that does not fit in the capacity; nothing is written past it.
bool BuildSaveTempPath(const wchar_t* target, uint32_t number, wchar_t* buffer, int32_t capacity);

// Failures for the tests to inject into WriteSaveFile, so that a failing disk can be shown to leave
// the old save intact. It is all false in the program: nothing the program reads (its files, its
// windows' input) can reach it; only test code assigns it.
struct SaveFileFaults {
    bool failWrite;    // WriteFile reports failure, having written nothing
    bool shortWrite;   // WriteFile writes and reports one byte fewer than the record
    bool failFlush;    // FlushFileBuffers reports failure
    bool failReplace;  // the final rename reports failure
};
extern SaveFileFaults saveFileFaults;
