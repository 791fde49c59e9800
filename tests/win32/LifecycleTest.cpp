// LifecycleTest.cpp: every way of closing the window releases what creation made and ends the loop
// with exit code 0; quadrillo.exe itself, started as a player's shell would start it (normal,
// minimised, maximised), opens, lays itself out and exits with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "Ids.h"
#include "MainWindow.h"
#include "ProcessWindows.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::MainWindow;

struct CloseCase {
    const char* name;
    void (*close)();
};

const CloseCase CLOSE_CASES[] = {
    {"File > Exit", [] { SendMessageW(MainWindow(), WM_COMMAND, IDM_EXIT, 0); }},
    {"close box", [] { PostMessageW(MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"WM_CLOSE", [] { PostMessageW(MainWindow(), WM_CLOSE, 0, 0); }},
    // Alt+F4 as the keyboard queues it (context bit 29: Alt is down), through the loop.
    {"Alt+F4", [] { PostMessageW(MainWindow(), WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | (1u << 29))); }},
};

TEST(LifecycleTest, EveryWayOfClosingReleasesTimerTableAndFontAndQuitsWithZero) {
    w32test::ArmWatchdog();
    w32test::InstallBoxCatcher();
    for (const CloseCase& c : CLOSE_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(w32test::MakeMainWindow(), nullptr);
        HACCEL accelerators = uiState.accelerators;
        HFONT font = uiState.font;
        ASSERT_NE(accelerators, nullptr);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(gameState.clockTimer, 0u);

        c.close();
        // Exit only posts the close: the window is still there when the command returns.
        EXPECT_TRUE(IsWindow(MainWindow()));
        ASSERT_TRUE(w32test::PumpUntil([] { return w32test::QuitSeen(); }, 5000));

        EXPECT_EQ(w32test::QuitCode(), 0u);
        EXPECT_FALSE(IsWindow(MainWindow()));
        EXPECT_EQ(gameState.clockTimer, 0u);
        EXPECT_EQ(uiState.accelerators, nullptr);
        EXPECT_EQ(uiState.font, nullptr);
        // The handles themselves are gone, not merely forgotten.
        EXPECT_EQ(GetObjectType(font), 0u);
        EXPECT_EQ(CopyAcceleratorTableW(accelerators, nullptr, 0), 0);
        // No question, no message: nothing is saved or asked on the way out.
        EXPECT_EQ(w32test::Boxes().count, 0)
            << "first: \"" << w32test::Boxes().boxes[0].caption << "\": \""
            << w32test::Boxes().boxes[0].text << "\"";
        EXPECT_TRUE(w32test::DestroyMainWindow());
    }
    w32test::UninstallBoxCatcher();
}

// ---- quadrillo.exe as a separate process ----------------------------------------------------------

// The test binaries live in <build>/tests/win32/, the program at <build>/quadrillo.exe.
bool ProgramPath(wchar_t (&path)[MAX_PATH]) {
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    for (int32_t level = 0; level < 3; ++level) {
        wchar_t* slash = nullptr;
        for (wchar_t* p = path; *p != 0; ++p) {
            if (*p == L'\\' || *p == L'/') slash = p;
        }
        if (slash == nullptr) return false;
        *slash = 0;
    }
    return lstrlenW(path) + 16 < MAX_PATH && lstrcatW(path, L"\\quadrillo.exe") != nullptr;
}

// A started program, ended by force if a test leaves it running.
struct Program {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;

    ~Program() {
        if (process.hProcess != nullptr) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }
};

// Starts the program and waits until its window is shown and its message loop answers.
::testing::AssertionResult Start(Program& program, bool useShowWindow, WORD showWindow) {
    wchar_t path[MAX_PATH];
    if (!ProgramPath(path)) return ::testing::AssertionFailure() << "no path for quadrillo.exe";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (useShowWindow) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showWindow;
    }
    if (!CreateProcessW(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &program.process)) {
        return ::testing::AssertionFailure() << "CreateProcessW failed for " << path << ", error " << GetLastError();
    }
    const w32test::WindowQuery query = {program.process.dwProcessId, nullptr, MAIN_CLASS_NAME, nullptr, false};
    program.window = w32test::WaitForTopLevelWindow(query, 30000, 20, program.process.hProcess);
    if (program.window == nullptr) return ::testing::AssertionFailure() << "no main window appeared";
    for (int32_t tries = 0; tries < 500; ++tries) {
        DWORD_PTR answer = 0;
        if (IsWindowVisible(program.window) &&
            SendMessageTimeoutW(program.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer) != 0) {
            return ::testing::AssertionSuccess();
        }
        Sleep(20);
    }
    return ::testing::AssertionFailure() << "the window never became visible and responsive";
}

