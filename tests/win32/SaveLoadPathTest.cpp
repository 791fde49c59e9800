// SaveLoadPathTest.cpp: the default save path, also for executables in very long folders (beside
// them through the extended capacity, the bare name for the dialogs' 260 characters), and the file
// dialogs' settings structure byte for byte.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include "FileDialogs.h"
#include "SaveLoad.h"
#include "SavePath.h"

namespace {

constexpr int32_t CAPACITY = 260;
constexpr int32_t SENTINELS = 16;
constexpr wchar_t SENTINEL = 0x5A5A;

// A module path of `length` characters whose last backslash sits at `folderPart` - 1.
void MakeModulePath(wchar_t* buffer, int32_t folderPart, int32_t length) {
    buffer[0] = L'C';
    buffer[1] = L':';
    buffer[2] = L'\\';
    for (int32_t i = 3; i < folderPart - 1; ++i) buffer[i] = (i % 20 == 0) ? L'\\' : L'a' + i % 26;
    buffer[folderPart - 1] = L'\\';
    for (int32_t i = folderPart; i < length; ++i) buffer[i] = L'q';
    if (length < CAPACITY) buffer[length] = 0;
}

struct LongFolderCase {
    const char* name;
    int32_t folderPart;  // characters up to and including the last backslash
    int32_t moduleLength;
    uint32_t n;          // what GetModuleFileNameW returned
    bool besideModule;   // the folder is kept; otherwise the bare name
};

// folder part + "game.qd" + terminator must fit in 260: 252 + 7 + 1 = 260 is the longest kept.
const LongFolderCase LONG_FOLDERS[] = {
    {"short path", 12, 25, 25, true},
    {"250-character folder, 5-character file name", 250, 255, 255, true},
    {"folder 251", 251, 256, 256, true},
    {"folder 252: game.qd just fits", 252, 257, 257, true},
    {"folder 253: one character too many", 253, 258, 258, false},
    {"folder 254, module path 259", 254, 259, 259, false},
    {"module path filled the buffer (cut short)", 250, 260, 260, false},
    {"module path filled the buffer, folder short", 20, 260, 260, false},
};

// The dialogs' start for exe paths around 260 characters, read with the long buffer: the default
// whenever the folder plus "game.qd" fits the dialog's 260 characters, the exe's path itself may be
// longer; the bare name only when it does not fit.
struct DialogStartCase {
    const char* name;
    int32_t folderPart;
    int32_t moduleLength;
    bool startsAtDefault;
};

const DialogStartCase DIALOG_STARTS[] = {
    {"exe path 259, folder 200", 200, 259, true},
    {"exe path 260, folder 200", 200, 260, true},
    {"exe path 263, folder 240", 240, 263, true},
    {"exe path 266, folder 252: game.qd just fits", 252, 266, true},
    {"exe path 264, folder 253: one too many", 253, 264, false},
    {"exe path 270, folder 262", 262, 270, false},
};

TEST(DefaultSavePathTest, TheDialogsStartAtTheDefaultWheneverItFits) {
    for (const DialogStartCase& c : DIALOG_STARTS) {
        SCOPED_TRACE(c.name);
        std::vector<wchar_t> module(EXTENDED_PATH_CAPACITY, 0);
        module[0] = L'C';
        module[1] = L':';
        module[2] = L'\\';
        for (int32_t i = 3; i < c.folderPart - 1; ++i) module[static_cast<size_t>(i)] = (i % 20 == 0) ? L'\\' : L'a' + i % 26;
        module[static_cast<size_t>(c.folderPart - 1)] = L'\\';
        for (int32_t i = c.folderPart; i < c.moduleLength; ++i) module[static_cast<size_t>(i)] = L'q';
        const std::wstring folder(module.data(), static_cast<size_t>(c.folderPart));
        const bool besideModule =
            BuildDefaultSavePath(module.data(), EXTENDED_PATH_CAPACITY, static_cast<uint32_t>(c.moduleLength));
        EXPECT_TRUE(besideModule);
        wchar_t buffer[CAPACITY + SENTINELS];
        for (wchar_t& ch : buffer) ch = SENTINEL;
        BuildDialogStartPath(buffer, CAPACITY, module.data(), besideModule);
        EXPECT_STREQ(c.startsAtDefault ? (folder + L"game.qd").c_str() : L"game.qd", buffer);
        for (int32_t i = CAPACITY; i < CAPACITY + SENTINELS; ++i) EXPECT_EQ(SENTINEL, buffer[i]);
    }
}

TEST(DefaultSavePathTest, LongFoldersNeverOverrunAndFallBackToTheBareName) {
    for (const LongFolderCase& c : LONG_FOLDERS) {
        SCOPED_TRACE(c.name);
        wchar_t buffer[CAPACITY + SENTINELS];
        for (wchar_t& ch : buffer) ch = SENTINEL;
        MakeModulePath(buffer, c.folderPart, c.moduleLength);
        wchar_t folder[CAPACITY];
        std::memcpy(folder, buffer, sizeof(wchar_t) * static_cast<size_t>(c.folderPart));

        EXPECT_EQ(c.besideModule, BuildDefaultSavePath(buffer, CAPACITY, c.n));

        for (int32_t i = CAPACITY; i < CAPACITY + SENTINELS; ++i) ASSERT_EQ(SENTINEL, buffer[i]) << i;
        if (c.besideModule) {
            ASSERT_EQ(c.folderPart + 7, lstrlenW(buffer));
            EXPECT_EQ(0, std::memcmp(folder, buffer, sizeof(wchar_t) * static_cast<size_t>(c.folderPart)));
            EXPECT_STREQ(L"game.qd", buffer + c.folderPart);
        } else {
            EXPECT_STREQ(L"game.qd", buffer);
        }
    }
}

struct PathCase {
    const wchar_t* module;
    uint32_t n;
    int32_t capacity;
    const wchar_t* expected;
    bool besideModule;
};

const PathCase PATHS[] = {
    {L"C:\\Games\\Quadrillo\\quadrillo.exe", 32, CAPACITY, L"C:\\Games\\Quadrillo\\game.qd", true},
    {L"C:\\quadrillo.exe", 16, CAPACITY, L"C:\\game.qd", true},
    {L"\\\\server\\share\\q.exe", 20, CAPACITY, L"\\\\server\\share\\game.qd", true},
    // Started through the extended-length form: the form is kept.
    {L"\\\\?\\C:\\g\\q.exe", 14, CAPACITY, L"\\\\?\\C:\\g\\game.qd", true},
    // The call failed: whatever is in the buffer is not looked at.
    {L"C:\\Games\\quadrillo.exe", 0, CAPACITY, L"game.qd", false},
    // No backslash at all: nothing of the folder to keep.
    {L"quadrillo.exe", 13, CAPACITY, L"game.qd", false},
    // A tiny capacity: the bare name cut to fit, still terminated.
    {L"C:\\q.exe", 0, 5, L"game", false},
    // Folder part 3 + 7 + 1 = 11 needs all of a capacity of 11, one less falls back.
    {L"C:\\q.exe", 8, 11, L"C:\\game.qd", true},
    {L"C:\\q.exe", 8, 10, L"game.qd", false},
};

TEST(DefaultSavePathTest, FolderOfTheModulePlusGameQd) {
    for (const PathCase& c : PATHS) {
        SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << ", n " << c.n);
        wchar_t buffer[CAPACITY + SENTINELS];
        for (wchar_t& ch : buffer) ch = SENTINEL;
        lstrcpynW(buffer, c.module, c.capacity);
        EXPECT_EQ(c.besideModule, BuildDefaultSavePath(buffer, c.capacity, c.n));
        EXPECT_STREQ(c.expected, buffer);
        for (int32_t i = c.capacity; i < CAPACITY + SENTINELS; ++i) ASSERT_EQ(SENTINEL, buffer[i]) << i;
    }
}

