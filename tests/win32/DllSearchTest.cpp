// DllSearchTest.cpp: the start-up step that narrows the library search. A library of a name no system
// has, planted beside the exe and in the current folder: a process without the step loads both by
// their bare names; after it neither is found, and both file dialogs still open, by comdlg32's
// search flag and by its full-path fallback. The search is process-wide and cannot be widened again,
// so each case runs in a fresh copy of this exe, and this process hardens itself last.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include "DllSearch.h"
#include "FileDialogDriver.h"
#include "SaveTestGame.h"
#include "TestCopy.h"
#include "TestFiles.h"
#include "TestHooks.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

// Built beside this exe by CMake (win32_planted_library).
constexpr wchar_t PLANTED[] = L"qdplanted5e1c.dll";
// The same library under another name, in the current folder: the two searches told apart.
constexpr wchar_t PLANTED_IN_CURRENT[] = L"qdplanted5e1c-current.dll";
constexpr uint32_t PLANTED_MARK = 0x51D11u;
constexpr wchar_t COPY_VARIABLE[] = L"QUADRILLO_DLL_SEARCH_COPY";

using MarkFunction = uint32_t (*)();

// LoadLibraryW of `name` (a bare name is searched for): success when it found the planted library;
// otherwise what it found, or the error.
::testing::AssertionResult LoadsPlanted(const wchar_t* name, DWORD* error = nullptr) {
    SetLastError(0);
    const HMODULE module = LoadLibraryW(name);
    if (module == nullptr) {
        const DWORD code = GetLastError();
        if (error != nullptr) *error = code;
        return ::testing::AssertionFailure() << "not loaded, error " << code;
    }
    const MarkFunction mark =
        reinterpret_cast<MarkFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module, "PlantedLibraryMark")));
    const bool planted = mark != nullptr && mark() == PLANTED_MARK;
    FreeLibrary(module);
    if (!planted) return ::testing::AssertionFailure() << "loaded a module that is not the planted library";
    return ::testing::AssertionSuccess();
}

// Success when the bare-name load found nothing at all (not a library that failed to start).
::testing::AssertionResult NotFound(const wchar_t* name) {
    DWORD error = 0;
    if (LoadsPlanted(name, &error)) return ::testing::AssertionFailure() << "loaded from a planted file";
    if (error != ERROR_MOD_NOT_FOUND) {
        return ::testing::AssertionFailure() << "error " << error << ", not ERROR_MOD_NOT_FOUND";
    }
    return ::testing::AssertionSuccess();
}

// The folder of this exe plus a name.
bool BesideThisExe(const wchar_t* name, wchar_t (&out)[MAX_PATH]) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    wchar_t* slash = self + n;
    while (slash > self && *slash != L'\\') --slash;
    *slash = 0;
    return JoinPath(self, name, out);
}

// ---- Run only inside a copy, beside a planted library and with another in its current folder ----

// Left beside the copy by its case once it has run (not in the current folder, which a file dialog
// moves): a filter that matches no case would otherwise pass as a copy that found nothing wrong.
constexpr wchar_t RAN_MARK[] = L"copy-ran.txt";

void NoteThatTheCopyRan() {
    wchar_t mark[MAX_PATH];
    if (IsTestCopy(COPY_VARIABLE) && BesideThisExe(RAN_MARK, mark)) WriteFileBytes(mark, "1", 1);
}

class DllSearchCopy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!IsTestCopy(COPY_VARIABLE)) GTEST_SKIP() << "runs in a copy only";
    }
    void TearDown() override { NoteThatTheCopyRan(); }
};

TEST_F(DllSearchCopy, WithoutTheStepBothPlantedLibrariesLoad) {
    EXPECT_TRUE(LoadsPlanted(PLANTED));
    EXPECT_TRUE(LoadsPlanted(PLANTED_IN_CURRENT));
}

bool RunningOnWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A Windows whose KERNEL32 lacks SetDefaultDllDirectories: only the current folder leaves the search.
TEST_F(DllSearchCopy, WithSetDllDirectoryAloneTheCurrentFolderIsNotSearched) {
    EXPECT_EQ(DllSearchHardening::CurrentFolderRemoved, HardenDllSearchWith(nullptr, SetDllDirectoryW));
    EXPECT_TRUE(LoadsPlanted(PLANTED));
    // Wine 8 takes the empty string for no folder set and keeps searching the current one (a minimal
    // program shows it; a non-empty folder does take the current one's place there).
    if (RunningOnWine()) GTEST_SKIP() << "Wine keeps the current folder after SetDllDirectoryW(L\"\")";
    EXPECT_TRUE(NotFound(PLANTED_IN_CURRENT));
}

// A Windows with neither: the step changes nothing, and says so.
TEST_F(DllSearchCopy, WithNeitherFunctionNothingChanges) {
    EXPECT_EQ(DllSearchHardening::Unchanged, HardenDllSearchWith(nullptr, nullptr));
    EXPECT_TRUE(LoadsPlanted(PLANTED));
    EXPECT_TRUE(LoadsPlanted(PLANTED_IN_CURRENT));
}

class DllSearchDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        if (!IsTestCopy(COPY_VARIABLE)) GTEST_SKIP() << "runs in a copy only";
    }
    void TearDown() override {
        StopDrivingFileDialogs();
        fileDialogFaults = FileDialogFaults{};
        NoteThatTheCopyRan();
    }
};

// comdlg32 is loaded once per process: the fallback needs a process of its own.
TEST_F(DllSearchDialogs, AfterTheStepBothDialogsOpenThroughTheFullSystemPath) {
    ASSERT_EQ(nullptr, GetModuleHandleW(L"comdlg32.dll"));
    ASSERT_EQ(DllSearchHardening::SystemFolderOnly, HardenDllSearch());
    fileDialogFaults.failSystem32Search = true;
    EXPECT_TRUE(CancellingBothDialogsChangesNothing());
}

// ---- This process ---------------------------------------------------------------------------------

// The cases above, each in a copy of its own.
const wchar_t* const COPY_CASES[] = {
    L"DllSearchCopy.WithoutTheStepBothPlantedLibrariesLoad",
    L"DllSearchCopy.WithSetDllDirectoryAloneTheCurrentFolderIsNotSearched",
    L"DllSearchCopy.WithNeitherFunctionNothingChanges",
    L"DllSearchDialogs.AfterTheStepBothDialogsOpenThroughTheFullSystemPath",
};

class DllSearchTest : public MainWindowTest {
protected:
    void SetUp() override {
        if (IsTestCopy(COPY_VARIABLE)) GTEST_SKIP() << "runs in the first process only";
        ASSERT_TRUE(BesideThisExe(PLANTED, built));
        ASSERT_TRUE(FileExists(built)) << "the planted library was not built beside this exe";
        ASSERT_TRUE(current.Made());
        wchar_t inCurrent[MAX_PATH];
        current.Join(PLANTED_IN_CURRENT, inCurrent);
        ASSERT_TRUE(CopyFileW(built, inCurrent, TRUE));
        ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, previousCurrent), 0u);
        ASSERT_TRUE(SetCurrentDirectoryW(current.Path()));
    }
    void TearDown() override {
        StopDrivingFileDialogs();
        if (previousCurrent[0] != 0) SetCurrentDirectoryW(previousCurrent);
    }
    wchar_t built[MAX_PATH] = {};
    wchar_t previousCurrent[MAX_PATH] = {};
    TestFolder current;  // the current folder, with PLANTED_IN_CURRENT
};

TEST_F(DllSearchTest, AfterTheStepNoLibraryIsTakenFromTheExeFolderOrTheCurrentFolder) {
    // Fresh processes first: after the step below, nothing in this one can show the search as it was.
    for (const wchar_t* filter : COPY_CASES) {
        SCOPED_TRACE(::testing::PrintToString(filter));
        TestFolder exeFolder;
        ASSERT_TRUE(exeFolder.Made());
        wchar_t copy[MAX_PATH];
        wchar_t planted[MAX_PATH];
        exeFolder.Join(L"dll_search_copy.exe", copy);
        exeFolder.Join(PLANTED, planted);
        ASSERT_TRUE(CopyFileW(built, planted, TRUE));
        wchar_t ran[MAX_PATH];
        exeFolder.Join(RAN_MARK, ran);
        EXPECT_EQ(0u, RunTestCopy(copy, filter, current.Path(), COPY_VARIABLE));
        EXPECT_TRUE(FileExists(ran)) << "no case of the copy ran";
    }

    // This process, with the planted library beside it and the other in its current folder. Neither
    // may have been loaded yet: a loaded module is found by its name before any search.
    ASSERT_EQ(nullptr, GetModuleHandleW(PLANTED));
    ASSERT_EQ(nullptr, GetModuleHandleW(PLANTED_IN_CURRENT));
    EXPECT_EQ(DllSearchHardening::SystemFolderOnly, HardenDllSearch());
    EXPECT_TRUE(NotFound(PLANTED));
    EXPECT_TRUE(NotFound(PLANTED_IN_CURRENT));
    // The file itself is a good library: named by its full path it still loads.
    EXPECT_TRUE(LoadsPlanted(built));

    // comdlg32 by its search flag, from System32, and both dialogs as before.
    ASSERT_EQ(nullptr, GetModuleHandleW(L"comdlg32.dll"));
    EXPECT_TRUE(CancellingBothDialogsChangesNothing());
    const HMODULE dialogs = GetModuleHandleW(L"comdlg32.dll");
    ASSERT_NE(nullptr, dialogs);
    wchar_t system[MAX_PATH];
    wchar_t expected[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH && JoinPath(system, L"comdlg32.dll", expected));
    wchar_t file[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(dialogs, file, MAX_PATH), 0u);
    EXPECT_EQ(0, lstrcmpiW(expected, file)) << "loaded from " << ::testing::PrintToString(file);
}

}  // namespace
