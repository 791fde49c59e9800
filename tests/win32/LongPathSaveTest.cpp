// LongPathSaveTest.cpp: saves and loads whose folders come close to MAX_PATH: the default file beside
// an exe in such a folder, Save As into one, a UNC path, the names the file functions are given, and
// failed saves there that still leave no temporary file behind.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "FileDialogDriver.h"
#include "GameState.h"
#include "Ids.h"
#include "SaveFile.h"
#include "SaveLoad.h"
#include "SaveRecord.h"
#include "SaveTestFiles.h"
#include "SavedGame.h"
#include "SaveTestGame.h"
#include "TestCopy.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

// Full lengths of the folder that holds the save, without its last backslash. The old limit was a
// folder of 247 (its folder part with the backslash 248); each case runs up to the longest folder
// that still leaves room for its file name within MAX_PATH.
const int32_t FOLDER_LENGTHS[] = {200, 230, 246, 247, 248, 249, 250, 251, 252, 253, 254};

// folder + '\' + name + terminator within MAX_PATH.
int32_t LongestFolderFor(const wchar_t* name) { return MAX_PATH - 2 - lstrlenW(name); }

const wchar_t COPY_VARIABLE[] = L"QUADRILLO_LONG_PATH_COPY";
const wchar_t COPY_EXE_NAME[] = L"q.exe";

