// SavePath.h: the save file's names as strings: default path, temporary name, extended form; no disk.
#pragma once
#include <windows.h>
#include <cstdint>

// The longest path the wide file functions take, in extended-length form, with its terminator.
constexpr int32_t EXTENDED_PATH_CAPACITY = 32768;

// The executable's folder plus "game.qd", true. When the executable's path cannot be had in full
// or its folder plus "game.qd" does not fit in the capacity: the bare name "game.qd" (cut to the
// capacity), false, so that the caller can tell it from a path beside the executable. Nothing is
// ever written past the capacity.
bool DefaultSavePath(wchar_t* buffer, int32_t capacity);
// The decision of DefaultSavePath on what GetModuleFileNameW left in the buffer and returned (n).
bool BuildDefaultSavePath(wchar_t* buffer, int32_t capacity, uint32_t n);

// Where the file dialogs start: `longDefault` (the default path, read with the long buffer, and
// `besideModule` as DefaultSavePath returned it) when it fits in the dialog's `capacity`; else the
// bare name "game.qd" (cut to the capacity). An exe path just over 260 characters can still leave
// room for its folder plus "game.qd". Nothing is written past the capacity.
void BuildDialogStartPath(wchar_t* buffer, int32_t capacity, const wchar_t* longDefault, bool besideModule);

// Length of a path's folder part, its last '\' or '/' included; "X:" of a drive-relative name;
// 0 for a bare name.
int32_t FolderPartLength(const wchar_t* path);

// Length of the temporary file name beside the target: "~qd", 4 hex digits, ".tmp".
constexpr int32_t SAVE_TEMP_NAME_LENGTH = 11;

// The temporary file's path for a target and a number 0..0xFFFF: the target's folder part (nothing
// for a bare name, which then stays in the current directory like the target) followed by "~qd",
// the number as 4 hex digits and ".tmp". False when that does not fit in the capacity; nothing is
// written past it.
bool BuildSaveTempPath(const wchar_t* target, uint32_t number, wchar_t* buffer, int32_t capacity);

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
