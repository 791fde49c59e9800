// TileRefreshTest.cpp: the board mirrored onto 16 real tile buttons, and the label repaint requests.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "GameState.h"
#include "Ids.h"
#include "PaintCanvas.h"
#include "Shell.h"
#include "UiState.h"

namespace {

// Stands in for a status label: counts the erases its paints bring, so a repaint request can be
// seen with its erase flag.
struct LabelRecord {
    // Stays null until SetUp stores the finished handle, so the messages sent while the window is
    // being created match no record and go to DefWindowProcW.
    HWND window;
    int32_t erases;
    int32_t paints;
};
// Global because the window procedure is a plain callback with no access to the fixture; SetUp
// fills both records and TearDown clears them.
LabelRecord movesRecord;
LabelRecord timeRecord;

// Finds the record by window handle, then answers erase and paint messages itself so each one is
// counted; everything else gets default handling.
LRESULT CALLBACK RecordingLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LabelRecord* record = window == movesRecord.window  ? &movesRecord
                          : window == timeRecord.window ? &timeRecord
                                                        : nullptr;
    if (record != nullptr && message == WM_ERASEBKGND) {
        ++record->erases;
        // Nonzero reports the background as erased, so the same request is not left pending and
        // counted again.
        return 1;
    }
    if (record != nullptr && message == WM_PAINT) {
        ++record->paints;
        PAINTSTRUCT paint;
        // BeginPaint sends WM_ERASEBKGND from inside this call when the update region is marked
        // for erasing, which is how an erase flag reaches the counter. It also validates the
        // window; without it WM_PAINT would keep coming and PumpUntilQuiet would not finish.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateRecordingLabel(HWND parent, int32_t id, int32_t x) {
    // The class outlives a single test and registering it twice fails, so the atom is kept. If
    // registration fails, window creation returns null and the asserts in SetUp stop the test.
    static ATOM atom = 0;
    if (atom == 0) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = RecordingLabelProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuadrilloRecordingLabel";
        atom = RegisterClassW(&windowClass);
    }
    return CreateWindowExW(0, L"QuadrilloRecordingLabel", L"", WS_CHILD | WS_VISIBLE, x, 8, 120, 18,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

// Until the queue stays empty for a moment: the X server's expose events arrive a little later.
void PumpUntilQuiet() {
    // Three waits of up to 20 ms must pass in a row with nothing to dispatch. A wait cut short by
    // a new message still counts, but the next PeekMessageW finds that message and restarts the
    // count.
    for (int32_t idle = 0; idle < 3;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            idle = 0;
        } else {
            MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, 0);
            ++idle;
        }
    }
}

// Holds up to 31 characters plus the terminator, ample for the one- or two-digit numbers and the
// "x" used here; an empty or failed read gives an empty string.
std::wstring TextOf(HWND window) {
    wchar_t text[32];
    const int32_t length = GetWindowTextW(window, text, 32);
    return std::wstring(text, length > 0 ? length : 0);
}

// Reads the window's own style bit, because IsWindowVisible would also depend on the parent being
// visible.
bool Shown(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// FALSE keeps the query from sending WM_ERASEBKGND, which would disturb the erase counts.
bool NeedsPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != 0; }

std::wstring ExpectedText(int32_t value) { return value == 0 ? L"" : std::to_wstring(value); }

// Cells run row by row and 0 is the gap: here it is in cell 15, below in cells 0 and 6.
const Board SOLVED = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}};
const Board GAP_FIRST = {{0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1, 2}};
const Board GAP_INSIDE = {{5, 1, 2, 3, 9, 6, 0, 4, 13, 10, 7, 8, 14, 11, 15, 12}};