// Save and Load read the executable's path with the extended capacity: any folder the system allows
// keeps the save beside the executable; only a folder too long for "game.qd" even there does not.
TEST(DefaultSavePathTest, TheExtendedCapacityKeepsEveryFolder) {
    struct LongCase {
        int32_t folderPart;
        bool besideModule;
    };
    const LongCase cases[] = {{300, true}, {1000, true}, {EXTENDED_PATH_CAPACITY - 8, true},
                              {EXTENDED_PATH_CAPACITY - 7, false}};
    std::vector<wchar_t> buffer(static_cast<size_t>(EXTENDED_PATH_CAPACITY) + SENTINELS, SENTINEL);
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.folderPart);
        std::fill(buffer.begin(), buffer.end(), SENTINEL);
        // The folder part and a one-letter exe name; the path as GetModuleFileNameW leaves it.
        for (int32_t i = 0; i < c.folderPart - 1; ++i) buffer[static_cast<size_t>(i)] = i % 50 == 2 ? L'\\' : L'd';
        buffer[0] = L'C';
        buffer[1] = L':';
        buffer[static_cast<size_t>(c.folderPart - 1)] = L'\\';
        const int32_t length = c.folderPart + 1 < EXTENDED_PATH_CAPACITY ? c.folderPart + 1 : EXTENDED_PATH_CAPACITY - 1;
        for (int32_t i = c.folderPart; i < length; ++i) buffer[static_cast<size_t>(i)] = L'q';
        buffer[static_cast<size_t>(length)] = 0;
        EXPECT_EQ(c.besideModule, BuildDefaultSavePath(buffer.data(), EXTENDED_PATH_CAPACITY, static_cast<uint32_t>(length)));
        for (size_t i = EXTENDED_PATH_CAPACITY; i < buffer.size(); ++i) ASSERT_EQ(SENTINEL, buffer[i]) << i;
        if (c.besideModule) {
            EXPECT_EQ(c.folderPart + 7, lstrlenW(buffer.data()));
            EXPECT_STREQ(L"game.qd", buffer.data() + c.folderPart);
        } else {
            EXPECT_STREQ(L"game.qd", buffer.data());
        }
    }
}

