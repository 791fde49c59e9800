// RoutingTest.cpp: which handler a WM_TIMER or WM_DRAWITEM reaches, and which go on to
// DefWindowProcW.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "PaintCanvas.h"
#include "Shell.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::MainWindow;

class RoutingTest : public w32test::MainWindowTest {};

TEST_F(RoutingTest, OnlyTheClockTimerIdMovesTheClock) {
    struct Case {
        WPARAM id;
        bool clock;
    };
    const Case cases[] = {
        {3001, true}, {3000, false}, {3002, false}, {0, false}, {1, false}, {0xFFFFFFFFu, false},
        // The whole pointer-sized id is compared, not its low 16 or 32 bits: a bit above the low
        // 32 where WPARAM has 64, above the low 16 where it has 32.
        {(static_cast<WPARAM>(1) << (sizeof(WPARAM) > 4 ? 32 : 16)) | 3001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        gameState.elapsedSeconds = 0;
        const int64_t before = CurrentUnixTime();
        gameState.startTime = before - 77;
        const LRESULT result = SendMessageW(MainWindow(), WM_TIMER, c.id, 0);
        const int64_t after = CurrentUnixTime();
        // Other ids are left to the default procedure and return what it returns.
        EXPECT_EQ(result, c.clock ? 0 : DefWindowProcW(MainWindow(), WM_TIMER, c.id, 0));
        if (c.clock) {
            // The calendar's seconds since the origin, read during the tick: 77 and the seconds
            // the tick itself took, whatever they were.
            EXPECT_GE(gameState.elapsedSeconds, 77);
            EXPECT_LE(gameState.elapsedSeconds, 77 + (after - before));
        } else {
            EXPECT_EQ(gameState.elapsedSeconds, 0);
        }
    }
}

TEST_F(RoutingTest, ClockTicksChangeNothingWhilePausedOrSolved) {
    SendMessageW(MainWindow(), WM_COMMAND, 1003, 0);  // pause
    ASSERT_EQ(gameState.paused, 1);
    for (int32_t solved : {0, 1}) {
        SCOPED_TRACE(solved);
        gameState.solved = solved;
        gameState.elapsedSeconds = 5;
        gameState.startTime = CurrentUnixTime() - 500;
        // A tick still queued from before the pause: handled (0) and ignored.
        EXPECT_EQ(SendMessageW(MainWindow(), WM_TIMER, 3001, 0), 0);
        EXPECT_EQ(gameState.elapsedSeconds, 5);
    }
}

struct DrawCase {
    const char* name;
    UINT type;
    bool drawn;
};

// Only buttons and statics are ours to draw; a menu item, list or combo box entry is not.
const DrawCase DRAW_CASES[] = {
    {"ODT_BUTTON", ODT_BUTTON, true},     {"ODT_STATIC", ODT_STATIC, true},
    {"ODT_MENU", ODT_MENU, false},        {"ODT_LISTBOX", ODT_LISTBOX, false},
    {"ODT_COMBOBOX", ODT_COMBOBOX, false},
    // The tab and list view types of the common controls (commctrl.h), which this program never uses.
    {"ODT_TAB", 101, false}, {"ODT_LISTVIEW", 102, false}, {"type 0", 0, false},
};

TEST_F(RoutingTest, DrawItemReachesTheTileOrLabelDrawingOnlyForTheirTypes) {
    for (const DrawCase& c : DRAW_CASES) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(80, 40);
        ASSERT_TRUE(canvas.Valid());
        DRAWITEMSTRUCT item = {};
        item.CtlType = c.type;
        item.CtlID = c.type == ODT_STATIC ? 5001 : 4000;
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = c.type == ODT_STATIC ? uiState.movesLabel : uiState.tileButtons[gameState.gapIndex == 0 ? 1 : 0];
        item.hDC = canvas.Dc();
        item.rcItem = RECT{0, 0, 80, 40};
        const LRESULT result = SendMessageW(MainWindow(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        PaintCanvas untouched(80, 40);
        if (c.drawn) {
            EXPECT_EQ(result, TRUE);
            EXPECT_FALSE(canvas.SameAs(untouched)) << "nothing was drawn";
        } else {
            EXPECT_TRUE(canvas.SameAs(untouched)) << "drawn although not ours";
            EXPECT_EQ(result, DefWindowProcW(MainWindow(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
        }
    }
}

}  // namespace