class TileRefresh : public ::testing::Test {
protected:
    // The globals are saved before the first assert, since TearDown runs and restores them even
    // when SetUp fails part-way.
    void SetUp() override {
        savedGame_ = gameState;
        savedUi_ = uiState;
        parent_ = CreateTestParent(true);
        ASSERT_NE(parent_, nullptr);
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            uiState.tileButtons[i] = CreateTileButton(parent_, IDC_TILE_FIRST + i, 0);
            ASSERT_NE(uiState.tileButtons[i], nullptr);
            // Four columns at a 60 px pitch: cell 6 is column 2, row 1, so it lands at (130, 100).
            MoveWindow(uiState.tileButtons[i], 10 + (i % 4) * 60, 40 + (i / 4) * 60, 58, 58, FALSE);
        }
        movesRecord = {CreateRecordingLabel(parent_, IDC_MOVES_LABEL, 10), 0, 0};
        timeRecord = {CreateRecordingLabel(parent_, IDC_TIME_LABEL, 150), 0, 0};
        ASSERT_NE(movesRecord.window, nullptr);
        ASSERT_NE(timeRecord.window, nullptr);
        uiState.movesLabel = movesRecord.window;
        uiState.timeLabel = timeRecord.window;
        // Uses up the paints caused by creating the windows, so they are not mistaken for a test's
        // own.
        PumpUntilQuiet();
    }
    void TearDown() override {
        // Destroying the parent destroys the buttons and labels too; clearing the records
        // afterwards keeps a stale handle from matching a later window.
        DestroyWindow(parent_);
        movesRecord = {};
        timeRecord = {};
        gameState = savedGame_;
        uiState = savedUi_;
    }

    // Texts and states that no refresh would produce, so every change is the refresh's own.
    void Scramble(bool hidden) {
        // Enables cells 0, 3, 6, 9, 12 and 15 and disables the rest; ScrambledEnabled must repeat
        // the same rule.
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            SetWindowTextW(uiState.tileButtons[i], L"x");
            EnableWindow(uiState.tileButtons[i], i % 3 == 0 ? TRUE : FALSE);
            ShowWindow(uiState.tileButtons[i], hidden ? SW_HIDE : SW_SHOWNA);
        }
    }
    static bool ScrambledEnabled(int32_t i) { return i % 3 == 0; }

    GameState savedGame_ = {};
    UiState savedUi_ = {};
    HWND parent_ = nullptr;
};

struct AllTilesCase {
    const char* name;
    const Board* board;
    int32_t paused;
};

const AllTilesCase ALL_TILES_CASES[] = {
    {"solved board", &SOLVED, 0},
    {"gap in the first cell", &GAP_FIRST, 0},
    {"gap inside", &GAP_INSIDE, 0},
    // Restoring a paused state: the numbered buttons keep their states for SetTilesEnabled to set.
    {"paused", &GAP_INSIDE, 1},
};

TEST_F(TileRefresh, RefreshAllTilesWritesEveryButtonAndShowsIt) {
    for (const AllTilesCase& c : ALL_TILES_CASES) {
        SCOPED_TRACE(c.name);
        // Scrambled again for each case, otherwise the previous case's results could hide a button
        // that was not written.
        Scramble(true);
        gameState.board = *c.board;
        gameState.paused = c.paused;
        RefreshAllTiles();
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            SCOPED_TRACE(i);
            const HWND button = uiState.tileButtons[i];
            const int32_t value = (*c.board)[i];
            EXPECT_EQ(TextOf(button), ExpectedText(value));
            // With GAP_INSIDE paused, cell 3 stays enabled and cell 1 stays disabled as scrambled,
            // while cell 6 must be disabled although Scramble enabled it.
            const bool enabled = value == 0 ? false : c.paused != 0 ? ScrambledEnabled(i) : true;
            EXPECT_EQ(IsWindowEnabled(button) != 0, enabled);
            EXPECT_TRUE(Shown(button));
        }
    }
}

struct OneTileCase {
    const char* name;
    int32_t value;
    int32_t paused;
    BOOL enabledBefore;
    const wchar_t* text;
    bool enabledAfter;
};

const OneTileCase ONE_TILE_CASES[] = {
    {"tile enabled", 5, 0, FALSE, L"5", true},
    {"tile stays enabled", 15, 0, TRUE, L"15", true},
    {"paused tile stays disabled", 5, 1, FALSE, L"5", false},
    {"paused leaves the state alone", 9, 1, TRUE, L"9", true},
    {"gap disabled", 0, 0, TRUE, L"", false},
    {"gap disabled while paused", 0, 1, TRUE, L"", false},
};

TEST_F(TileRefresh, RefreshTileWritesOnlyItsOwnButton) {
    constexpr int32_t CELL = 6;
    for (const OneTileCase& c : ONE_TILE_CASES) {
        SCOPED_TRACE(c.name);
        Scramble(false);
        gameState.board = SOLVED;
        // The result need not be a real position: value 5 then stands in cells 4 and 6. The other
        // buttons are compared with their scrambled state, not with the board.
        gameState.board[CELL] = c.value;
        gameState.paused = c.paused;
        // Must follow Scramble, which leaves cell 6 enabled whatever the case asks for.
        EnableWindow(uiState.tileButtons[CELL], c.enabledBefore);
        RefreshTile(CELL);
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            SCOPED_TRACE(i);
            const HWND button = uiState.tileButtons[i];
            if (i == CELL) {
                EXPECT_EQ(TextOf(button), c.text);
                EXPECT_EQ(IsWindowEnabled(button) != 0, c.enabledAfter);
            } else {
                EXPECT_EQ(TextOf(button), L"x");
                EXPECT_EQ(IsWindowEnabled(button) != 0, ScrambledEnabled(i));
            }
        }
    }
}

