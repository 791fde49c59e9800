// SaveLoadDialogTest.cpp: Save As and Load From through the real common dialogs: what the dialogs
// show, the overwrite prompt, the default extension, folders the dialogs refuse, and non-ASCII
// folders. These tests never touch the default file beside the executable.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include "FileDialogDriver.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "SaveRecord.h"
#include "SaveTestFiles.h"
#include "SaveTestGame.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

bool HasButton(const SeenDialog& seen, int32_t id) {
    for (int32_t i = 0; i < seen.buttonCount; ++i) {
        if (seen.buttonIds[i] == id) return true;
    }
    return false;
}

class SaveLoadDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, MainWindow());
        ASSERT_TRUE(folder.Made());
        wchar_t module[MAX_PATH];
        ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
        exeFolder = FolderOf(module);
        PlayGameWithHistory();
    }
    void TearDown() override { StopDrivingFileDialogs(); }

    // Both dialogs: what the player sees is what the structure asked for.
    void ExpectDialogAsAskedFor(const SeenDialog& seen, const wchar_t* caption) {
        EXPECT_TRUE(seen.isFileDialog);
        EXPECT_STREQ(caption, seen.caption);
        EXPECT_EQ(MainWindow(), seen.owner);
        // Started from the default path: the executable's folder and "game.qd".
        EXPECT_STREQ(L"game.qd", seen.fileName);
        EXPECT_EQ(0, lstrcmpiW(exeFolder.c_str(), seen.folder)) << "folder " << seen.folder;
        ASSERT_EQ(2, seen.filterCount);
        EXPECT_STREQ(L"Quadrillo Save (*.qd)", seen.filters[0]);
        EXPECT_STREQ(L"All Files (*.*)", seen.filters[1]);
        EXPECT_EQ(0, seen.filterSelected);
        EXPECT_FALSE(seen.readOnlyBoxVisible);
    }

    TestFolder folder;
    std::wstring exeFolder;
};

