// SaveFile.h: the save file on disk: crash-safe write, one-record read, retries while held, devices refused.
#pragma once
#include <cstdint>
#include "SaveRecord.h"

// How long a save's rename or a load's open is tried again while another program refuses it for
// the moment (it holds the file open), and how long the program waits between two tries. Scanners
// and sync clients reopen a file they watch in a loop with gaps of a millisecond or so: only tries
// that come often can meet such a gap, and the budget bounds how long the window does not answer.
constexpr uint32_t SAVE_RETRY_BUDGET_MS = 1000;
constexpr uint32_t SAVE_RETRY_INTERVAL_MS = 10;

enum class SaveWriteResult : int32_t {
    Written,
    CreateFailed,  // a device or folder in the target's place, a read-only target, no temporary
                   // file (nor, where none may be made, the target opened to write in place), or
                   // the target could not be replaced
    WriteFailed,   // writing or flushing the temporary file (or the target in place) failed
};

enum class SaveReadResult : int32_t {
    Read,
    OpenFailed,  // no such file, a folder, a device or pipe, or a file others keep refusing
    ReadFailed,  // the read failed or the file holds fewer bytes than a record
};

// Writes the record to a fresh temporary file beside the target, flushes and closes it, then puts
// it in the target's place in one rename. A target that is a symbolic link is followed to the file
// it names, which is the one replaced, so the link stays; a hard link is split, as a rename must.
// The old file's hidden, system, archive and not-content-indexed attributes are given to the new
// one. Whatever step of the replace fails, an existing target keeps its old bytes and the temporary
// file is gone again. Where no new file may be made in the target's folder (access denied), an
// existing target is written in place instead: the record over its start, cut to the record,
// flushed; that is the one way a save can leave a torn record, should the write fail or the
// machine stop midway. A read-only target, a folder and a device (anything
// GetFileType does not call a disk file) in the target's place are CreateFailed before anything is
// written. A rename that another program refuses for the moment (it holds the target open) is
// tried again for SAVE_RETRY_BUDGET_MS. A target whose temporary name does not fit in MAX_PATH is
// reached through the extended-length form of its full path (FileFunctionPath).
SaveWriteResult WriteSaveFile(const wchar_t* target, const SaveRecord& record);

// Reads the first SAVE_RECORD_SIZE bytes; the file is closed again before this returns. A device
// or pipe is closed unread (a read could wait for ever). An open that another program refuses for
// the moment is tried again for SAVE_RETRY_BUDGET_MS.
SaveReadResult ReadSaveFile(const wchar_t* path, SaveRecord& out);
