// DialogFallbackTest.cpp: the file dialogs on a system where comdlg32 cannot be loaded with
// LOAD_LIBRARY_SEARCH_SYSTEM32: loaded by its full System32 path instead, both dialogs open and cancel.
// comdlg32 is loaded once per process, so this binary holds this test alone.
#include <gtest/gtest.h>
#include <windows.h>
#include "FileDialogDriver.h"
#include "FileDialogs.h"
#include "GameState.h"
#include "Ids.h"
#include "SaveTestGame.h"
#include "TestHooks.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

class DialogFallbackTest : public MainWindowTest {
protected:
    void TearDown() override {
        StopDrivingFileDialogs();
        fileDialogFaults = FileDialogFaults{};
    }
};

TEST_F(DialogFallbackTest, BothDialogsOpenThroughTheFullSystemPath) {
    // Loaded already, the fallback would never be asked for.
    ASSERT_EQ(nullptr, GetModuleHandleW(L"comdlg32.dll"));
    fileDialogFaults.failSystem32Search = true;
    ASSERT_TRUE(CancellingBothDialogsChangesNothing());
    const FileDialogRun& run = FileDialogResult();
    EXPECT_TRUE(run.seen[0].isFileDialog);
    EXPECT_STREQ(L"Save As", run.seen[0].caption);
    EXPECT_TRUE(run.seen[1].isFileDialog);
    EXPECT_STREQ(L"Open", run.seen[1].caption);

    // The one comdlg32 of the process is the system's.
    const HMODULE loaded = GetModuleHandleW(L"comdlg32.dll");
    ASSERT_NE(nullptr, loaded);
    wchar_t system[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n + 14, static_cast<UINT>(MAX_PATH));
    lstrcatW(system, L"\\comdlg32.dll");
    wchar_t file[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(loaded, file, MAX_PATH), 0u);
    EXPECT_EQ(0, lstrcmpiW(system, file)) << "loaded from " << ::testing::PrintToString(file);
}

}  // namespace
