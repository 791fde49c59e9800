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
