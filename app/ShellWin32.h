// ShellWin32.h: the pieces of the shell's Win32 definitions of the core's outward calls that can be
// checked on their own.
#pragma once
#include <cstdint>

// Latest calendar second the 64-bit calendar clock still reports (31 Dec 3000, 23:59:59 UTC).
constexpr int64_t LAST_CALENDAR_SECOND = 32535244799;

// Whole seconds since 1970 for a FILETIME value (100 ns units since 1601), truncated toward zero;
// -1 after LAST_CALENDAR_SECOND.
int64_t UnixTimeFromFileTime(uint64_t fileTime);