TEST(DefaultSavePathTest, IsBesideTheRunningExecutable) {
    wchar_t module[CAPACITY];
    const DWORD n = GetModuleFileNameW(nullptr, module, CAPACITY);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, static_cast<DWORD>(CAPACITY));
    wchar_t* lastSlash = module;
    for (wchar_t* p = module; *p != 0; ++p) {
        if (*p == L'\\') lastSlash = p;
    }
    lstrcpyW(lastSlash + 1, L"game.qd");
    wchar_t path[CAPACITY];
    EXPECT_TRUE(DefaultSavePath(path, CAPACITY));
    EXPECT_STREQ(module, path);
}

// The structure the dialogs get: every byte zero except the fields set on purpose.
class DialogFill {
public:
    DialogFill() { std::memset(expected_, 0, sizeof expected_); }
    template <typename T>
    void Set(size_t offset, T value) {
        std::memcpy(expected_ + offset, &value, sizeof value);
    }
    ::testing::AssertionResult Matches(const OPENFILENAMEW& got) const {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&got);
        for (size_t i = 0; i < sizeof(OPENFILENAMEW); ++i) {
            if (bytes[i] != expected_[i]) {
                return ::testing::AssertionFailure() << "byte " << i << " is " << int(bytes[i])
                                                     << ", expected " << int(expected_[i]);
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    unsigned char expected_[sizeof(OPENFILENAMEW)];
};

const wchar_t FILTER[] = L"Quadrillo Save (*.qd)\0*.qd\0All Files (*.*)\0*.*\0";

// The filter's code units up to and including its double NUL.
::testing::AssertionResult IsTheFilter(const wchar_t* filter) {
    constexpr size_t units = sizeof FILTER / sizeof(wchar_t);  // 45 + 1: the literal's own NUL
    for (size_t i = 0; i < units; ++i) {
        if (filter[i] != FILTER[i]) return ::testing::AssertionFailure() << "unit " << i << " differs";
    }
    if (filter[units - 2] != 0 || filter[units - 1] != 0) {
        return ::testing::AssertionFailure() << "no double NUL at the end";
    }
    return ::testing::AssertionSuccess();
}

void ExpectCommonFields(DialogFill& expected, HWND owner, const OPENFILENAMEW& got, wchar_t* buffer) {
    expected.Set<DWORD>(offsetof(OPENFILENAMEW, lStructSize), sizeof(OPENFILENAMEW));
    expected.Set<HWND>(offsetof(OPENFILENAMEW, hwndOwner), owner);
    expected.Set<LPCWSTR>(offsetof(OPENFILENAMEW, lpstrFilter), got.lpstrFilter);
    expected.Set<DWORD>(offsetof(OPENFILENAMEW, nFilterIndex), 1);
    expected.Set<LPWSTR>(offsetof(OPENFILENAMEW, lpstrFile), buffer);
    expected.Set<DWORD>(offsetof(OPENFILENAMEW, nMaxFile), CAPACITY);
}

TEST(FileDialogSettingsTest, SaveDialogStructure) {
    // The full structure, not the old size that ends after lpTemplateName.
    static_assert(sizeof(OPENFILENAMEW) == offsetof(OPENFILENAMEW, FlagsEx) + sizeof(DWORD), "full size");
    OPENFILENAMEW got;
    std::memset(&got, 0xCC, sizeof got);  // whatever was on the stack before
    wchar_t buffer[CAPACITY] = L"C:\\somewhere\\game.qd";
    const HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345678));
    FillSaveDialog(got, owner, buffer, CAPACITY);

