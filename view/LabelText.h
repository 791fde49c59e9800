// LabelText.h: the texts of the Moves and Time labels.
#pragma once
#include <cstdint>

// The longest text any 32-bit value gives is 20 units ("Time: -596523:-14:-8"), so 64 is ample
// for wsprintfW, which is told no buffer size (it stops only at its own limit of 1,024 bytes).
constexpr int32_t LABEL_TEXT_CAPACITY = 64;

// "Moves: %u"; returns the length written.
int32_t FormatMovesText(wchar_t (&out)[LABEL_TEXT_CAPACITY], uint32_t moveCount);
// "Time: %02d:%02d:%02d" of hours, minutes and seconds split with truncating division, so a
// negative clock shows every field negative ("Time: 00:-1:-1"); hours are not wrapped.
int32_t FormatTimeText(wchar_t (&out)[LABEL_TEXT_CAPACITY], int32_t elapsedSeconds);
