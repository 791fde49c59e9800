// SaveFile.h: the save file on disk: crash-safe write, one-record read, retries while held, devices refused.
#pragma once
#include <cstdint>
#include "SaveRecord.h"

enum class SaveWriteResult : int32_t {
    Written,
    CreateFailed,  // a device or folder in the target's place, a read-only target, no temporary
                   // file, or the target could not be replaced
    WriteFailed,   // writing or flushing the temporary file failed
};

enum class SaveReadResult : int32_t {
    Read,
    OpenFailed,  // no such file, a folder, a device or pipe, or a file others keep refusing
    ReadFailed,  // the read failed or the file holds fewer bytes than a record
};

// Writes the record to a fresh temporary file beside the target, flushes and closes it, then puts
// it in the target's place in one rename. Whatever step fails, an existing target keeps its old
// bytes and the temporary file is gone again. A read-only target, a folder and a device (anything
// GetFileType does not call a disk file) in the target's place are CreateFailed before anything is
// written. A rename that another program refuses for the moment (it holds the target open) is
// tried again for about a second. A target whose temporary name does not fit in MAX_PATH is
// reached through the extended-length form of its full path (FileFunctionPath).
SaveWriteResult WriteSaveFile(const wchar_t* target, const SaveRecord& record);

// Reads the first SAVE_RECORD_SIZE bytes; the file is closed again before this returns. A device
// or pipe is closed unread (a read could wait for ever). An open that another program refuses for
// the moment is tried again for about a second.
SaveReadResult ReadSaveFile(const wchar_t* path, SaveRecord& out);
