// TextFormat.h: the little printf the core needs for its one message, on UTF-16 buffers.
#pragma once
#include <cstdint>

// Appends to a null-terminated buffer of `capacity` code units, never past its end; returns the
// new length.
int32_t AppendAscii(char16_t* out, int32_t capacity, int32_t length, const char* text);
// "%u"
int32_t AppendUnsigned(char16_t* out, int32_t capacity, int32_t length, uint32_t value);
// "%02d": at least two characters, zero-padded, a minus sign counting toward the width.
int32_t AppendTwoDigits(char16_t* out, int32_t capacity, int32_t length, int32_t value);

// The clock's value as it is shown, in the win message and on the Time label alike.
struct ClockFields {
    int32_t hours;  // not reduced: 360000 seconds are 100 hours
    int32_t minutes;
    int32_t seconds;
};
// Signed division truncating toward zero, so a negative clock gives each field negative.
ClockFields SplitElapsedSeconds(int32_t elapsedSeconds);
