// LongPathSaveTest.cpp: saves and loads whose folders come close to MAX_PATH or pass it: the default
// file beside an exe in such a folder (to an exe path of 1,000 characters), Save As into one, a UNC
// path, the names the file functions are given, and every obstacle there.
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
#include "SaveObstacles.h"
#include "SavePath.h"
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
// Short, so that the copy's path stays within MAX_PATH in every folder: neither Windows nor Wine
// starts an exe by a longer path (the e2e cases start one from the Unix side).
const wchar_t COPY_EXE_NAME[] = L"q.exe";

SaveRecord SampleRecord(int32_t salt) {
    SaveRecord record;
    for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) record.bytes[i] = static_cast<uint8_t>(0x30 + i + salt);
    return record;
}

::testing::AssertionResult HoldsRecord(const std::wstring& path, const SaveRecord& record) {
    return FileHolds(path.c_str(), record.bytes, SAVE_RECORD_SIZE);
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

// In the copy: the default path is beside the copy, never the bare name; Save then Load brings the
// game back with no message and leaves nothing but game.qd beside the copy; the dialogs open there.
// In the deepest folder (a default path of 259 characters, whose temporary name needs the extended
// form) every obstacle meets Save and Load as it does in a short folder.
void SaveAndLoadInTheCopy() {
    InstallBoxCatcher();
    ASSERT_NE(nullptr, MakeMainWindow(SW_SHOWNORMAL));
    static wchar_t module[EXTENDED_PATH_CAPACITY];
    const DWORD n = GetModuleFileNameW(nullptr, module, EXTENDED_PATH_CAPACITY);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, static_cast<DWORD>(EXTENDED_PATH_CAPACITY));
    const std::wstring folder = FolderOf(module);
    const std::wstring beside = folder + L"\\game.qd";
    static wchar_t path[EXTENDED_PATH_CAPACITY];
    EXPECT_TRUE(DefaultSavePath(path, EXTENDED_PATH_CAPACITY));
    EXPECT_EQ(Narrow(beside), Narrow(path));

    PlayGameWithHistory();
    const ObservedGame saved = ObserveGame();
    const SaveRecord expected = EncodeLiveGame();
    ResetBoxes();
    Command(IDM_SAVE);
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_TRUE(HoldsRecord(beside, expected));

    Command(IDM_NEW);
    ASSERT_NE(saved.game.board, gameState.board);
    ResetBoxes();
    Command(IDM_LOAD);
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_TRUE(LoadedBack(saved));
    EXPECT_EQ(Narrow(std::wstring(L"game.qd|") + COPY_EXE_NAME), Narrow(Listing(folder)));

    // Save As and Load From open beside the exe, not in the folder it was started from.
    const FileDialogStep cancel[] = {{FileDialogAction::Cancel, nullptr, 0, nullptr}};
    for (const uint16_t command : {IDM_SAVE_AS, IDM_LOAD_FROM}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(RunWithDialogs(cancel, {command}));
        const SeenDialog& seen = FileDialogResult().seen[0];
        EXPECT_EQ(Narrow(folder), Narrow(seen.folder));
        EXPECT_EQ("game.qd", Narrow(seen.fileName));
    }
    StopDrivingFileDialogs();

    if (beside.size() == static_cast<size_t>(MAX_PATH - 1)) EveryObstacleAtTheCommandLayer(beside);
    EXPECT_TRUE(DestroyMainWindow());
    UninstallBoxCatcher();
}

// Started from the outer folder: a fall-back to the bare name would save there, not beside the copy.
void RunCopyIn(const TestFolder& outer, const std::wstring& deep) {
    const std::wstring copy = deep + L"\\" + COPY_EXE_NAME;
    EXPECT_EQ(0u, RunTestCopy(copy.c_str(), L"LongPathSaveTest.SaveThenLoadBesideAnExeInALongFolder",
                              outer.Path(), COPY_VARIABLE));
    wchar_t names[1024];
    EXPECT_EQ(1, ListFolder(outer.Path(), names)) << Narrow(names);
}

TEST(LongPathSaveTest, SaveThenLoadBesideAnExeInALongFolder) {
    if (IsTestCopy(COPY_VARIABLE)) {
        SaveAndLoadInTheCopy();
        return;
    }
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    const int32_t ran = ForEachFolderLength(folder.Path(), L"game.qd",
                                            [&](const std::wstring& deep) { RunCopyIn(folder, deep); });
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
            EXPECT_TRUE(RunWithDialogs(choose, {command}));
            EXPECT_EQ(1, Boxes().count);  // the dialog alone
        };
        PlayGameWithHistory();
        chooseTarget(IDM_SAVE_AS);
        // Taken after the dialog, as the command takes it: the clock ticks while a dialog is open.
        const ObservedGame saved = ObserveGame();
        const SaveRecord expected = EncodeLiveGame();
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
    const int32_t ran = ForEachFolderLength(share.Unc(), L"g.qd", [&](const std::wstring& deep) {
        EXPECT_TRUE(RoundTrips(deep + L"\\g.qd"));
    });
    EXPECT_EQ(11, ran);
}

// ---- Obstacles in a long folder ----------------------------------------------------------------------

TEST(LongPathFailureTest, EveryObstacleGivesItsResultAndKeepsTheOldFile) {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    LongFolders folders(folder.Path());
    ASSERT_TRUE(folders.Made());
    for (int32_t length : {248, 254}) {
        const std::wstring deep = folders.Make(length);
        ASSERT_FALSE(deep.empty());
        const std::wstring target = deep + L"\\g.qd";
        SCOPED_TRACE(length);
        EveryObstacleAtTheFileLayer(target);
        RemoveLongTree(target);
        DeleteFileW(Reach(target).c_str());
        // And the same folder takes good saves afterwards.
        EXPECT_TRUE(RoundTrips(target));
    }
}

}  // namespace
