// StatusLabels.cpp: drawing of the Moves and Time labels and their repaint requests.
#include "StatusLabels.h"

#include "GameState.h"
#include "GdiObjects.h"
#include "Ids.h"
#include "LabelText.h"
#include "UiState.h"

namespace {

constexpr int32_t LABEL_MARGIN = 2;

void RepaintLabel(HWND label) {
    // InvalidateRect(NULL, ...) would invalidate and erase every window on the desktop: a label
    // that failed to be created must be skipped, not passed on.
    if (label != nullptr) {
        InvalidateRect(label, nullptr, TRUE);
    }
}

}  // namespace

void RepaintMovesLabel() { RepaintLabel(uiState.movesLabel); }

void RepaintTimeLabel() { RepaintLabel(uiState.timeLabel); }

void DrawStatusLabel(const DRAWITEMSTRUCT& item) {
    const HDC dc = item.hDC;
    // Cleared on every paint, so a shorter text never shows traces of a longer one. A system
    // brush: it belongs to the system and is not deleted.
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));

    RECT textRect = item.rcItem;
    InflateRect(&textRect, -LABEL_MARGIN, -LABEL_MARGIN);
    SetBkMode(dc, TRANSPARENT);
    // Black whatever the system colours: the label is drawn on COLOR_WINDOW, not on a themed face.
    SetTextColor(dc, RGB(0, 0, 0));
    ScopedSelection fontSelection(dc, uiState.font);

    wchar_t text[LABEL_TEXT_CAPACITY];
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (item.CtlID == IDC_MOVES_LABEL) {
        FormatMovesText(text, gameState.moveCount);
        format |= DT_LEFT;
    } else {
        FormatTimeText(text, gameState.elapsedSeconds);
        format |= DT_RIGHT;
    }
    DrawTextW(dc, text, -1, &textRect, format);
}
