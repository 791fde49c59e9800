// LayoutTest.cpp: where the labels and the 16 tiles stand for the client sizes a player can give
// the window (dragged, minimised, maximised), and how small the window can be dragged.
#include <gtest/gtest.h>

#include <windows.h>

#include "Layout.h"
#include "LayoutChecks.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::ChildRect;
using w32test::MainWindow;

class LayoutTest : public w32test::MainWindowTest {};

SIZE ClientSize() {
    RECT client = {};
    GetClientRect(MainWindow(), &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

// Sizes the window so that its client area is exactly width x height: the frame (caption, menu bar,
// borders) is measured from the window itself rather than assumed.
bool SetClientSize(int32_t width, int32_t height) {
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        RECT outer = {};
        GetWindowRect(MainWindow(), &outer);
        const SIZE client = ClientSize();
        const int32_t frameX = (outer.right - outer.left) - client.cx;
        const int32_t frameY = (outer.bottom - outer.top) - client.cy;
        SetWindowPos(MainWindow(), nullptr, 0, 0, width + frameX, height + frameY,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        w32test::PumpPending();
        const SIZE now = ClientSize();
        if (now.cx == width && now.cy == height) return true;
    }
    return false;
}

// The labels and the 16 tiles where the table puts them, and the grid's tile size.
void ExpectControls(const rule_cases::LayoutCase& c) {
    w32test::ExpectLaidOut(MainWindow(), c);
    EXPECT_EQ(uiState.tileWidth, c.tileWidth);
    EXPECT_EQ(uiState.tileHeight, c.tileHeight);
}

TEST_F(LayoutTest, EachClientSizeOfTheTablePlacesLabelsGridAndTiles) {
    for (const rule_cases::LayoutCase& c : rule_cases::LAYOUT_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetClientSize(c.clientWidth, c.clientHeight));
        EXPECT_EQ(uiState.gridRect.left, 0);
        EXPECT_EQ(uiState.gridRect.top, 32);
        EXPECT_EQ(uiState.gridRect.right, c.clientWidth);
        EXPECT_EQ(uiState.gridRect.bottom, c.clientHeight);
        ExpectControls(c);
    }
}

TEST_F(LayoutTest, MinimisedWindowPutsTheTilesAtTheirOneByOneSpots) {
    RECT before[16];
    for (int32_t i = 0; i < 16; ++i) before[i] = ChildRect(uiState.tileButtons[i]);
    ShowWindow(MainWindow(), SW_MINIMIZE);
    w32test::PumpPending();
    ASSERT_TRUE(IsIconic(MainWindow()));
    const SIZE client = ClientSize();
    ASSERT_EQ(client.cx, rule_cases::MINIMISED_LAYOUT.clientWidth);
    ASSERT_EQ(client.cy, rule_cases::MINIMISED_LAYOUT.clientHeight);
    EXPECT_EQ(uiState.gridRect.left, 0);
    EXPECT_EQ(uiState.gridRect.top, 32);
    EXPECT_EQ(uiState.gridRect.right, 0);
    EXPECT_EQ(uiState.gridRect.bottom, 0);
    ExpectControls(rule_cases::MINIMISED_LAYOUT);

    // Restored, the layout is made afresh from the client size, as it was.
    ShowWindow(MainWindow(), SW_RESTORE);
    w32test::PumpPending();
    for (int32_t i = 0; i < 16; ++i) {
        const RECT now = ChildRect(uiState.tileButtons[i]);
        EXPECT_TRUE(EqualRect(&now, &before[i])) << "tile " << i;
    }
}

TEST_F(LayoutTest, MaximisedWindowFillsTheLargerClientWithEqualTiles) {
    const SIZE normal = ClientSize();
    ShowWindow(MainWindow(), SW_MAXIMIZE);
    w32test::PumpPending();
    ASSERT_TRUE(IsZoomed(MainWindow()));
    const SIZE client = ClientSize();
    // Maximising is not held back by the minimum tracking size or anything else.
    ASSERT_GT(client.cx, normal.cx);
    ASSERT_GT(client.cy, normal.cy);
    EXPECT_TRUE(w32test::PlacedAt(uiState.timeLabel, client.cx - 170, 8, 160, 18));
    const RECT last = ChildRect(uiState.tileButtons[15]);
    // Between 1 and 4 pixels stay free after the last column and row.
    EXPECT_GE(client.cx - last.right, 1);
    EXPECT_LE(client.cx - last.right, 4);
    EXPECT_GE(client.cy - last.bottom, 1);
    EXPECT_LE(client.cy - last.bottom, 4);
    const RECT first = ChildRect(uiState.tileButtons[0]);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(first.top, 33);
    EXPECT_EQ(last.right - last.left, first.right - first.left);
    EXPECT_EQ(last.bottom - last.top, first.bottom - first.top);
}

TEST_F(LayoutTest, SizeMessageIsOnlyATriggerItsParametersAreNotUsed) {
    const rule_cases::LayoutCase& c = rule_cases::LAYOUT_CASES[0];
    ASSERT_TRUE(SetClientSize(c.clientWidth, c.clientHeight));
    EXPECT_EQ(SendMessageW(MainWindow(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(40, 40)), 0);
    SCOPED_TRACE("after a WM_SIZE claiming 40 x 40");
    ExpectControls(c);
}

TEST(TileExtentTest, FourTilesAndFiveOnePixelMarginsNeverBelowOnePixel) {
    for (const rule_cases::TileExtentCase& c : rule_cases::TILE_EXTENT_CASES) {
        EXPECT_EQ(TileExtent(c.grid), c.tile) << "grid " << c.grid;
    }
}

TEST_F(LayoutTest, MinimumTrackingSizeIs260By300AndTheRestIsLeftToTheSystem) {
    MINMAXINFO limits;
    FillMemory(&limits, sizeof limits, 0x5A);
    const LONG sentinel = 0x5A5A5A5A;
    EXPECT_EQ(SendMessageW(MainWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)), 0);
    EXPECT_EQ(limits.ptMinTrackSize.x, 260);
    EXPECT_EQ(limits.ptMinTrackSize.y, 300);
    for (const POINT& p : {limits.ptReserved, limits.ptMaxSize, limits.ptMaxPosition, limits.ptMaxTrackSize}) {
        EXPECT_EQ(p.x, sentinel);
        EXPECT_EQ(p.y, sentinel);
    }

    struct Case {
        int32_t width;
        int32_t height;
        int32_t outerWidth;
        int32_t outerHeight;
    };
    const Case cases[] = {
        {100, 100, 260, 300}, {1, 1, 260, 300}, {259, 299, 260, 300}, {400, 120, 400, 300},
        {260, 300, 260, 300}, {261, 301, 261, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SetWindowPos(MainWindow(), nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        w32test::PumpPending();
        RECT outer = {};
        GetWindowRect(MainWindow(), &outer);
        EXPECT_EQ(outer.right - outer.left, c.outerWidth);
        EXPECT_EQ(outer.bottom - outer.top, c.outerHeight);
    }
}

}  // namespace
