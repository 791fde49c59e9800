// TextFormat.cpp: decimal formatting into UTF-16 buffers.
#include "TextFormat.h"

namespace {

int32_t Put(char16_t* out, int32_t capacity, int32_t length, char16_t c) {
    if (length + 1 < capacity) {
        out[length++] = c;
        out[length] = 0;
    }
    return length;
}

// Digits of an unsigned magnitude, padded with zeros to minDigits.
int32_t PutDigits(char16_t* out, int32_t capacity, int32_t length, uint32_t magnitude,
                  int32_t minDigits) {
    char digits[10];
    int32_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    while (n < minDigits) digits[n++] = '0';
    while (n > 0) length = Put(out, capacity, length, static_cast<char16_t>(digits[--n]));
    return length;
}

}  // namespace

ClockFields SplitElapsedSeconds(int32_t elapsedSeconds) {
    return ClockFields{elapsedSeconds / 3600, (elapsedSeconds % 3600) / 60, elapsedSeconds % 60};
}

int32_t AppendAscii(char16_t* out, int32_t capacity, int32_t length, const char* text) {
    for (; *text != 0; ++text) length = Put(out, capacity, length, static_cast<char16_t>(*text));
    return length;
}

int32_t AppendUnsigned(char16_t* out, int32_t capacity, int32_t length, uint32_t value) {
    return PutDigits(out, capacity, length, value, 1);
}

int32_t AppendTwoDigits(char16_t* out, int32_t capacity, int32_t length, int32_t value) {
    if (value >= 0) return PutDigits(out, capacity, length, static_cast<uint32_t>(value), 2);
    // The sign takes one of the two places, so a negative value never gets a padding zero.
    length = Put(out, capacity, length, u'-');
    const uint32_t magnitude = 0u - static_cast<uint32_t>(value);
    return PutDigits(out, capacity, length, magnitude, 1);
}
