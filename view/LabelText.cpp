// LabelText.cpp: the texts of the Moves and Time labels.
#include "LabelText.h"

#include <windows.h>

#include "TextFormat.h"

int32_t FormatMovesText(wchar_t (&out)[LABEL_TEXT_CAPACITY], uint32_t moveCount) {
    // %u keeps a count above 2147483647 from showing as negative.
    return wsprintfW(out, L"Moves: %u", moveCount);
}

int32_t FormatTimeText(wchar_t (&out)[LABEL_TEXT_CAPACITY], int32_t elapsedSeconds) {
    const ClockFields clock = SplitElapsedSeconds(elapsedSeconds);
    // %02d pads but never cuts: 3725 s gives "Time: 01:02:05", 360000 s gives "Time: 100:00:00".
    return wsprintfW(out, L"Time: %02d:%02d:%02d", clock.hours, clock.minutes, clock.seconds);
}