RECT RectInParent(HWND parent, HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

enum class Shown : int32_t { Normal, Minimised, Maximised };

struct StartCase {
    const char* name;
    bool useShowWindow;
    WORD showWindow;
    Shown shown;
    void (*close)(HWND window);
};

const StartCase START_CASES[] = {
    {"no show command, closed with WM_CLOSE", false, SW_SHOWNORMAL, Shown::Normal,
     [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }},
    {"SW_SHOWMINIMIZED, closed with File > Exit", true, SW_SHOWMINIMIZED, Shown::Minimised,
     [](HWND w) { PostMessageW(w, WM_COMMAND, IDM_EXIT, 0); }},
    {"SW_SHOWMAXIMIZED, closed with the close box", true, SW_SHOWMAXIMIZED, Shown::Maximised,
     [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

void ExpectLayout(HWND window, Shown shown) {
    RECT client = {};
    GetClientRect(window, &client);
    HWND timeLabel = GetDlgItem(window, IDC_TIME_LABEL);
    HWND movesLabel = GetDlgItem(window, IDC_MOVES_LABEL);
    ASSERT_NE(timeLabel, nullptr);
    ASSERT_NE(movesLabel, nullptr);
    const RECT moves = RectInParent(window, movesLabel);
    EXPECT_EQ(moves.left, 10);
    EXPECT_EQ(moves.top, 8);
    const RECT time = RectInParent(window, timeLabel);
    EXPECT_EQ(time.left, client.right - 170);
    EXPECT_EQ(time.right - time.left, 160);
    RECT tiles[16];
    for (int32_t i = 0; i < 16; ++i) {
        HWND tile = GetDlgItem(window, 4000 + i);
        ASSERT_NE(tile, nullptr) << "tile " << i;
        tiles[i] = RectInParent(window, tile);
    }
    switch (shown) {
        case Shown::Minimised: {
            EXPECT_EQ(client.right, 0);
            EXPECT_EQ(client.bottom, 0);
            const int32_t spots[4][2] = {{1, 33}, {3, 35}, {5, 37}, {7, 39}};
            for (int32_t i = 0; i < 16; ++i) {
                EXPECT_EQ(tiles[i].left, spots[i % 4][0]) << "tile " << i;
                EXPECT_EQ(tiles[i].top, spots[i / 4][1]) << "tile " << i;
                EXPECT_EQ(tiles[i].right - tiles[i].left, 1);
                EXPECT_EQ(tiles[i].bottom - tiles[i].top, 1);
            }
            break;
        }
        case Shown::Normal: {
            RECT outer = {};
            GetWindowRect(window, &outer);
            EXPECT_EQ(outer.right - outer.left, 280);
            EXPECT_EQ(outer.bottom - outer.top, 360);
            // Wine's own frame at 96 dpi leaves a client area of 272 x 314: tiles of 66 x 69.
            ASSERT_EQ(client.right, 272);
            ASSERT_EQ(client.bottom, 314);
            const int32_t columns[4] = {1, 68, 135, 202};
            const int32_t rows[4] = {33, 103, 173, 243};
            for (int32_t i = 0; i < 16; ++i) {
                EXPECT_EQ(tiles[i].left, columns[i % 4]) << "tile " << i;
                EXPECT_EQ(tiles[i].top, rows[i / 4]) << "tile " << i;
                EXPECT_EQ(tiles[i].right - tiles[i].left, 66);
                EXPECT_EQ(tiles[i].bottom - tiles[i].top, 69);
            }
            break;
        }
        case Shown::Maximised: {
            EXPECT_GT(client.right, 272);
            EXPECT_GT(client.bottom, 314);
            // Equal tiles filling the client, 1 to 4 pixels free after the last column and row.
            for (int32_t i = 0; i < 16; ++i) {
                EXPECT_EQ(tiles[i].right - tiles[i].left, tiles[0].right - tiles[0].left);
                EXPECT_EQ(tiles[i].bottom - tiles[i].top, tiles[0].bottom - tiles[0].top);
            }
            EXPECT_EQ(tiles[0].left, 1);
            EXPECT_EQ(tiles[0].top, 33);
            EXPECT_GE(client.right - tiles[15].right, 1);
            EXPECT_LE(client.right - tiles[15].right, 4);
            EXPECT_GE(client.bottom - tiles[15].bottom, 1);
            EXPECT_LE(client.bottom - tiles[15].bottom, 4);
            break;
        }
    }
}

TEST(ProgramTest, StartsAsItsStarterAsksLaysOutAndExitsWithZero) {
    w32test::ArmWatchdog();
    for (const StartCase& c : START_CASES) {
        SCOPED_TRACE(c.name);
        // Each start and close is a step done: its own waits are bounded, and three slow ones in a
        // row are not a hang.
        w32test::NoteProgress();
        Program program;
        ASSERT_TRUE(Start(program, c.useShowWindow, c.showWindow));
        EXPECT_EQ(IsIconic(program.window) != FALSE, c.shown == Shown::Minimised);
        EXPECT_EQ(IsZoomed(program.window) != FALSE, c.shown == Shown::Maximised);
        wchar_t title[128];
        w32test::WindowText(program.window, title);
        EXPECT_STREQ(title, L"Quadrillo");
        ExpectLayout(program.window, c.shown);

        c.close(program.window);
        ASSERT_EQ(WaitForSingleObject(program.process.hProcess, 10000), WAIT_OBJECT_0) << "still running";
        DWORD exitCode = 1234;
        ASSERT_TRUE(GetExitCodeProcess(program.process.hProcess, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
}

}  // namespace
