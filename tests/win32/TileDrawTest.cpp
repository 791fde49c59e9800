// TileDrawTest.cpp: the picture of a tile button in each of its states, read back pixel by pixel.
#include <gtest/gtest.h>

#include <windows.h>

#include "Ids.h"
#include "PaintCanvas.h"
#include "TileDrawing.h"
#include "UiState.h"

namespace {

// The tile sits away from the canvas origin, so drawing relative to (0, 0) or outside rcItem shows.
constexpr RECT TILE_RECT = {10, 12, 74, 68};  // 64 x 56
// The rounded box is 2 px inside the button; its outline is on the box's outermost pixels.
constexpr RECT BOX = {12, 14, 72, 66};
constexpr int32_t CORNER_SKIP = 4;  // pixels from a box corner that belong to the 6 x 6 rounding
// Inside the focus line: only the number is drawn here.
constexpr RECT INNER = {BOX.left + 4, BOX.top + 4, BOX.right - 4, BOX.bottom - 4};

constexpr COLORREF NORMAL_FILL = RGB(230, 235, 245);
constexpr COLORREF NORMAL_BORDER = RGB(130, 145, 185);
constexpr COLORREF PRESSED_FILL = RGB(208, 214, 230);
constexpr COLORREF PRESSED_BORDER = RGB(115, 130, 170);
constexpr COLORREF DISABLED_FILL = RGB(238, 238, 238);
constexpr COLORREF DISABLED_BORDER = RGB(200, 200, 200);
constexpr COLORREF DARK_TEXT = RGB(30, 30, 30);
constexpr COLORREF GRAY_TEXT = RGB(160, 160, 160);
constexpr int32_t TEXT_TOLERANCE = 20;

struct TileCase {
    const char* name;
    UINT itemAction;
    UINT itemState;
    const wchar_t* text;
    COLORREF fill;
    COLORREF border;
    COLORREF textColor;
    bool focusShown;
};

const TileCase TILE_CASES[] = {
    {"normal", ODA_DRAWENTIRE, 0, L"7", NORMAL_FILL, NORMAL_BORDER, DARK_TEXT, false},
    {"focused", ODA_DRAWENTIRE, ODS_FOCUS, L"12", NORMAL_FILL, NORMAL_BORDER, DARK_TEXT, true},
    // A focus-only request still repaints the whole button.
    {"focus change only", ODA_FOCUS, ODS_FOCUS, L"3", NORMAL_FILL, NORMAL_BORDER, DARK_TEXT, true},
    {"pressed", ODA_SELECT, ODS_SELECTED, L"15", PRESSED_FILL, PRESSED_BORDER, DARK_TEXT, false},
    {"pressed and focused", ODA_SELECT, ODS_SELECTED | ODS_FOCUS, L"9", PRESSED_FILL,
     PRESSED_BORDER, DARK_TEXT, true},
    {"disabled (paused)", ODA_DRAWENTIRE, ODS_DISABLED, L"4", DISABLED_FILL, DISABLED_BORDER,
     GRAY_TEXT, false},
    {"disabled and focused", ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS, L"11", DISABLED_FILL,
     DISABLED_BORDER, GRAY_TEXT, false},
    // The disabled look wins over pressed.
    {"disabled and pressed", ODA_SELECT, ODS_DISABLED | ODS_SELECTED | ODS_FOCUS, L"1",
     DISABLED_FILL, DISABLED_BORDER, GRAY_TEXT, false},
    {"gap holding the focus", ODA_FOCUS, ODS_DISABLED | ODS_FOCUS, L"", DISABLED_FILL,
     DISABLED_BORDER, GRAY_TEXT, false},
};

// The ring of pixels `inset` px inside the box, without the rounded corners.
template <typename Visit>
void ForEachOnRing(int32_t inset, Visit visit) {
    const int32_t left = BOX.left + inset;
    const int32_t top = BOX.top + inset;
    const int32_t right = BOX.right - 1 - inset;
    const int32_t bottom = BOX.bottom - 1 - inset;
    for (int32_t x = BOX.left + CORNER_SKIP; x <= BOX.right - 1 - CORNER_SKIP; ++x) {
        visit(x, top);
        visit(x, bottom);
    }
    for (int32_t y = BOX.top + CORNER_SKIP; y <= BOX.bottom - 1 - CORNER_SKIP; ++y) {
        visit(left, y);
        visit(right, y);
    }
}

class TileDraw : public OwnerDrawTest {
protected:
    void Draw(PaintCanvas& canvas, UINT action, UINT state, const wchar_t* text) {
        SetWindowTextW(button_, text);
        DrawTile(MakeDrawItem(ODT_BUTTON, IDC_TILE_FIRST, action, state, button_, canvas.Dc(),
                              TILE_RECT));
    }
};

TEST_F(TileDraw, EachStateHasItsColoursMarginCornersFocusAndText) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (const TileCase& c : TILE_CASES) {
        SCOPED_TRACE(c.name);
        PaintCanvas canvas(90, 80);
        ASSERT_TRUE(canvas.Valid());
        const HDC dc = canvas.Dc();
        // Leftovers of an earlier drawing in the same DC must not show through: an opaque text
        // background or the old text colour would leave sentinel pixels behind.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, CANVAS_SENTINEL);
        SetTextColor(dc, CANVAS_SENTINEL);
        const HGDIOBJ brushBefore = GetCurrentObject(dc, OBJ_BRUSH);
        const HGDIOBJ penBefore = GetCurrentObject(dc, OBJ_PEN);
        const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);