// The form in which the test itself reaches long paths (made by hand, not by the code under test).
std::wstring Extended(const std::wstring& path) {
    if (path.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

// A folder below `base` whose full path is exactly `length` characters, made one component at a
// time; empty when it cannot be made.
std::wstring MakeFolderOfLength(const std::wstring& base, int32_t length) {
    std::wstring path = base;
    wchar_t letter = L'a';
    while (static_cast<int32_t>(path.size()) < length) {
        int32_t part = length - static_cast<int32_t>(path.size()) - 1;
        if (part > 60) part = part - 60 < 2 ? part - 2 : 60;  // never leave a one-character step
        path += L'\\';
        path.append(static_cast<size_t>(part), letter);
        letter = letter == L'z' ? L'a' : static_cast<wchar_t>(letter + 1);
        if (!CreateDirectoryW(Extended(path).c_str(), nullptr)) return L"";
    }
    return static_cast<int32_t>(path.size()) == length ? path : L"";
}

// The names in a folder (no "." and ".."), sorted, joined by '|'.
std::wstring Listing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Extended(folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return L"<cannot list>";
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    std::wstring joined;
    for (const std::wstring& name : names) joined += (joined.empty() ? L"" : L"|") + name;
    return joined;
}

void RemoveLongTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Extended(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = folder + L"\\" + name;
            SetFileAttributesW(Extended(child).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveLongTree(child);
            } else {
                DeleteFileW(Extended(child).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(Extended(folder).c_str());
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// The first level below a base folder, removed with everything under it at the end of the scope.
class LongFolders {
public:
    explicit LongFolders(const std::wstring& base) : root_(base + L"\\long") {
        made_ = CreateDirectoryW(Extended(root_).c_str(), nullptr) != 0;
    }
    ~LongFolders() { RemoveLongTree(root_); }
    bool Made() const { return made_; }
    // A fresh folder of this full length below the root (the root itself must be shorter).
    std::wstring Make(int32_t length) {
        const std::wstring branch = root_ + L"\\" + std::to_wstring(++count_);
        if (!CreateDirectoryW(Extended(branch).c_str(), nullptr)) return L"";
        return MakeFolderOfLength(branch, length);
    }

private:
    std::wstring root_;
    bool made_;
    int32_t count_ = 0;
};

SaveRecord SampleRecord(int32_t salt) {
    SaveRecord record;
    for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) record.bytes[i] = static_cast<uint8_t>(0x30 + i + salt);
    return record;
}

::testing::AssertionResult HoldsRecord(const std::wstring& path, const SaveRecord& record) {
    return FileHolds(Extended(path).c_str(), record.bytes, SAVE_RECORD_SIZE);
}

// Success when the live game is the saved one again: what a load brings back.
::testing::AssertionResult LoadedBack(const ObservedGame& saved) {
    if (saved.game.board != gameState.board) return ::testing::AssertionFailure() << "board";
    if (saved.game.initialBoard != gameState.initialBoard) {
        return ::testing::AssertionFailure() << "initialBoard";
    }
    if (saved.game.seed != gameState.seed) return ::testing::AssertionFailure() << "seed";
    if (saved.game.moveCount != gameState.moveCount) return ::testing::AssertionFailure() << "moveCount";
    if (saved.game.elapsedSeconds != gameState.elapsedSeconds) {
        return ::testing::AssertionFailure() << "elapsedSeconds";
    }
    return ::testing::AssertionSuccess();
}

// Runs `body` on a fresh folder below `base` of each length of FOLDER_LENGTHS that leaves room for
// `name`; returns how many lengths ran.
template <typename Body>
int32_t ForEachFolderLength(const std::wstring& base, const wchar_t* name, Body body) {
    LongFolders folders(base);
    if (!folders.Made()) {
        ADD_FAILURE() << "cannot make a folder below " << Narrow(base);
        return 0;
    }
    int32_t ran = 0;
    for (int32_t length : FOLDER_LENGTHS) {
        if (length > LongestFolderFor(name)) continue;
        SCOPED_TRACE(length);
        const std::wstring deep = folders.Make(length);
        if (deep.empty()) {
            ADD_FAILURE() << "cannot make a folder of " << length << " characters";
            continue;
        }
        body(deep);
        if (::testing::Test::HasFatalFailure()) break;
        ++ran;
    }
    return ran;
}

// ---- The extended-length form --------------------------------------------------------------------

struct ExtendedCase {
    const wchar_t* full;
    const wchar_t* expected;
};

const ExtendedCase EXTENDED_CASES[] = {
    {L"C:\\games\\quadrillo\\game.qd", L"\\\\?\\C:\\games\\quadrillo\\game.qd"},
    {L"Z:\\a", L"\\\\?\\Z:\\a"},
    {L"\\\\server\\share\\saves\\game.qd", L"\\\\?\\UNC\\server\\share\\saves\\game.qd"},
    {L"\\\\localhost\\c$\\g.qd", L"\\\\?\\UNC\\localhost\\c$\\g.qd"},
    // Already in a device form: as it is, never a second prefix.
    {L"\\\\?\\C:\\x\\game.qd", L"\\\\?\\C:\\x\\game.qd"},
    {L"\\\\?\\UNC\\server\\share\\g.qd", L"\\\\?\\UNC\\server\\share\\g.qd"},
    {L"\\\\.\\C:\\x\\game.qd", L"\\\\.\\C:\\x\\game.qd"},
};

TEST(ExtendedPathTest, PrefixesDrivePathsAndRewritesUncPaths) {
    for (const ExtendedCase& c : EXTENDED_CASES) {
        SCOPED_TRACE(Narrow(c.full));
        wchar_t out[MAX_PATH];
        ASSERT_TRUE(BuildExtendedPath(c.full, out, MAX_PATH));
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(ExtendedPathTest, AFormThatDoesNotFitIsRefusedWithoutOverrun) {
    for (const ExtendedCase& c : EXTENDED_CASES) {
        SCOPED_TRACE(Narrow(c.full));
        const int32_t needed = lstrlenW(c.expected) + 1;
        for (int32_t capacity = needed - 2; capacity <= needed; ++capacity) {
            wchar_t out[MAX_PATH + 8];
            for (wchar_t& ch : out) ch = 0x5A5A;
            const bool fits = BuildExtendedPath(c.full, out, capacity);
            EXPECT_EQ(capacity >= needed, fits) << capacity;
            EXPECT_STREQ(fits ? c.expected : L"", out) << capacity;
            for (int32_t i = capacity; i < MAX_PATH + 8; ++i) ASSERT_EQ(0x5A5A, out[i]) << i;
        }
    }
}

// ---- The names the file functions get --------------------------------------------------------------

struct NameCase {
    const char* name;
    std::wstring path;
    int32_t sibling;
    std::wstring expected;  // empty: the path itself, unchanged
};

std::wstring Repeat(wchar_t c, int32_t count) { return std::wstring(static_cast<size_t>(count), c); }

TEST(FileFunctionPathTest, ShortNamesStayLongOnesTakeTheExtendedFormOfTheFullPath) {
    // Folders of full length 247 and 248 (folder parts 248 and 249, with the backslash).
    const std::wstring f247 = L"C:\\" + Repeat(L'a', 49) + L"\\" + Repeat(L'b', 49) + L"\\" +
                              Repeat(L'c', 49) + L"\\" + Repeat(L'd', 49) + L"\\" + Repeat(L'e', 44);
    ASSERT_EQ(247u, f247.size());
    const std::wstring f248 = f247 + L"e";
    std::wstring forward = f248 + L"\\game.qd";
    for (wchar_t& c : forward) c = c == L'\\' ? L'/' : c;
    const std::wstring unc = L"\\\\server\\share\\" + Repeat(L'u', 240);
    const std::wstring extended248 = L"\\\\?\\" + f248 + L"\\game.qd";
    const NameCase cases[] = {
        {"short", L"C:\\games\\game.qd", SAVE_TEMP_NAME_LENGTH, L""},
        {"temporary name just fits", f247 + L"\\game.qd", SAVE_TEMP_NAME_LENGTH, L""},
        {"temporary name one over", f248 + L"\\game.qd", SAVE_TEMP_NAME_LENGTH, extended248},
        {"a load needs room for itself alone", f248 + L"\\game.qd", 0, L""},
        {"259 characters for a load", f248 + L"\\" + Repeat(L'g', 10), 0, L""},
        {"forward slashes become backslashes", forward, SAVE_TEMP_NAME_LENGTH, extended248},
        {"dot segments are resolved first", f248 + L"\\x\\..\\.\\game.qd", SAVE_TEMP_NAME_LENGTH, extended248},
        {"UNC", unc + L"\\g.qd", SAVE_TEMP_NAME_LENGTH,
         L"\\\\?\\UNC\\server\\share\\" + Repeat(L'u', 240) + L"\\g.qd"},
        {"short UNC", L"\\\\server\\share\\g.qd", SAVE_TEMP_NAME_LENGTH, L""},
    };
    static wchar_t buffer[EXTENDED_PATH_CAPACITY];
    static wchar_t scratch[EXTENDED_PATH_CAPACITY];
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* got = FileFunctionPath(c.path.c_str(), c.sibling, buffer, scratch);
        if (c.expected.empty()) {
            EXPECT_EQ(c.path.c_str(), got);
        } else {
            EXPECT_EQ(buffer, got);
            EXPECT_EQ(Narrow(c.expected), Narrow(got));
        }
    }
}

TEST(FileFunctionPathTest, ARelativeNameIsMadeFullAgainstTheCurrentDirectory) {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    LongFolders folders(folder.Path());
    ASSERT_TRUE(folders.Made());
    const std::wstring deep = folders.Make(250);
    ASSERT_FALSE(deep.empty());
    wchar_t previous[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, previous));
    ASSERT_TRUE(SetCurrentDirectoryW(deep.c_str()));
    static wchar_t buffer[EXTENDED_PATH_CAPACITY];
    static wchar_t scratch[EXTENDED_PATH_CAPACITY];
    // 250 + 1 + 7 fits; 250 + 1 + 11 for the temporary name does not.
    const wchar_t* forLoad = FileFunctionPath(L"game.qd", 0, buffer, scratch);
    const std::wstring loadName = forLoad;
    const wchar_t* forSave = FileFunctionPath(L"game.qd", SAVE_TEMP_NAME_LENGTH, buffer, scratch);
    const std::wstring saveName = forSave;
    // The bare name as the default path falls back to it, saved and loaded in the current folder.
    const SaveRecord record = SampleRecord(3);
    const SaveWriteResult written = WriteSaveFile(L"game.qd", record);
    SaveRecord back{};
    const SaveReadResult read = ReadSaveFile(L"game.qd", back);
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(L"game.qd", loadName);
    EXPECT_EQ(Narrow(L"\\\\?\\" + deep + L"\\game.qd"), Narrow(saveName));
    EXPECT_EQ(SaveWriteResult::Written, written);
    EXPECT_EQ(SaveReadResult::Read, read);
    EXPECT_EQ(0, std::memcmp(record.bytes, back.bytes, SAVE_RECORD_SIZE));
    EXPECT_EQ(Narrow(L"game.qd"), Narrow(Listing(deep)));
}

// ---- Save and Load beside an exe in a long folder ----------------------------------------------------

// In the copy: the default path is beside the copy, not the bare name; Save then Load brings the game
// back with no message and leaves no temporary file.
void SaveAndLoadInTheCopy() {
    ArmWatchdog(60000);
    InstallBoxCatcher();
    ASSERT_NE(nullptr, MakeMainWindow(SW_SHOWNORMAL));
    wchar_t module[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, module, MAX_PATH);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, static_cast<DWORD>(MAX_PATH));
    std::wstring folder = module;
    folder.resize(folder.rfind(L'\\'));
    wchar_t path[SAVE_PATH_CAPACITY];
    DefaultSavePath(path, SAVE_PATH_CAPACITY);
    EXPECT_EQ(Narrow(folder + L"\\game.qd"), Narrow(path));

    PlayGameWithHistory();
    const ObservedGame saved = ObserveGame();
    const SaveRecord expected = EncodeLiveGame();
    ResetBoxes();
    Command(IDM_SAVE);
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_TRUE(HoldsRecord(folder + L"\\game.qd", expected));

    Command(IDM_NEW);
    ASSERT_NE(saved.game.board, gameState.board);
    ResetBoxes();
    Command(IDM_LOAD);
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_TRUE(LoadedBack(saved));
    EXPECT_EQ(Narrow(L"game.qd|q.exe"), Narrow(Listing(folder)));
    EXPECT_TRUE(DestroyMainWindow());
    UninstallBoxCatcher();
}

TEST(LongPathSaveTest, SaveThenLoadBesideAnExeInALongFolder) {
    if (IsTestCopy(COPY_VARIABLE)) {
        SaveAndLoadInTheCopy();
        return;
    }
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    const int32_t ran = ForEachFolderLength(folder.Path(), L"game.qd", [&](const std::wstring& deep) {
        // Started from the outer folder: a fall-back to the bare name would save there, not beside
        // the copy.
        const std::wstring copy = deep + L"\\" + COPY_EXE_NAME;
        EXPECT_EQ(0u, RunTestCopy(copy.c_str(), L"LongPathSaveTest.SaveThenLoadBesideAnExeInALongFolder",
                                  folder.Path(), COPY_VARIABLE));
        wchar_t names[1024];
        EXPECT_EQ(1, ListFolder(folder.Path(), names)) << Narrow(names);
    });
    EXPECT_EQ(8, ran);  // 200 to 251
}

// ---- Save As and Load From into a long folder ----------------------------------------------------------

class LongPathDialogTest : public MainWindowTest {
protected:
    void TearDown() override { StopDrivingFileDialogs(); }
};

TEST_F(LongPathDialogTest, SaveAsThenLoadFromInALongFolder) {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    const int32_t ran = ForEachFolderLength(folder.Path(), L"g.qd", [](const std::wstring& deep) {
        const std::wstring target = deep + L"\\g.qd";
        ASSERT_LE(target.size(), static_cast<size_t>(MAX_PATH - 1));

        // The player types the full name into the dialog and presses OK; no message follows.
        const auto chooseTarget = [&](uint16_t command) {
            const FileDialogStep choose[] = {{FileDialogAction::Choose, target.c_str(), 0, nullptr}};
            DriveFileDialogs(choose);
            ResetBoxes();
            Command(command);
            EXPECT_EQ(1, FileDialogResult().stepsDone);
            EXPECT_EQ(0, FileDialogResult().unexpected);
            EXPECT_EQ(1, Boxes().count);  // the dialog alone
        };
        PlayGameWithHistory();
        const ObservedGame saved = ObserveGame();
        const SaveRecord expected = EncodeLiveGame();
        chooseTarget(IDM_SAVE_AS);
        EXPECT_TRUE(HoldsRecord(target, expected));
        EXPECT_EQ(Narrow(L"g.qd"), Narrow(Listing(deep)));

        Command(IDM_NEW);
        chooseTarget(IDM_LOAD_FROM);
        EXPECT_TRUE(LoadedBack(saved));
    });
    EXPECT_EQ(11, ran);  // 200 to 254
}

// ---- A UNC path ------------------------------------------------------------------------------------------

// A share the test can reach by a UNC name and also make folders in. Wine serves \\server\share from
// the prefix's dosdevices/unc/server/share; Windows has the administrative share of the temp drive.
class TestShare {
public:
    TestShare() {
        wchar_t prefix[MAX_PATH];
        const DWORD n = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
        const std::wstring name = L"quadrillo-" + std::to_wstring(GetCurrentProcessId());
        if (n > 0 && n < MAX_PATH && prefix[0] == L'/') {
            std::wstring unix = std::wstring(L"Z:") + prefix + L"/dosdevices/unc/localhost";
            for (wchar_t& c : unix) c = c == L'/' ? L'\\' : c;
            CreateDirectoryW((unix.substr(0, unix.rfind(L'\\'))).c_str(), nullptr);
            CreateDirectoryW(unix.c_str(), nullptr);
            local_ = unix + L"\\" + name;
            if (CreateDirectoryW(local_.c_str(), nullptr)) unc_ = L"\\\\localhost\\" + name;
        } else {
            wchar_t temp[MAX_PATH];
            if (GetTempPathW(MAX_PATH, temp) > 3 && temp[1] == L':') {
                const std::wstring folder = std::wstring(temp) + name;
                if (CreateDirectoryW(folder.c_str(), nullptr)) {
                    local_ = folder;
                    unc_ = std::wstring(L"\\\\localhost\\") + temp[0] + L"$" + folder.substr(2);
                }
            }
        }
    }
    ~TestShare() {
        if (!local_.empty()) RemoveLongTree(local_);
    }
    // Empty when no share could be had.
    const std::wstring& Unc() const { return unc_; }

private:
    std::wstring local_;
    std::wstring unc_;
};

TEST(LongPathUncTest, SaveThenLoadOnAShareInLongFolders) {
    TestShare share;
    if (share.Unc().empty()) GTEST_SKIP() << "no share reachable by a UNC name here";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(share.Unc().c_str())) << Narrow(share.Unc());
    int32_t salt = 0;
    const int32_t ran = ForEachFolderLength(share.Unc(), L"g.qd", [&](const std::wstring& deep) {
        const std::wstring target = deep + L"\\g.qd";
        const SaveRecord first = SampleRecord(++salt);
        ASSERT_EQ(SaveWriteResult::Written, WriteSaveFile(target.c_str(), first));
        // A second save replaces the first through the same long names.
        const SaveRecord second = SampleRecord(++salt);
        ASSERT_EQ(SaveWriteResult::Written, WriteSaveFile(target.c_str(), second));
        SaveRecord back{};
        ASSERT_EQ(SaveReadResult::Read, ReadSaveFile(target.c_str(), back));
        EXPECT_EQ(0, std::memcmp(second.bytes, back.bytes, SAVE_RECORD_SIZE));
        EXPECT_EQ(Narrow(L"g.qd"), Narrow(Listing(deep)));
    });
    EXPECT_EQ(11, ran);
}

// ---- Failures in a long folder ----------------------------------------------------------------------------

// Each injected failure, and a read-only target (no fault: nullptr).
struct FailureCase {
    const char* name;
    bool SaveFileFaults::*fault;
    SaveWriteResult expected;
};

const FailureCase FAILURES[] = {
    {"write fails", &SaveFileFaults::failWrite, SaveWriteResult::WriteFailed},
    {"write one byte short", &SaveFileFaults::shortWrite, SaveWriteResult::WriteFailed},
    {"flush fails", &SaveFileFaults::failFlush, SaveWriteResult::WriteFailed},
    {"replace fails", &SaveFileFaults::failReplace, SaveWriteResult::CreateFailed},
    {"target is read-only", nullptr, SaveWriteResult::CreateFailed},
};

TEST(LongPathFailureTest, EveryFailedStepKeepsTheOldFileAndDeletesTheTemporaryFile) {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    LongFolders folders(folder.Path());
    ASSERT_TRUE(folders.Made());
    for (int32_t length : {248, 254}) {
        const std::wstring deep = folders.Make(length);
        ASSERT_FALSE(deep.empty());
        const std::wstring target = deep + L"\\g.qd";
        const std::wstring reached = Extended(target);
        for (const FailureCase& c : FAILURES) {
            SCOPED_TRACE(::testing::Message() << length << ", " << c.name);
            ASSERT_TRUE(WriteFileBytes(reached.c_str(), OLD_SAVE, sizeof OLD_SAVE));
            saveFileFaults = SaveFileFaults{};
            if (c.fault != nullptr) {
                saveFileFaults.*c.fault = true;
            } else {
                ASSERT_TRUE(SetFileAttributesW(reached.c_str(), FILE_ATTRIBUTE_READONLY));
            }
            const SaveWriteResult result = WriteSaveFile(target.c_str(), SampleRecord(1));
            saveFileFaults = SaveFileFaults{};
            SetFileAttributesW(reached.c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(c.expected, result);
            EXPECT_TRUE(FileHolds(reached.c_str(), OLD_SAVE, sizeof OLD_SAVE));
            EXPECT_EQ(Narrow(L"g.qd"), Narrow(Listing(deep)));
        }
        // And the same folder takes a good save afterwards.
        const SaveRecord record = SampleRecord(2);
        EXPECT_EQ(SaveWriteResult::Written, WriteSaveFile(target.c_str(), record));
        EXPECT_TRUE(HoldsRecord(target, record));
        EXPECT_EQ(Narrow(L"g.qd"), Narrow(Listing(deep)));
    }
}

}  // namespace
