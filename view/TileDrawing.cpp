// TileDrawing.cpp: owner drawing of a tile button.
#include "TileDrawing.h"

#include "GdiObjects.h"
#include "UiState.h"

namespace {

struct TileColors {
    COLORREF fill;
    COLORREF border;
    COLORREF text;
};

constexpr TileColors DISABLED_COLORS = {RGB(238, 238, 238), RGB(200, 200, 200), RGB(160, 160, 160)};
constexpr TileColors PRESSED_COLORS = {RGB(208, 214, 230), RGB(115, 130, 170), RGB(30, 30, 30)};
constexpr TileColors NORMAL_COLORS = {RGB(230, 235, 245), RGB(130, 145, 185), RGB(30, 30, 30)};

constexpr int32_t TILE_MARGIN = 2;       // window colour around the box
constexpr int32_t FOCUS_INSET = 3;       // focus rectangle inside the box, 5 px inside the button
constexpr int32_t TILE_CORNER = 6;
// GetWindowTextW's nMaxCount counts the terminator: a count of 15 copies at most 14 characters
// into the 16-unit buffer (a tile's own text has at most 11, "-2147483648").
constexpr int32_t TILE_TEXT_BUFFER = 16;
constexpr int32_t TILE_TEXT_MAX_COUNT = 15;

// The disabled look wins over pressed: a tile disabled while the mouse is held on it must not
// look clickable.
const TileColors& ColorsFor(UINT itemState) {
    if ((itemState & ODS_DISABLED) != 0) {
        return DISABLED_COLORS;
    }
    if ((itemState & ODS_SELECTED) != 0) {
        return PRESSED_COLORS;
    }
    return NORMAL_COLORS;
}

}  // namespace

void FillRoundedBox(HDC dc, const RECT& rect, COLORREF fill, COLORREF border, int32_t corner) {
    OwnedGdiObject<HBRUSH> brush(CreateSolidBrush(fill));
    OwnedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, border));
    ScopedSelection brushSelection(dc, brush.get());
    ScopedSelection penSelection(dc, pen.get());
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void DrawTile(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const HDC dc = item.hDC;

    // The button's text is the only thing drawn: the tile never looks at the board itself.
    wchar_t text[TILE_TEXT_BUFFER];
    int32_t length = GetWindowTextW(item.hwndItem, text, TILE_TEXT_MAX_COUNT);
    if (length < 0) {
        length = 0;
    }
    // Never past the buffer, whatever the call returns.
    if (length > TILE_TEXT_MAX_COUNT) {
        length = TILE_TEXT_MAX_COUNT;
    }
    text[length] = L'\0';

    // Every request repaints the whole button, whatever itemAction asks for: the margin must be
    // cleared too, or a box drawn at another size would leave traces.
    FillRect(dc, &item.rcItem, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));

    RECT box = item.rcItem;
    InflateRect(&box, -TILE_MARGIN, -TILE_MARGIN);
    const TileColors& colors = ColorsFor(item.itemState);
    FillRoundedBox(dc, box, colors.fill, colors.border, TILE_CORNER);

    if (focused && !disabled) {
        RECT focus = box;
        InflateRect(&focus, -FOCUS_INSET, -FOCUS_INSET);
        // DrawFocusRect inverts: it must come after the box, or the fill would wipe it out.
        DrawFocusRect(dc, &focus);
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colors.text);
    // The font goes back out when the drawing ends: the DC is only lent for this paint, and a font
    // left selected in a DC must not be deleted (WM_DESTROY deletes the UI font).
    ScopedSelection fontSelection(dc, uiState.font);

    // A held-down tile shows its number one pixel down and right; the box itself stays put.
    if (pressed) {
        OffsetRect(&box, 1, 1);
    }
    DrawTextW(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}
