// PaintSoakTest.cpp: tens of thousands of paints leave GDI as they found it.
//
// GetGuiResources is a stub under Wine, so a leak is seen by its effect: one brush or pen leaked
// per paint fills Wine's GDI handle table after about 65,000 paints, and from then on every
// Create* fails and the tiles lose their colours.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "Ids.h"
#include "PaintCanvas.h"
#include "StatusLabels.h"
#include "TileDrawing.h"
#include "UiState.h"

namespace {

constexpr int32_t SOAK_PAINTS = 70000;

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

TEST_F(PaintSoak, SeventyThousandTilePaintsKeepTheirColours) {
    ExpectTilesStillDrawRight();
    {
        PaintCanvas canvas(60, 50);
        ASSERT_TRUE(canvas.Valid());
        constexpr int32_t LOOKS = sizeof(TILE_LOOKS) / sizeof(TILE_LOOKS[0]);
        for (int32_t i = 0; i < SOAK_PAINTS; ++i) {
            DrawTileIn(canvas, TILE_LOOKS[i % LOOKS].itemState);
        }
    }
    // The handle table still has room.
    const HBRUSH probe = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_NE(probe, nullptr);
    DeleteObject(probe);
    ExpectTilesStillDrawRight();
}

TEST_F(PaintSoak, SeventyThousandLabelPaintsKeepDrawing) {
    gameState.moveCount = 4294967295u;
    gameState.elapsedSeconds = -3661;
    {
        PaintCanvas canvas(160, 18);
        ASSERT_TRUE(canvas.Valid());
        for (int32_t i = 0; i < SOAK_PAINTS; ++i) {
            DrawLabelIn(canvas, i % 2 == 0 ? IDC_MOVES_LABEL : IDC_TIME_LABEL);
        }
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
