// LayoutChecks.h: the main window's labels and tiles against a row of the layout table
// (tests/cases/RuleCases.h), in this process or in another (the calls used work across processes).
#pragma once
#include <windows.h>
#include <cstdint>
#include <gtest/gtest.h>
#include "RuleCases.h"

namespace w32test {

// Success when `child` stands at x, y in its parent's client coordinates and is width x height.
::testing::AssertionResult PlacedAt(HWND child, int32_t x, int32_t y, int32_t width, int32_t height);
::testing::AssertionResult PlacedAt(HWND child, const rule_cases::Rect& r);
// The Moves and Time labels and the 16 tiles of `window` where the row puts them, each checked.
void ExpectLaidOut(HWND window, const rule_cases::LayoutCase& row);
// The row of the table for that client size; nullptr when the table has none.
const rule_cases::LayoutCase* LayoutRowFor(int32_t clientWidth, int32_t clientHeight);

}  // namespace w32test
