// LabelText.cpp: the texts of the Moves and Time labels.
#include "LabelText.h"

#include <windows.h>

int32_t FormatMovesText(wchar_t (&out)[LABEL_TEXT_CAPACITY], uint32_t moveCount) {
    return wsprintfW(out, L"Moves: %u", moveCount);
}

int32_t FormatTimeText(wchar_t (&out)[LABEL_TEXT_CAPACITY], int32_t elapsedSeconds) {
    // C++ division truncates toward zero, so these stay in range for INT32_MIN as well.
    const int32_t hours = elapsedSeconds / 3600;
    const int32_t minutes = (elapsedSeconds % 3600) / 60;
    const int32_t seconds = elapsedSeconds % 60;
    return wsprintfW(out, L"Time: %02d:%02d:%02d", hours, minutes, seconds);
}
