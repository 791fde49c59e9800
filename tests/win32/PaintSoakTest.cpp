// PaintSoakTest.cpp: tens of thousands of paints leave GDI as they found it.
//
// GetGuiResources is a stub under Wine, so a leak is seen by its effect: one brush or pen leaked
// per paint fills the process's GDI handle table, and from then on every Create* fails and the
// tiles lose their colours. An empty table (Wine's holds 65,536 handles) would take some 65,000
// paints to fill; the soak fills it first with brushes of its own, all but a headroom, so that the
// same leak uses the headroom up within the first HEADROOM paints. The soak then paints for a time
// budget or SOAK_PAINTS times, whichever ends first, but never fewer than LEAST_PAINTS times, and
// checks the drawing and the headroom while the table is still full.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <vector>

#include "GameState.h"
#include "Ids.h"
#include "PaintCanvas.h"
#include "StatusLabels.h"
#include "TileDrawing.h"
#include "UiState.h"

namespace {

constexpr int32_t SOAK_PAINTS = 70000;
// Handles left free in the filled table: far more than one paint and one check need at a time.
constexpr int32_t HEADROOM = 1000;
// A leak in only one of the four tile looks still takes HEADROOM handles within 4 * HEADROOM paints:
// twice that is always painted, however slow the machine.
constexpr int32_t LEAST_PAINTS = 8 * HEADROOM;
constexpr DWORD PAINT_BUDGET_MS = 2000;
// A table with no limit this far down is not filled: the soak then paints SOAK_PAINTS times.
constexpr size_t FILL_CAP = 200000;

// Every handle of the process's GDI table taken by a brush of this object's but `headroom` of
// them (Windows' quota of 10,000 per process is filled the same way), given back when it goes.
class FilledHandleTable {
public:
    explicit FilledHandleTable(int32_t headroom) {
        handles_.reserve(FILL_CAP);
        while (handles_.size() < FILL_CAP) {
            const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
            if (brush == nullptr) {
                full_ = true;
                break;
            }
            handles_.push_back(brush);
        }
        for (int32_t k = 0; k < headroom && !handles_.empty(); ++k) {
            DeleteObject(handles_.back());
            handles_.pop_back();
        }
    }
    ~FilledHandleTable() {
        for (const HBRUSH brush : handles_) DeleteObject(brush);
    }
    FilledHandleTable(const FilledHandleTable&) = delete;
    FilledHandleTable& operator=(const FilledHandleTable&) = delete;

    // The table's limit was reached: the headroom is all there is.
    bool Full() const { return full_; }
    size_t Taken() const { return handles_.size(); }

private:
    std::vector<HBRUSH> handles_;
    bool full_ = false;
};

// How many more GDI objects can be made now, at most `limit`; all of them deleted again.
int32_t Headroom(int32_t limit) {
    std::vector<HBRUSH> made;
    made.reserve(static_cast<size_t>(limit));
    for (int32_t k = 0; k < limit; ++k) {
        const HBRUSH brush = CreateSolidBrush(RGB(3, 2, 1));
        if (brush == nullptr) break;
        made.push_back(brush);
    }
    for (const HBRUSH brush : made) DeleteObject(brush);
    return static_cast<int32_t>(made.size());
}

// Paints with `paint(i)` for the budget or SOAK_PAINTS times (LEAST_PAINTS at least), into the
// filled table, and checks that they kept no GDI object.
template <typename Paint>
void PaintSoakInto(const FilledHandleTable& table, const char* what, Paint paint) {
    const int32_t headroomBefore = Headroom(HEADROOM + 100);
    const DWORD started = GetTickCount();
    int32_t painted = 0;
    for (; painted < SOAK_PAINTS; ++painted) {
        if (table.Full() && painted >= LEAST_PAINTS && GetTickCount() - started >= PAINT_BUDGET_MS) break;
        paint(painted);
    }
    const int32_t headroomAfter = Headroom(HEADROOM + 100);
    std::printf("%s: %d of %d paints in %lu ms (budget %lu ms, at least %d) with %zu GDI handles taken "
                "beforehand (table %s), headroom %d before, %d after\n",
                what, painted, SOAK_PAINTS, static_cast<unsigned long>(GetTickCount() - started),
                static_cast<unsigned long>(PAINT_BUDGET_MS), LEAST_PAINTS, table.Taken(),
                table.Full() ? "full" : "not full", headroomBefore, headroomAfter);
    std::fflush(stdout);
    // Exact: every object a paint made it deleted again, so the same number can still be made.
    EXPECT_EQ(headroomAfter, headroomBefore) << "the paints kept GDI objects";
}

constexpr RECT TILE_RECT = {0, 0, 60, 50};
constexpr RECT LABEL_RECT = {0, 0, 160, 18};

struct TileLook {
    UINT itemState;
    COLORREF fill;
    COLORREF border;
    COLORREF text;
    bool focus;
};

const TileLook TILE_LOOKS[] = {
    {0, RGB(230, 235, 245), RGB(130, 145, 185), RGB(30, 30, 30), false},
    {ODS_SELECTED, RGB(208, 214, 230), RGB(115, 130, 170), RGB(30, 30, 30), false},
    {ODS_DISABLED, RGB(238, 238, 238), RGB(200, 200, 200), RGB(160, 160, 160), false},
    {ODS_FOCUS, RGB(230, 235, 245), RGB(130, 145, 185), RGB(30, 30, 30), true},
};

class PaintSoak : public OwnerDrawTest {
protected:
    void SetUp() override {
        OwnerDrawTest::SetUp();
        SetWindowTextW(button_, L"13");
    }
    void DrawTileIn(const PaintCanvas& canvas, UINT state) {
        DrawTile(MakeDrawItem(ODT_BUTTON, IDC_TILE_FIRST, ODA_DRAWENTIRE, state, button_,
                              canvas.Dc(), TILE_RECT));
    }
    void DrawLabelIn(const PaintCanvas& canvas, UINT id) {
        DrawStatusLabel(
            MakeDrawItem(ODT_STATIC, id, ODA_DRAWENTIRE, 0, label_, canvas.Dc(), LABEL_RECT));
    }