TEST_F(TileRefresh, RefreshTileOutsideTheBoardTouchesNothing) {
    Scramble(false);
    gameState.board = SOLVED;
    // The nearest indices on either side of 0 to 15, then the extremes, where index arithmetic
    // could overflow.
    for (int32_t i : {-1, 16, INT32_MIN, INT32_MAX}) {
        RefreshTile(i);
    }
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        EXPECT_EQ(TextOf(uiState.tileButtons[i]), L"x") << i;
        EXPECT_EQ(IsWindowEnabled(uiState.tileButtons[i]) != 0, ScrambledEnabled(i)) << i;
    }
}

TEST_F(TileRefresh, SetTilesEnabledGivesNumberedTilesTheFlagAndKeepsTheGapDisabled) {
    for (bool flag : {true, false, true}) {
        SCOPED_TRACE(flag);
        Scramble(false);
        EnableWindow(uiState.tileButtons[6], TRUE);  // the gap's button, wrongly enabled
        gameState.board = GAP_INSIDE;
        SetTilesEnabled(flag);
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            SCOPED_TRACE(i);
            // Cell 6 holds the gap, so it is expected disabled for both flags.
            EXPECT_EQ(IsWindowEnabled(uiState.tileButtons[i]) != 0, GAP_INSIDE[i] != 0 && flag);
            EXPECT_EQ(TextOf(uiState.tileButtons[i]), L"x") << "texts are not SetTilesEnabled's";
        }
    }
}

struct RepaintCase {
    const char* name;
    void (*request)();
    bool moves;
    bool time;
};

const RepaintCase REPAINT_CASES[] = {
    {"RepaintMovesLabel", RepaintMovesLabel, true, false},
    {"RepaintTimeLabel", RepaintTimeLabel, false, true},
    {"RefreshAllTiles", RefreshAllTiles, true, true},
};

TEST_F(TileRefresh, RepaintRequestsInvalidateAndEraseTheirLabels) {
    gameState.board = SOLVED;
    for (const RepaintCase& c : REPAINT_CASES) {
        SCOPED_TRACE(c.name);
        PumpUntilQuiet();
        // Empties the update regions so that NeedsPaint reports just what the request below adds.
        ValidateRect(movesRecord.window, nullptr);
        ValidateRect(timeRecord.window, nullptr);
        movesRecord.erases = timeRecord.erases = 0;
        c.request();
        EXPECT_EQ(NeedsPaint(movesRecord.window), c.moves);
        EXPECT_EQ(NeedsPaint(timeRecord.window), c.time);
        // Sends WM_PAINT at once if the update region is not empty. A request without the erase
        // flag would paint but leave erases at 0, and a label not asked for gets no paint.
        UpdateWindow(movesRecord.window);
        UpdateWindow(timeRecord.window);
        EXPECT_EQ(movesRecord.erases, c.moves ? 1 : 0) << "background not erased";
        EXPECT_EQ(timeRecord.erases, c.time ? 1 : 0) << "background not erased";
    }
}

// InvalidateRect with a NULL window invalidates and erases every window on the desktop: a label
// that was never created must not turn a repaint request into that.
TEST_F(TileRefresh, AMissingLabelRepaintsNothingElse) {
    gameState.board = SOLVED;
    PumpUntilQuiet();
    // Kept because the window still exists after uiState forgets it, and it must stay untouched.
    const HWND time = uiState.timeLabel;
    uiState.movesLabel = nullptr;
    uiState.timeLabel = nullptr;
    ValidateRect(movesRecord.window, nullptr);
    ValidateRect(time, nullptr);
    ValidateRect(parent_, nullptr);
    movesRecord.erases = timeRecord.erases = 0;
    RepaintMovesLabel();
    RepaintTimeLabel();
    RefreshAllTiles();
    EXPECT_FALSE(NeedsPaint(movesRecord.window));
    EXPECT_FALSE(NeedsPaint(time));
    EXPECT_FALSE(NeedsPaint(parent_));
    // Checked without pumping, because invalidating with a NULL window sends the erase messages
    // before the call returns.
    EXPECT_EQ(movesRecord.erases + timeRecord.erases, 0);
}

}  // namespace
