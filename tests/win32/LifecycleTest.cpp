// LifecycleTest.cpp: every way of closing the window releases what creation made and ends the loop
// with exit code 0; quadrillo.exe itself, started as a player's shell would start it (normal,
// minimised, maximised), opens, lays itself out and exits with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "Ids.h"
#include "LayoutChecks.h"
#include "MainWindow.h"
#include "ProgramStart.h"
#include "SaveTestFiles.h"  // BuiltFilePath, Narrow
#include "UiState.h"
#include "Win32TestSupport.h"

#ifndef QUADRILLO_EXE
#error "QUADRILLO_EXE: the path of the built quadrillo.exe"
#endif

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
        EXPECT_TRUE(w32test::ShowedNoBox());
        EXPECT_TRUE(w32test::DestroyMainWindow());
    }
    w32test::UninstallBoxCatcher();
}

// ---- quadrillo.exe as a separate process ----------------------------------------------------------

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
    switch (shown) {
        case Shown::Minimised: {
            EXPECT_EQ(client.right, rule_cases::MINIMISED_LAYOUT.clientWidth);
            EXPECT_EQ(client.bottom, rule_cases::MINIMISED_LAYOUT.clientHeight);
            w32test::ExpectLaidOut(window, rule_cases::MINIMISED_LAYOUT);
            break;
        }
        case Shown::Normal: {
            RECT outer = {};
            GetWindowRect(window, &outer);
            EXPECT_EQ(outer.right - outer.left, 280);
            EXPECT_EQ(outer.bottom - outer.top, 360);
            // Wine's own frame at 96 dpi leaves a client area of 272 x 314, a row of the layout table.
            ASSERT_EQ(client.right, 272);
            ASSERT_EQ(client.bottom, 314);
            const rule_cases::LayoutCase* row = w32test::LayoutRowFor(272, 314);
            ASSERT_NE(row, nullptr) << "the layout table has no row for 272 x 314";
            w32test::ExpectLaidOut(window, *row);
            break;
        }
        case Shown::Maximised: {
            EXPECT_GT(client.right, 272);
            EXPECT_GT(client.bottom, 314);
            // The labels as in every row, the Time label 10 pixels from the right edge.
            const rule_cases::Rect& moves = rule_cases::LAYOUT_CASES[0].movesLabel;
            EXPECT_TRUE(w32test::PlacedAt(GetDlgItem(window, IDC_MOVES_LABEL), moves));
            EXPECT_TRUE(w32test::PlacedAt(GetDlgItem(window, IDC_TIME_LABEL), client.right - 170, 8, 160, 18));
            RECT tiles[16];
            for (int32_t i = 0; i < 16; ++i) {
                HWND tile = GetDlgItem(window, IDC_TILE_FIRST + i);
                ASSERT_NE(tile, nullptr) << "tile " << i;
                tiles[i] = w32test::ChildRect(tile);
            }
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
        w32test::StartedProgram program;
        const std::wstring exe = BuiltFilePath(QUADRILLO_EXE);
        ASSERT_EQ(program.Start(exe.c_str(), {nullptr, c.useShowWindow, c.showWindow}), 0u)
            << "cannot start " << Narrow(exe);
        const w32test::Arrival arrival = program.WaitUntilAnswering(MAIN_CLASS_NAME, 30000);
        ASSERT_EQ(arrival, w32test::Arrival::Answering) << w32test::ArrivalText(arrival);
        const HWND window = program.Window();
        EXPECT_EQ(IsIconic(window) != FALSE, c.shown == Shown::Minimised);
        EXPECT_EQ(IsZoomed(window) != FALSE, c.shown == Shown::Maximised);
        wchar_t title[128];
        w32test::WindowText(window, title);
        EXPECT_STREQ(title, L"Quadrillo");
        ExpectLayout(window, c.shown);

        c.close(window);
        ASSERT_EQ(WaitForSingleObject(program.Process(), 10000), WAIT_OBJECT_0) << "still running";
        DWORD exitCode = 1234;
        ASSERT_TRUE(GetExitCodeProcess(program.Process(), &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
}

}  // namespace
