// DllSearch.cpp: narrowing the library search at start-up, with what KERNEL32 of this Windows has.
#include "DllSearch.h"
#include "SystemLibrary.h"

DllSearchHardening HardenDllSearchWith(SetDefaultDllDirectoriesFunction setDefaultDllDirectories,
                                       SetDllDirectoryFunction setDllDirectory) {
    // Windows 8, and Windows 7 and Vista with update KB2533623: System32 alone for every load that
    // names no folder, the libraries that those pull in by bare name included.
    if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return DllSearchHardening::SystemFolderOnly;
    }
    // Windows XP SP1 and later: an empty string takes the current folder out of the search order.
    if (setDllDirectory != nullptr && setDllDirectory(L"")) return DllSearchHardening::CurrentFolderRemoved;
    return DllSearchHardening::Unchanged;
}

DllSearchHardening HardenDllSearch() {
    // KERNEL32 is in every process from its start: no load, no search.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return HardenDllSearchWith(
        FindLibraryFunction<SetDefaultDllDirectoriesFunction>(kernel, "SetDefaultDllDirectories"),
        FindLibraryFunction<SetDllDirectoryFunction>(kernel, "SetDllDirectoryW"));
}
