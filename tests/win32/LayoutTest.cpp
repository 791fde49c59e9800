// LayoutTest.cpp: where the labels and the 16 tiles stand for the client sizes a player can give
// the window (dragged, minimised, maximised), and how small the window can be dragged.
#include <gtest/gtest.h>

#include <windows.h>

#include "Layout.h"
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

::testing::AssertionResult At(HWND child, int32_t x, int32_t y, int32_t width, int32_t height) {
    const RECT r = ChildRect(child);
    if (r.left == x && r.top == y && r.right - r.left == width && r.bottom - r.top == height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at " << r.left << "," << r.top << " size " << (r.right - r.left)
                                         << "x" << (r.bottom - r.top) << ", expected " << x << "," << y
                                         << " size " << width << "x" << height;
}

struct GridCase {
    const char* name;
    int32_t columns[4];
    int32_t rows[4];
    int32_t tileWidth;
    int32_t tileHeight;
};

void ExpectGrid(const GridCase& grid) {
    EXPECT_EQ(uiState.tileWidth, grid.tileWidth);
    EXPECT_EQ(uiState.tileHeight, grid.tileHeight);
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_TRUE(At(uiState.tileButtons[i], grid.columns[i % 4], grid.rows[i / 4], grid.tileWidth, grid.tileHeight))
            << grid.name << ", tile " << i;
    }
}

TEST_F(LayoutTest, AClientAreaOf264By301) {
    ASSERT_TRUE(SetClientSize(264, 301));
    EXPECT_TRUE(At(uiState.movesLabel, 10, 8, 120, 18));
    EXPECT_TRUE(At(uiState.timeLabel, 94, 8, 160, 18));
    EXPECT_EQ(uiState.gridRect.left, 0);
    EXPECT_EQ(uiState.gridRect.top, 32);
    EXPECT_EQ(uiState.gridRect.right, 264);
    EXPECT_EQ(uiState.gridRect.bottom, 301);
    // The last column ends at x 260 (4 pixels free), the last row at y 300 (1 pixel free).
    ExpectGrid({"264 x 301", {1, 66, 131, 196}, {33, 100, 167, 234}, 64, 66});
}

TEST_F(LayoutTest, TilesGrowOnePixelForEveryFourPixelsOfClient) {
    struct Case {
        int32_t width;
        int32_t height;
        int32_t tileWidth;
        int32_t tileHeight;
    };
    const Case cases[] = {
        {264, 301, 64, 66}, {265, 302, 65, 66}, {266, 303, 65, 66}, {267, 304, 65, 66},
        {268, 305, 65, 67}, {269, 309, 66, 68}, {400, 500, 98, 115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_TRUE(SetClientSize(c.width, c.height));
        // The Time label keeps 10 pixels to the right edge.
        EXPECT_TRUE(At(uiState.timeLabel, c.width - 170, 8, 160, 18));
        EXPECT_TRUE(At(uiState.movesLabel, 10, 8, 120, 18));
        EXPECT_EQ(uiState.gridRect.right, c.width);
        EXPECT_EQ(uiState.gridRect.bottom, c.height);
        const int32_t stepX = c.tileWidth + 1;
        const int32_t stepY = c.tileHeight + 1;
        ExpectGrid({"resized", {1, 1 + stepX, 1 + 2 * stepX, 1 + 3 * stepX},
                    {33, 33 + stepY, 33 + 2 * stepY, 33 + 3 * stepY}, c.tileWidth, c.tileHeight});
    }
}

TEST_F(LayoutTest, MinimisedWindowPutsTheTilesAtTheirOneByOneSpots) {
    RECT before[16];
    for (int32_t i = 0; i < 16; ++i) before[i] = ChildRect(uiState.tileButtons[i]);
    ShowWindow(MainWindow(), SW_MINIMIZE);
    w32test::PumpPending();
    ASSERT_TRUE(IsIconic(MainWindow()));
    const SIZE client = ClientSize();
    ASSERT_EQ(client.cx, 0);
    ASSERT_EQ(client.cy, 0);
    EXPECT_TRUE(At(uiState.movesLabel, 10, 8, 120, 18));
    EXPECT_TRUE(At(uiState.timeLabel, -170, 8, 160, 18));
    EXPECT_EQ(uiState.gridRect.left, 0);
    EXPECT_EQ(uiState.gridRect.top, 32);
    EXPECT_EQ(uiState.gridRect.right, 0);
    EXPECT_EQ(uiState.gridRect.bottom, 0);
    ExpectGrid({"minimised", {1, 3, 5, 7}, {33, 35, 37, 39}, 1, 1});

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
    EXPECT_TRUE(At(uiState.timeLabel, client.cx - 170, 8, 160, 18));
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
    ASSERT_TRUE(SetClientSize(264, 301));
    EXPECT_EQ(SendMessageW(MainWindow(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(40, 40)), 0);
    EXPECT_TRUE(At(uiState.timeLabel, 94, 8, 160, 18));
    ExpectGrid({"after a WM_SIZE claiming 40 x 40", {1, 66, 131, 196}, {33, 100, 167, 234}, 64, 66});
}

TEST(TileExtentTest, FourTilesAndFiveOnePixelMarginsNeverBelowOnePixel) {
    struct Case {
        int32_t grid;
        int32_t tile;
    };
    const Case cases[] = {
        {-32, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {4, 1}, {5, 1},  // nothing left: raised to 1
        {8, 1}, {9, 1}, {12, 1}, {13, 2}, {16, 2}, {17, 3},       // (g - 5) / 4, truncated
        {264, 64}, {269, 66}, {1280, 318},
    };
    for (const Case& c : cases) {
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
