// SavePath.cpp: string work on the save file's names; the only calls out ask for the executable's
// path and for the full form of a name.
#include "SavePath.h"

namespace {

const wchar_t DEFAULT_SAVE_NAME[] = L"game.qd";
constexpr int32_t DEFAULT_SAVE_NAME_LENGTH = sizeof(DEFAULT_SAVE_NAME) / sizeof(wchar_t) - 1;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
    for (int32_t i = 0; prefix[i] != 0; ++i) {
        if (text[i] != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool BuildDefaultSavePath(wchar_t* buffer, int32_t capacity, uint32_t n) {
    if (capacity <= 0) return false;
    // n equal to the capacity means GetModuleFileNameW cut the path short (and on older systems left
    // it without a terminator).
    if (n != 0 && n < static_cast<uint32_t>(capacity)) {
        int32_t cut = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(n); ++i) {
            if (buffer[i] == L'\\') cut = i + 1;
        }
        // A folder too long for the name beside it: the bare name rather than a cut-off path that
        // would name some other file.
        if (cut > 0 && cut + DEFAULT_SAVE_NAME_LENGTH < capacity) {
            buffer[cut] = 0;
            lstrcatW(buffer, DEFAULT_SAVE_NAME);
            return true;
        }
    }
    lstrcpynW(buffer, DEFAULT_SAVE_NAME, capacity);
    return false;
}

bool DefaultSavePath(wchar_t* buffer, int32_t capacity) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(capacity));
    return BuildDefaultSavePath(buffer, capacity, n);
}

void BuildDialogStartPath(wchar_t* buffer, int32_t capacity, const wchar_t* longDefault, bool besideModule) {
    if (capacity <= 0) return;
    if (besideModule && lstrlenW(longDefault) < capacity) {
        lstrcpynW(buffer, longDefault, capacity);
        return;
    }
    lstrcpynW(buffer, DEFAULT_SAVE_NAME, capacity);
}

int32_t FolderPartLength(const wchar_t* path) {
    int32_t length = 0;
    for (int32_t i = 0; path[i] != 0; ++i) {
        if (IsSeparator(path[i])) length = i + 1;
    }
    // "C:game.qd" names the current directory of drive C, which need not be ours.
    if (length == 0 && path[0] != 0 && path[1] == L':') length = 2;
    return length;
}

bool BuildSaveTempPath(const wchar_t* target, uint32_t number, wchar_t* buffer, int32_t capacity) {
    const int32_t folder = FolderPartLength(target);
    if (capacity <= 0 || folder > capacity - 1 - SAVE_TEMP_NAME_LENGTH) return false;
    for (int32_t i = 0; i < folder; ++i) buffer[i] = target[i];
    static const wchar_t HEX[] = L"0123456789ABCDEF";
    const wchar_t name[SAVE_TEMP_NAME_LENGTH] = {
        L'~', L'q', L'd', HEX[(number >> 12) & 0xF], HEX[(number >> 8) & 0xF],
        HEX[(number >> 4) & 0xF], HEX[number & 0xF], L'.', L't', L'm', L'p'};
    for (int32_t i = 0; i < SAVE_TEMP_NAME_LENGTH; ++i) buffer[folder + i] = name[i];
    buffer[folder + SAVE_TEMP_NAME_LENGTH] = 0;
    return true;
}

bool BuildExtendedPath(const wchar_t* fullPath, wchar_t* buffer, int32_t capacity) {
    if (capacity <= 0) return false;
    const wchar_t* prefix = L"\\\\?\\";
    const wchar_t* rest = fullPath;
    if (StartsWith(fullPath, L"\\\\?\\") || StartsWith(fullPath, L"\\\\.\\")) {
        prefix = L"";
    } else if (StartsWith(fullPath, L"\\\\")) {
        prefix = L"\\\\?\\UNC\\";
        rest = fullPath + 2;
    }
    const int32_t prefixLength = lstrlenW(prefix);
    const int32_t restLength = lstrlenW(rest);
    if (prefixLength + restLength >= capacity) {
        buffer[0] = 0;
        return false;
    }
    for (int32_t i = 0; i < prefixLength; ++i) buffer[i] = prefix[i];
    for (int32_t i = 0; i <= restLength; ++i) buffer[prefixLength + i] = rest[i];
    return true;
}

const wchar_t* FileFunctionPath(const wchar_t* path, int32_t siblingLength, wchar_t* buffer,
                                wchar_t* scratch) {
    const DWORD n = GetFullPathNameW(path, static_cast<DWORD>(EXTENDED_PATH_CAPACITY), scratch, nullptr);
    if (n == 0 || n >= static_cast<DWORD>(EXTENDED_PATH_CAPACITY)) return path;
    // Without the prefix, the file functions refuse a full path of MAX_PATH characters or more, a
    // relative name included once the current directory is put before it. The name as given must
    // fit too: a relative one with ".." in it can be longer than its full form.
    const bool fitsAsGiven =
        lstrlenW(path) < MAX_PATH && FolderPartLength(path) + siblingLength < MAX_PATH;
    const bool fitsWhenFull =
        static_cast<int32_t>(n) < MAX_PATH && FolderPartLength(scratch) + siblingLength < MAX_PATH;
    if (fitsAsGiven && fitsWhenFull) return path;
    // The prefix turns off every rewriting of the name, so it goes before the full path only.
    if (!BuildExtendedPath(scratch, buffer, EXTENDED_PATH_CAPACITY)) return path;
    return buffer;
}
