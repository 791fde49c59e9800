// TestHooks.h: the faults that only the tests set, so that a failing disk or an older system can be
// shown here. All false in the program: nothing it reads (its files, its windows' input) can reach
// them. Only the code that reads a fault and the tests include this header.
#pragma once
#include <cstdint>

// Injected into WriteSaveFile (SaveFile.cpp), to show that a failed step leaves the old save intact.
struct SaveFileFaults {
    bool failWrite;    // WriteFile reports failure, having written nothing
    bool shortWrite;   // WriteFile writes and reports one byte fewer than the record
    bool failFlush;    // FlushFileBuffers reports failure
    bool failReplace;  // the final rename reports failure
    // Non-zero: making the temporary file fails with this error before anything is made, as it
    // does in a folder whose rights allow changing its files but not adding any (Wine runs the
    // tests as root, whom no folder refuses).
    uint32_t tempCreateError;
    // The old file's access list is carried over to the new one whatever its marks, as Windows'
    // own are: Wine's lists, made up from the Unix mode, carry none (SaveFile.cpp says why those
    // are left alone), so the carrying over could not otherwise be run here.
    bool keepAnyRights;
};
extern SaveFileFaults saveFileFaults;

// Injected into the loading of comdlg32 (FileDialogs.cpp), so that the way older systems take can
// be run here.
struct FileDialogFaults {
    // The load restricted to System32 fails, as it does (with ERROR_INVALID_PARAMETER) on a system
    // that does not know LOAD_LIBRARY_SEARCH_SYSTEM32.
    bool failSystem32Search;
};
extern FileDialogFaults fileDialogFaults;
