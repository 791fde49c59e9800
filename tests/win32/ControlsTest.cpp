// ControlsTest.cpp: the main window's class and frame, its 18 child controls and their font, and
// the game it has dealt by the time creation returns.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "Controls.h"
#include "Game.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "MainWindow.h"
#include "Random.h"
#include "Shell.h"
#include "SaveTestGame.h"  // ObserveGame, SameGame, AdvanceClock
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::MainWindow;
using w32test::MainWindowTest;

class ControlsTest : public MainWindowTest {};

TEST_F(ControlsTest, WindowClassIsRegisteredAsTheProgramNeedsIt) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW info = {};
    ASSERT_TRUE(GetClassInfoW(instance, L"QuadrilloWinOwnerDraw", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(info.lpfnWndProc, &MainWndProc);
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.cbWndExtra, 0);
    EXPECT_EQ(info.hInstance, instance);
    // LoadIconW shares the handle of a resource icon, so the class holds exactly this one.
    EXPECT_NE(info.hIcon, nullptr);
    EXPECT_EQ(info.hIcon, LoadIconW(instance, MAKEINTRESOURCEW(101)));
    EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hbrBackground), COLOR_WINDOW + 1);
    EXPECT_EQ(info.lpszMenuName, nullptr);
    // A second registration is refused, as for any class that already exists.
    EXPECT_EQ(RegisterMainWindowClass(instance), 0);
}

TEST_F(ControlsTest, MainWindowHasItsTitleFrameAndInitialSize) {
    HWND window = MainWindow();
    EXPECT_EQ(uiState.mainWindow, window);
    wchar_t title[128];
    w32test::WindowText(window, title);
    EXPECT_STREQ(title, L"Quadrillo");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(style & (WS_CHILD | WS_POPUP), 0);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), 0);
    EXPECT_EQ(GetParent(window), nullptr);
    RECT outer = {};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, 280);
    EXPECT_EQ(outer.bottom - outer.top, 360);
    EXPECT_EQ(GetMenu(window), uiState.menuBar);
}

struct ControlCase {
    std::string name;
    int32_t id;
    const wchar_t* className;
    LONG style;
    HWND stored;  // the handle uiState keeps for it
};

constexpr int32_t CONTROL_COUNT = 18;

// Control k of the 18 in creation order: the two labels, then the tile buttons of cells 0 to 15.
// Styles as created, WS_DISABLED aside (the gap's button carries it, checked below).
ControlCase Control(int32_t k) {
    if (k == 0) return {"Moves label", IDC_MOVES_LABEL, L"Static", 0x5000000D, uiState.movesLabel};
    if (k == 1) return {"Time label", IDC_TIME_LABEL, L"Static", 0x5000000D, uiState.timeLabel};
    const int32_t cell = k - 2;
    return {"tile " + std::to_string(cell), 4000 + cell, L"Button", 0x5001000B, uiState.tileButtons[cell]};
}

TEST_F(ControlsTest, EachControlHasItsClassStyleIdParentAndFont) {
    ASSERT_NE(uiState.font, nullptr);
    for (int32_t k = 0; k < CONTROL_COUNT; ++k) {
        const ControlCase c = Control(k);
        SCOPED_TRACE(c.name);
        HWND control = GetDlgItem(MainWindow(), c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, c.stored);
        EXPECT_EQ(GetParent(control), MainWindow());
        EXPECT_EQ(GetDlgCtrlID(control), c.id);
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        EXPECT_EQ(lstrcmpiW(className, c.className), 0) << "class " << className;
        EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & ~WS_DISABLED, c.style);
        EXPECT_EQ(GetWindowLongW(control, GWL_EXSTYLE), 0);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), uiState.font);
        // The labels never carry text: they are painted from the live game.
        if (c.id >= IDC_MOVES_LABEL) {
            wchar_t text[128];
            EXPECT_EQ(w32test::WindowText(control, text), 0);
        }
    }
}