    EXPECT_TRUE(IsTheFilter(got.lpstrFilter));
    ASSERT_NE(nullptr, got.lpstrDefExt);
    EXPECT_STREQ(L"qd", got.lpstrDefExt);
    EXPECT_EQ(0x806u, got.Flags);
    EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST), got.Flags);
    DialogFill expected;
    ExpectCommonFields(expected, owner, got, buffer);
    expected.Set<LPCWSTR>(offsetof(OPENFILENAMEW, lpstrDefExt), got.lpstrDefExt);
    expected.Set<DWORD>(offsetof(OPENFILENAMEW, Flags), 0x806);
    EXPECT_TRUE(expected.Matches(got));
    // The buffer is the dialog's starting path and is left as it was.
    EXPECT_STREQ(L"C:\\somewhere\\game.qd", buffer);
}

TEST(FileDialogSettingsTest, OpenDialogStructure) {
    OPENFILENAMEW got;
    std::memset(&got, 0xCC, sizeof got);
    wchar_t buffer[CAPACITY] = L"game.qd";
    const HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x00ABCDEF));
    FillOpenDialog(got, owner, buffer, CAPACITY);

    EXPECT_TRUE(IsTheFilter(got.lpstrFilter));
    EXPECT_EQ(nullptr, got.lpstrDefExt);
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST), got.Flags);
    DialogFill expected;
    ExpectCommonFields(expected, owner, got, buffer);
    expected.Set<DWORD>(offsetof(OPENFILENAMEW, Flags), 0x1804);
    EXPECT_TRUE(expected.Matches(got));
}

// This binary links the dialog code but never opens a dialog: comdlg32 must not have come in with
// the executable's imports.
TEST(FileDialogSettingsTest, Comdlg32IsNotLoadedUntilADialogIsWanted) {
    EXPECT_EQ(nullptr, GetModuleHandleW(L"comdlg32.dll"));
}

}  // namespace
