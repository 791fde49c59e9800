// SaveTestFiles.cpp: exact bytes, listings and folders of any length for the save tests.
#include "SaveTestFiles.h"
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <vector>

::testing::AssertionResult FileHolds(const wchar_t* path, const uint8_t* bytes, int32_t size) {
    // The buffer limits `size` to 256 bytes, since memcmp below reads that many from it.
    uint8_t got[256];
    const int32_t n = ReadFileBytes(Reach(path).c_str(), got, sizeof got);
    // Length comes first: it catches a file that is longer with the same beginning, and keeps
    // memcmp to bytes that were really read.
    if (n != size) return ::testing::AssertionFailure() << "the file has " << n << " bytes, not " << size;
    if (std::memcmp(got, bytes, static_cast<size_t>(size)) != 0) {
        return ::testing::AssertionFailure() << "the file's bytes differ";
    }
    return ::testing::AssertionSuccess();
}

// The prefix lifts the MAX_PATH limit but also turns off path normalisation, so the path must be
// absolute, with backslashes and no "." or ".." parts. C:\a becomes \\?\C:\a, and \\srv\share\f
// becomes \\?\UNC\srv\share\f.
std::wstring Reach(const std::wstring& path) {
    // Tested before the UNC case, which also begins with two backslashes. It makes a second Reach
    // harmless, as when a path already reached is given to a helper that calls Reach itself.
    if (path.compare(0, 4, L"\\\\?\\") == 0 || path.compare(0, 4, L"\\\\.\\") == 0) return path;
    if (path.size() < 3 || path[1] != L':') {
        if (path.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + path.substr(2);
        return path;  // relative, or a device name: as it is
    }
    return L"\\\\?\\" + path;
}

std::wstring Listing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Reach(folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return L"<cannot list>";
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The order of a search depends on the file system; sorting makes the joined string
    // comparable. An empty folder gives an empty string.
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) joined += (joined.empty() ? L"" : L"|") + name;
    return joined;
}

// Works from the bottom up, since RemoveDirectoryW takes only an empty folder. On a missing path
// or a plain file the search and the removal both fail and nothing changes, which ArmedObstacle
// relies on.
void RemoveLongTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Reach(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = folder + L"\\" + name;
            // A read-only entry could not be deleted. The folder test below uses the attributes
            // found earlier, so this reset does not affect it.
            SetFileAttributesW(Reach(child).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveLongTree(child);
            } else {
                DeleteFileW(Reach(child).c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search handle keeps the folder in use, so it is closed before the folder is
        // removed.
        FindClose(search);
    }
    RemoveDirectoryW(Reach(folder).c_str());
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// `base` must exist and be at least two characters shorter than `length`, room for a backslash and
// one letter. A base already of that length is returned as it is.
std::wstring MakeFolderOfLength(const std::wstring& base, int32_t length) {
    std::wstring path = base;
    wchar_t letter = L'a';
    while (static_cast<int32_t>(path.size()) < length) {
        int32_t part = length - static_cast<int32_t>(path.size()) - 1;
        // With 61 letters to go, a step of 60 would leave one character, enough for a backslash
        // but no name. Taking 59 leaves two: from 20 to 82 characters the path grows to 80, then
        // by a backslash and one letter.
        if (part > 60) part = part - 60 < 2 ? part - 2 : 60;  // never leave a one-character step
        path += L'\\';
        path.append(static_cast<size_t>(part), letter);
        letter = letter == L'z' ? L'a' : static_cast<wchar_t>(letter + 1);
        if (!CreateDirectoryW(Reach(path).c_str(), nullptr)) return L"";
    }
    return static_cast<int32_t>(path.size()) == length ? path : L"";
}

// made_ is false as well when the folder already exists; the destructor removes the tree in either
// case.
LongFolders::LongFolders(const std::wstring& base) : root_(base + L"\\long") {
    made_ = CreateDirectoryW(Reach(root_).c_str(), nullptr) != 0;
}

LongFolders::~LongFolders() { RemoveLongTree(root_); }

// Each call gets its own numbered branch ("1", "2" and so on), so two folders of the same length
// do not collide.
std::wstring LongFolders::Make(int32_t length) {
    const std::wstring branch = root_ + L"\\" + std::to_wstring(++count_);
    if (!CreateDirectoryW(Reach(branch).c_str(), nullptr)) return L"";
    return MakeFolderOfLength(branch, length);
}

std::wstring InMissingFolder(const TestFolder& folder) {
    return std::wstring(folder.Path()) + L"\\missing\\game.qd";
}

std::wstring InNonAsciiFolder(const TestFolder& folder, const wchar_t* name) {
    const std::wstring sub = std::wstring(folder.Path()) + L"\\Spielst\u00e4nde_\u65e5\u672c";
    if (!CreateDirectoryW(sub.c_str(), nullptr)) return L"";
    return sub + L"\\" + name;
}

// Without a backslash rfind gives npos, and the whole path comes back.
std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

std::wstring BuiltFilePath(const char* path) {
    const std::string narrow = path;
    const std::wstring given(narrow.begin(), narrow.end());
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(given.c_str(), MAX_PATH, full, nullptr);
    // When the buffer is too small the function returns the size it needs and not a length, so a
    // result of MAX_PATH or more falls back to the given path, as 0 does.
    return n > 0 && n < MAX_PATH ? std::wstring(full) : given;
}
