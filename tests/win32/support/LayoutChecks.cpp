// LayoutChecks.cpp: where the labels and tiles stand, read from the windows themselves.
#include "LayoutChecks.h"
#include "Ids.h"
#include "Win32TestSupport.h"

namespace w32test {

::testing::AssertionResult PlacedAt(HWND child, int32_t x, int32_t y, int32_t width, int32_t height) {
    // GetDlgItem returns null for a missing control and ExpectLaidOut passes that straight in, so
    // it must be caught before the rectangle is read.
    if (child == nullptr) return ::testing::AssertionFailure() << "no such window";
    const RECT r = ChildRect(child);
    // Right and bottom are exclusive, so the differences are the size: left 10 and right 170 make
    // a width of 160.
    if (r.left == x && r.top == y && r.right - r.left == width && r.bottom - r.top == height) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at " << r.left << "," << r.top << " size " << (r.right - r.left)
                                         << "x" << (r.bottom - r.top) << ", expected " << x << "," << y
                                         << " size " << width << "x" << height;
}

::testing::AssertionResult PlacedAt(HWND child, const rule_cases::Rect& r) {
    return PlacedAt(child, r.x, r.y, r.width, r.height);
}

// The EXPECT checks carry on after a failure, so one run lists every misplaced label and tile.
void ExpectLaidOut(HWND window, const rule_cases::LayoutCase& row) {
    EXPECT_TRUE(PlacedAt(GetDlgItem(window, IDC_MOVES_LABEL), row.movesLabel)) << "the Moves label";
    EXPECT_TRUE(PlacedAt(GetDlgItem(window, IDC_TIME_LABEL), row.timeLabel)) << "the Time label";
    for (int32_t i = 0; i < 16; ++i) {
        // Tiles run row by row, four to a row: tile 6 takes columns[2] and rows[1].
        EXPECT_TRUE(PlacedAt(GetDlgItem(window, IDC_TILE_FIRST + i), row.columns[i % 4], row.rows[i / 4],
                             row.tileWidth, row.tileHeight))
            << "tile " << i;
    }
}

const rule_cases::LayoutCase* LayoutRowFor(int32_t clientWidth, int32_t clientHeight) {
    for (const rule_cases::LayoutCase& row : rule_cases::LAYOUT_CASES) {
        // Both sizes must match exactly, with no nearest row. The reference makes the returned
        // pointer lead into the table itself, not to a copy that dies here.
        if (row.clientWidth == clientWidth && row.clientHeight == clientHeight) return &row;
    }
    return nullptr;
}

}  // namespace w32test