    // A fresh canvas each time: the soak's canvas must not hide a fault by already holding the
    // right pixels.
    void ExpectTilesStillDrawRight() {
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        for (const TileLook& look : TILE_LOOKS) {
            SCOPED_TRACE(look.itemState);
            PaintCanvas canvas(60, 50);
            ASSERT_TRUE(canvas.Valid()) << "no bitmap could be made";
            DrawTileIn(canvas, look.itemState);
            EXPECT_EQ(canvas.At(1, 25), window);
            EXPECT_EQ(canvas.At(2, 25), look.border);  // left edge of the box
            EXPECT_EQ(canvas.At(30, 47), look.border);  // bottom edge
            EXPECT_EQ(canvas.At(3, 25), look.fill);
            EXPECT_EQ(canvas.At(30, 4), look.fill);
            const COLORREF inverted = look.fill ^ 0x00FFFFFF;
            int32_t dots = 0;
            for (int32_t y = 9; y < 41; ++y) {
                dots += canvas.At(5, y) == inverted;
            }
            EXPECT_EQ(dots > 0, look.focus);
            const RECT inner = {9, 9, 51, 41};
            EXPECT_GT(CountNear(canvas, inner, look.text, 20), 3) << "no number";
        }
    }
};

TEST_F(PaintSoak, TilePaintsIntoAFullHandleTableKeepTheirColours) {
    ExpectTilesStillDrawRight();
    const FilledHandleTable table(HEADROOM);
    {
        PaintCanvas canvas(60, 50);
        ASSERT_TRUE(canvas.Valid());
        constexpr int32_t LOOKS = sizeof(TILE_LOOKS) / sizeof(TILE_LOOKS[0]);
        PaintSoakInto(table, "tile paints",
                      [&](int32_t i) { DrawTileIn(canvas, TILE_LOOKS[i % LOOKS].itemState); });
    }
    // The handle table still has room.
    const HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(probe, nullptr);
    DeleteObject(probe);
    ExpectTilesStillDrawRight();
}

TEST_F(PaintSoak, LabelPaintsIntoAFullHandleTableKeepDrawing) {
    gameState.moveCount = 4294967295u;
    gameState.elapsedSeconds = -3661;
    ExpectTilesStillDrawRight();
    const FilledHandleTable table(HEADROOM);
    {
        PaintCanvas canvas(160, 18);
        ASSERT_TRUE(canvas.Valid());
        PaintSoakInto(table, "label paints",
                      [&](int32_t i) { DrawLabelIn(canvas, i % 2 == 0 ? IDC_MOVES_LABEL : IDC_TIME_LABEL); });
    }
    const HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(probe, nullptr);
    DeleteObject(probe);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (UINT id : {IDC_MOVES_LABEL, IDC_TIME_LABEL}) {
        SCOPED_TRACE(id);
        PaintCanvas canvas(160, 18);
        ASSERT_TRUE(canvas.Valid());
        DrawLabelIn(canvas, id);
        EXPECT_EQ(canvas.At(0, 0), window);
        EXPECT_EQ(canvas.At(80, 1), window);
        EXPECT_GT(CountNear(canvas, {2, 2, 158, 16}, RGB(0, 0, 0), 60), 3) << "no text";
    }
    ExpectTilesStillDrawRight();
}

}  // namespace