TEST_F(SaveLoadDialogTest, SaveAsDialogStartsFromTheDefaultPathWithTheFilter) {
    const FileDialogStep steps[] = {{FileDialogAction::Cancel, nullptr, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    ExpectDialogAsAskedFor(FileDialogResult().seen[0], L"Save As");

    // Loaded for the dialog, and from the system folder.
    const HMODULE dialogs = GetModuleHandleW(L"comdlg32.dll");
    ASSERT_NE(nullptr, dialogs);
    wchar_t loaded[MAX_PATH];
    wchar_t expected[MAX_PATH];
    ASSERT_NE(0u, GetModuleFileNameW(dialogs, loaded, MAX_PATH));
    const UINT n = GetSystemDirectoryW(expected, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH - 14);
    lstrcatW(expected, L"\\comdlg32.dll");
    EXPECT_EQ(0, lstrcmpiW(expected, loaded)) << loaded;
}

TEST_F(SaveLoadDialogTest, OpenDialogStartsFromTheDefaultPathWithTheFilter) {
    const FileDialogStep steps[] = {{FileDialogAction::Cancel, nullptr, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_LOAD_FROM}));
    ExpectDialogAsAskedFor(FileDialogResult().seen[0], L"Open");
}

TEST_F(SaveLoadDialogTest, SaveAsOverAnExistingFileAsksAndYesReplacesIt) {
    wchar_t path[MAX_PATH];
    folder.Join(L"existing.qd", path);
    ASSERT_TRUE(WriteFileBytes(path, OLD_SAVE, sizeof OLD_SAVE));
    const FileDialogStep steps[] = {{FileDialogAction::Choose, path, 0, nullptr},
                                    {FileDialogAction::Answer, nullptr, IDYES, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    // Taken after the dialog, as the command does: the clock may have ticked meanwhile.
    const SaveRecord expected = EncodeLiveGame();
    const FileDialogRun& run = FileDialogResult();
    const SeenDialog& prompt = run.seen[1];
    EXPECT_FALSE(prompt.isFileDialog);
    EXPECT_EQ(run.seen[0].window, prompt.owner);  // over the dialog, not over the main window
    EXPECT_TRUE(HasButton(prompt, IDYES));
    EXPECT_TRUE(HasButton(prompt, IDNO));
    // The wording is the system's own (Wine: "File already exists. Do you want to replace it?").
    EXPECT_NE(0, lstrlenW(prompt.text));
    EXPECT_TRUE(FileHolds(path, expected.bytes, SAVE_RECORD_SIZE));
    wchar_t names[1024];
    EXPECT_EQ(1, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveLoadDialogTest, SaveAsOverAnExistingFileAnsweredNoGoesBackToTheDialog) {
    wchar_t path[MAX_PATH];
    folder.Join(L"existing.qd", path);
    ASSERT_TRUE(WriteFileBytes(path, OLD_SAVE, sizeof OLD_SAVE));
    const ObservedGame before = ObserveGame();
    const FileDialogStep steps[] = {{FileDialogAction::Choose, path, 0, nullptr},
                                    {FileDialogAction::Answer, nullptr, IDNO, nullptr},
                                    {FileDialogAction::Cancel, nullptr, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    const FileDialogRun& run = FileDialogResult();
    // The same dialog, still open after the prompt.
    EXPECT_EQ(run.seen[0].window, run.seen[2].window);
    EXPECT_TRUE(run.seen[2].isFileDialog);
    EXPECT_TRUE(FileHolds(path, OLD_SAVE, sizeof OLD_SAVE));
    EXPECT_EQ(2, Boxes().count);  // the dialog and the prompt: no message of ours
    EXPECT_TRUE(SameGame(before, ObserveGame()));
    wchar_t names[1024];
    EXPECT_EQ(1, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveLoadDialogTest, SaveAsOfANameWithoutExtensionAddsQd) {
    wchar_t typed[MAX_PATH];
    wchar_t saved[MAX_PATH];
    folder.Join(L"fresh", typed);
    folder.Join(L"fresh.qd", saved);
    const FileDialogStep steps[] = {{FileDialogAction::Choose, typed, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    const SaveRecord expected = EncodeLiveGame();
    EXPECT_EQ(1, Boxes().count);  // no overwrite prompt for a new file, no message
    EXPECT_TRUE(FileHolds(saved, expected.bytes, SAVE_RECORD_SIZE));
    EXPECT_FALSE(FileExists(typed));
}

TEST_F(SaveLoadDialogTest, DialogsRefuseMissingFoldersAndFilesBeforeTheCommandRuns) {
    const std::wstring inMissing = InMissingFolder(folder);
    wchar_t missingFile[MAX_PATH];
    folder.Join(L"missing.qd", missingFile);
    const ObservedGame before = ObserveGame();
    // Each time the dialog explains in a box of its own and stays open; the player then cancels.
    const FileDialogStep steps[] = {{FileDialogAction::Choose, inMissing.c_str(), 0, nullptr},
                                    {FileDialogAction::Answer, nullptr, IDOK, nullptr},
                                    {FileDialogAction::Cancel, nullptr, 0, nullptr},
                                    {FileDialogAction::Choose, missingFile, 0, nullptr},
                                    {FileDialogAction::Answer, nullptr, IDOK, nullptr},
                                    {FileDialogAction::Cancel, nullptr, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS, IDM_LOAD_FROM}));
    const FileDialogRun& run = FileDialogResult();
    // The boxes came from the dialogs (owned by them), not from the program's own messages.
    EXPECT_EQ(run.seen[0].window, run.seen[1].owner);
    EXPECT_EQ(run.seen[3].window, run.seen[4].owner);
    EXPECT_STRNE(L"Could not create save file.", run.seen[1].text);
    EXPECT_STRNE(L"Could not open save file.", run.seen[4].text);
    EXPECT_TRUE(SameGame(before, ObserveGame()));
    wchar_t names[1024];
    EXPECT_EQ(0, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveLoadDialogTest, SaveAsAndLoadFromInAFolderWithNonAsciiCharacters) {
    const std::wstring path = InNonAsciiFolder(folder, L"\u00dcbung.qd");
    ASSERT_FALSE(path.empty());
    const FileDialogStep save[] = {{FileDialogAction::Choose, path.c_str(), 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(save, {IDM_SAVE_AS}));
    const ObservedGame saved = ObserveGame();
    const SaveRecord expected = EncodeLiveGame();
    ASSERT_TRUE(FileHolds(path.c_str(), expected.bytes, SAVE_RECORD_SIZE));

    Command(IDM_NEW);
    ASSERT_NE(saved.game.board, gameState.board);
    const FileDialogStep load[] = {{FileDialogAction::Choose, path.c_str(), 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(load, {IDM_LOAD_FROM}));
    EXPECT_EQ(1, Boxes().count);  // the dialog alone
    EXPECT_TRUE(LoadedBack(saved));
}

}  // namespace
