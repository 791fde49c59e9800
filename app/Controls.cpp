// Controls.cpp: the UI font and the owner-drawn child controls, made once when the window is created.
#include "Controls.h"
#include "Board.h"
#include "Ids.h"
#include "UiState.h"

namespace {

constexpr DWORD LABEL_STYLE = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;
constexpr DWORD TILE_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
static_assert(LABEL_STYLE == 0x5000000D, "labels are visible owner-drawn statics");
static_assert(TILE_STYLE == 0x5001000B, "tiles are visible, tab-stop owner-drawn buttons");

HWND CreateChild(HWND parent, const wchar_t* className, DWORD style, int32_t x, int32_t y,
                 int32_t width, int32_t height, uint16_t id) {
    // A child's "menu" argument carries its control id.
    return CreateWindowExW(0, className, L"", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void SetUiFont(HWND control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(uiState.font), TRUE);
}

}  // namespace

int32_t UiFontHeight(int32_t dotsPerInch) { return -MulDiv(10, dotsPerInch, 72); }

HFONT CreateUiFont(HWND window) {
    HDC dc = GetDC(window);
    const int32_t dotsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    // Everything but the height and the face stays 0: default width, weight, charset and quality.
    LOGFONTW font = {};
    font.lfHeight = UiFontHeight(dotsPerInch);
    lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

void CreateControls(HWND window) {
    // Both labels get their final height and the Time label its place at the first WM_SIZE.
    uiState.movesLabel = CreateChild(window, L"STATIC", LABEL_STYLE, 10, 8, 120, 20, IDC_MOVES_LABEL);
    uiState.timeLabel = CreateChild(window, L"STATIC", LABEL_STYLE, 200, 8, 160, 20, IDC_TIME_LABEL);
    SetUiFont(uiState.movesLabel);
    SetUiFont(uiState.timeLabel);
    // Each button gets the font at once, before the next one exists.
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        uiState.tileButtons[i] = CreateChild(window, L"BUTTON", TILE_STYLE, 0, 0, 0, 0,
                                             static_cast<uint16_t>(IDC_TILE_FIRST + i));
        SetUiFont(uiState.tileButtons[i]);
    }
}