TEST_F(ControlsTest, ChildrenStandInCreationOrderLabelsFirstThenCellsZeroToFifteen) {
    // New children go below their siblings, so the z-order from the top is the creation order.
    HWND child = GetWindow(MainWindow(), GW_CHILD);
    for (int32_t k = 0; k < CONTROL_COUNT; ++k) {
        const ControlCase c = Control(k);
        SCOPED_TRACE(c.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "the main window has more than 18 children";
}

TEST_F(ControlsTest, FontIsTenPointSegoeUiAtTheScreenResolution) {
    HDC dc = GetDC(MainWindow());
    const int32_t dotsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(MainWindow(), dc);
    // The test prefix runs at 96 dpi, where 10 points are 13 pixels of character height.
    ASSERT_EQ(dotsPerInch, 96);
    LOGFONTW font = {};
    ASSERT_EQ(GetObjectW(uiState.font, sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_STREQ(font.lfFaceName, L"Segoe UI");
    // Everything else left at 0: default width, weight, angles, charset, precisions and quality.
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfEscapement, 0);
    EXPECT_EQ(font.lfOrientation, 0);
    EXPECT_EQ(font.lfWeight, FW_DONTCARE);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(font.lfOutPrecision, 0);
    EXPECT_EQ(font.lfClipPrecision, 0);
    EXPECT_EQ(font.lfQuality, 0);
    EXPECT_EQ(font.lfPitchAndFamily, 0);
}

TEST(UiFontHeightTest, TenPointsRoundToTheNearestPixelAtEachResolution) {
    struct Case {
        int32_t dotsPerInch;
        int32_t height;
    };
    // MulDiv rounds: 10 * 120 / 72 = 16.67 gives 17, not 16.
    const Case cases[] = {{96, -13}, {120, -17}, {144, -20}, {192, -27}, {72, -10}};
    for (const Case& c : cases) {
        EXPECT_EQ(UiFontHeight(c.dotsPerInch), c.height) << c.dotsPerInch << " dpi";
    }
}

TEST_F(ControlsTest, FirstGameIsDealtFromAFreshSeedBeforeCreationReturns) {
    // The board is a shuffle of the solved one from the seed, not already solved.
    Board expected = SolvedBoard();
    SeedRandom(gameState.seed);
    ShuffleBoard(expected);
    EXPECT_TRUE(gameState.board == expected);
    EXPECT_TRUE(gameState.initialBoard == expected);
    EXPECT_FALSE(IsSolved(gameState.board));
    EXPECT_EQ(gameState.board[gameState.gapIndex], 0);
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_NE(gameState.clockTimer, 0u) << "the clock timer was not started";
    EXPECT_EQ(history.historyCount, 1);
    EXPECT_EQ(history.historyIndex, 0);
    EXPECT_TRUE(w32test::TilesMirrorBoard());
    EXPECT_TRUE(w32test::PauseItemReads(L"Pause"));
    EXPECT_TRUE(w32test::Grayed(IDM_UNDO));
    EXPECT_TRUE(w32test::Grayed(IDM_REDO));
}

TEST_F(ControlsTest, PlaceBoardLeavesTheGameAsStartGameLeavesItsDeal) {
    // The tests place their boards with PlaceBoard, which repeats StartGame's last steps: placing
    // the board a seed deals must give the game that StartGame gives for that seed.
    gameState.seed = 4242;
    StartGame();
    const w32test::ObservedGame dealt = w32test::ObserveGame();
    int32_t cells[16];
    for (int32_t i = 0; i < 16; ++i) cells[i] = dealt.game.board[i];
    // A move, a pause and a clock that has run: everything a fresh start resets differs first.
    const int32_t gap = gameState.gapIndex;
    w32test::Command(static_cast<WPARAM>(IDC_TILE_FIRST + (gap % 4 == 0 ? gap + 1 : gap - 1)));
    w32test::Command(IDM_PAUSE);
    w32test::AdvanceClock(9);
    ASSERT_EQ(gameState.moveCount, 1u);
    ASSERT_EQ(gameState.paused, 1);

    w32test::PlaceBoard(cells);
    w32test::ObservedGame placed = w32test::ObserveGame();
    // Both take the clock's origin from the calendar, which may have gone on by a second meanwhile.
    EXPECT_GE(placed.game.startTime, dealt.game.startTime);
    EXPECT_LE(placed.game.startTime, dealt.game.startTime + 1);
    placed.game.startTime = dealt.game.startTime;
    EXPECT_TRUE(w32test::SameGame(dealt, placed));
}

TEST_F(ControlsTest, ClockTimerTicksOnTheMainWindowAboutOnceASecond) {
    // A clock origin 50 s back: the first real tick shows it, whatever the phase of the timer. The
    // timer asks for a tick every CLOCK_PERIOD_MS; one that has not come a few seconds after that is
    // lost, not late.
    gameState.startTime -= 50;
    const DWORD started = GetTickCount();
    ASSERT_TRUE(w32test::PumpUntil([] { return gameState.elapsedSeconds >= 50; }, CLOCK_PERIOD_MS + 4000));
    const int64_t seenAt = CurrentUnixTime();
    std::printf("the first clock tick came after %lu ms\n", static_cast<unsigned long>(GetTickCount() - started));
    std::fflush(stdout);
    // The tick showed the calendar's seconds since the origin, no more, however late it came.
    EXPECT_LE(gameState.elapsedSeconds, seenAt - gameState.startTime);
}

}  // namespace
