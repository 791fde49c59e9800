// TestFiles.cpp: temporary test folders and file helpers on the plain KERNEL32 file functions.
#include "TestFiles.h"

namespace {

// Matches exactly "." and "..", so a name like ".git" still counts as an entry. RemoveTree relies
// on this: following ".." would take it up into the parent folder.
bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace

bool JoinPath(const wchar_t* folder, const wchar_t* name, wchar_t (&out)[MAX_PATH]) {
    const int32_t a = lstrlenW(folder);
    const int32_t b = lstrlenW(name);
    // The two ones are the backslash and the closing zero: with MAX_PATH at 260, a folder of 200
    // characters takes a name of at most 58.
    if (a + 1 + b + 1 > MAX_PATH) {
        out[0] = 0;
        return false;
    }
    lstrcpyW(out, folder);
    out[a] = L'\\';
    lstrcpyW(out + a + 1, name);
    return true;
}

TestFolder::TestFolder() : path_{}, made_(false) {
    static uint32_t serial = 0;
    wchar_t temp[MAX_PATH];
    const DWORD n = GetTempPathW(MAX_PATH, temp);
    if (n == 0 || n >= MAX_PATH - 40) return;
    // Tests of several binaries run at once: the process id keeps their folders apart.
    wsprintfW(path_, L"%squadrillo-test-%lu-%lu-%lu", temp, GetCurrentProcessId(), GetTickCount(),
              static_cast<unsigned long>(++serial));
    // CreateDirectoryW fails on a folder that exists, so a leftover of the same name goes first.
    RemoveTree(path_);
    made_ = CreateDirectoryW(path_, nullptr) != 0;
}

TestFolder::~TestFolder() {
    // An empty path_ must not reach RemoveTree: its pattern would be "\*", the root of the current
    // drive.
    if (made_) RemoveTree(path_);
}

void TestFolder::Join(const wchar_t* name, wchar_t (&out)[MAX_PATH]) const { JoinPath(path_, name, out); }

bool WriteFileBytes(const wchar_t* path, const void* bytes, uint32_t size) {
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // An empty file needs no write: `written` stays 0, equals `size`, and the result is true.
    const BOOL ok = size == 0 || WriteFile(file, bytes, size, &written, nullptr);
    CloseHandle(file);
    return ok && written == size;
}

int32_t ReadFileBytes(const wchar_t* path, uint8_t* out, int32_t capacity) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    int32_t total = 0;
    while (total < capacity) {
        DWORD got = 0;
        // A read may return less than asked, hence the loop; zero bytes means the end of the file.
        // A failed read also stops here, and the caller gets the count so far, not -1.
        if (!ReadFile(file, out + total, static_cast<DWORD>(capacity - total), &got, nullptr) || got == 0) break;
        total += static_cast<int32_t>(got);
    }
    CloseHandle(file);
    return total;
}

bool FileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

int32_t ListFolder(const wchar_t* folder, wchar_t (&names)[1024]) {
    names[0] = 0;
    wchar_t pattern[MAX_PATH];
    if (!JoinPath(folder, L"*", pattern)) return -1;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern, &found);
    // A folder that cannot be searched gives 0, like an empty one; -1 is kept for a path that is
    // too long.
    if (search == INVALID_HANDLE_VALUE) return 0;
    int32_t count = 0;
    int32_t used = 0;
    do {
        if (IsDotEntry(found.cFileName)) continue;
        const int32_t length = lstrlenW(found.cFileName);
        // The 2 leaves room for the separator and the closing zero: at used = 1000 a name of 21
        // characters fits and one of 22 is left out, though still counted.
        if (used + length + 2 < 1024) {
            if (count > 0) names[used++] = L'|';
            lstrcpyW(names + used, found.cFileName);
            used += length;
        }
        ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

void RemoveTree(const wchar_t* folder) {
    wchar_t pattern[MAX_PATH];
    if (JoinPath(folder, L"*", pattern)) {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(pattern, &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (IsDotEntry(found.cFileName)) continue;
                wchar_t child[MAX_PATH];
                if (!JoinPath(folder, found.cFileName, child)) continue;
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(child, FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(child);
                } else {
                    DeleteFileW(child);
                }
            } while (FindNextFileW(search, &found));
            // Closed before the folder is removed, since an open search handle can keep it in
            // place.
            FindClose(search);
        }
    }
    SetFileAttributesW(folder, FILE_ATTRIBUTE_NORMAL);
    // Works only on an empty folder, so it comes last; whatever could not be deleted above keeps
    // the folder, and nothing is reported.
    RemoveDirectoryW(folder);
}
