// DllSearch.h: the start-up step that keeps libraries loaded by bare name out of the exe's folder
// and the current folder (DLL planting).
#pragma once
#include <windows.h>
#include <cstdint>

// What the search was narrowed to, by what this Windows offers.
enum class DllSearchHardening : int32_t {
    SystemFolderOnly,      // SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)
    CurrentFolderRemoved,  // SetDllDirectoryW(L""): the exe's folder is still searched
    Unchanged,             // neither function exists, or the one there refused
};

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCWSTR);

// Called first in wWinMain, before any window exists: no library that a window or a dialog pulls
// in can have been looked for yet. The functions are looked up in KERNEL32 at run time, so the
// exe imports nothing that an older Windows lacks.
DllSearchHardening HardenDllSearch();
// The same with the functions given (either may be null, as on a Windows that lacks it).
DllSearchHardening HardenDllSearchWith(SetDefaultDllDirectoriesFunction setDefaultDllDirectories,
                                       SetDllDirectoryFunction setDllDirectory);