        Draw(canvas, c.itemAction, c.itemState, c.text);

        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brushBefore) << "brush left selected";
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), penBefore) << "pen left selected";
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore) << "font left selected";

        const RegionFaults faults = FindRegionFaults(canvas, TILE_RECT, BOX, window);
        EXPECT_EQ(faults.outside, 0) << "pixels drawn outside rcItem";
        EXPECT_EQ(faults.margin, 0) << "pixels of the 2-px margin not in the window colour";
        EXPECT_EQ(faults.unpainted, 0) << "pixels of the box not painted";

        // The very corner pixels of the box lie outside the rounding.
        EXPECT_EQ(canvas.At(BOX.left, BOX.top), window);
        EXPECT_EQ(canvas.At(BOX.right - 1, BOX.top), window);
        EXPECT_EQ(canvas.At(BOX.left, BOX.bottom - 1), window);
        EXPECT_EQ(canvas.At(BOX.right - 1, BOX.bottom - 1), window);

        int32_t notBorder = 0, notFill = 0;
        ForEachOnRing(0, [&](int32_t x, int32_t y) { notBorder += canvas.At(x, y) != c.border; });
        for (int32_t inset : {1, 2, 4}) {
            ForEachOnRing(inset, [&](int32_t x, int32_t y) { notFill += canvas.At(x, y) != c.fill; });
        }
        EXPECT_EQ(notBorder, 0) << "outline not a one-pixel line of the border colour";
        EXPECT_EQ(notFill, 0) << "fill missing next to the outline or the focus line";

        // The focus rectangle is dotted and drawn by inversion, 5 px inside the button.
        const COLORREF inverted = c.fill ^ 0x00FFFFFF;
        int32_t dots = 0, foreign = 0;
        ForEachOnRing(3, [&](int32_t x, int32_t y) {
            const COLORREF p = canvas.At(x, y);
            dots += p == inverted;
            foreign += p != inverted && p != c.fill;
        });
        EXPECT_EQ(foreign, 0);
        if (c.focusShown) {
            EXPECT_GT(dots, 40) << "no focus rectangle";
        } else {
            EXPECT_EQ(dots, 0) << "focus rectangle where none belongs";
        }

        const RECT inner = INNER;
        if (c.text[0] != L'\0') {
            EXPECT_GT(CountNear(canvas, inner, c.textColor, TEXT_TOLERANCE), 3) << "no text";
        } else {
            const RECT ink = BoundsOfInk(canvas, inner, c.fill);
            EXPECT_TRUE(IsRectEmpty(&ink)) << "the gap shows something";
        }
    }
}

TEST_F(TileDraw, PressedNumberSitsOnePixelLowerAndFurtherRight) {
    for (const wchar_t* text : {L"8", L"15"}) {
        PaintCanvas normal(90, 80);
        PaintCanvas pressed(90, 80);
        Draw(normal, ODA_DRAWENTIRE, 0, text);
        Draw(pressed, ODA_SELECT, ODS_SELECTED, text);
        const RECT inner = INNER;
        const RECT a = BoundsOfInk(normal, inner, NORMAL_FILL);
        const RECT b = BoundsOfInk(pressed, inner, PRESSED_FILL);
        ASSERT_FALSE(IsRectEmpty(&a));
        EXPECT_EQ(b.left, a.left + 1);
        EXPECT_EQ(b.top, a.top + 1);
        EXPECT_EQ(b.right, a.right + 1);
        EXPECT_EQ(b.bottom, a.bottom + 1);
        // Centred both ways in the box (give or take the glyphs' own side bearings).
        EXPECT_LE(std::abs((a.left + a.right) - (BOX.left + BOX.right)), 4);
        EXPECT_LE(std::abs((a.top + a.bottom) - (BOX.top + BOX.bottom)), 6);
    }
}

TEST_F(TileDraw, DrawsTheButtonsCurrentText) {
    PaintCanvas canvas(90, 80);
    const RECT inner = INNER;
    Draw(canvas, ODA_DRAWENTIRE, 0, L"1");
    const RECT one = BoundsOfInk(canvas, inner, NORMAL_FILL);
    Draw(canvas, ODA_DRAWENTIRE, 0, L"88");
    const RECT eightyEight = BoundsOfInk(canvas, inner, NORMAL_FILL);
    EXPECT_GT(eightyEight.right - eightyEight.left, one.right - one.left);
    Draw(canvas, ODA_DRAWENTIRE, 0, L"");
    const RECT none = BoundsOfInk(canvas, inner, NORMAL_FILL);
    EXPECT_TRUE(IsRectEmpty(&none)) << "a longer text left traces";
}

TEST_F(TileDraw, UsesTheUiFontWhenSetAndTheDcsOwnFontWithout) {
    PaintCanvas canvas(90, 80);
    const FontProbe probe = ProbeFonts(
        canvas, uiState.font, [&] { Draw(canvas, ODA_DRAWENTIRE, 0, L"8"); },
        [&] { return BoundsOfInk(canvas, INNER, NORMAL_FILL); });
    EXPECT_FALSE(IsRectEmpty(&probe.withDcFont)) << "no text without a UI font";
    EXPECT_EQ(probe.afterDcFont, probe.dcFont);
    EXPECT_EQ(probe.afterUiFont, probe.dcFont) << "UI font left selected";
    EXPECT_GT(HeightOf(probe.withUiFont), HeightOf(probe.withDcFont) + 8);
}

}  // namespace
