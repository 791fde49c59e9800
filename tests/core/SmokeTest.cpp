// SmokeTest.cpp: temporary
#include <gtest/gtest.h>
#include "Board.h"
// Checks that IsSolved accepts the board that SolvedBoard returns.
TEST(Smoke, Solved) { EXPECT_TRUE(IsSolved(SolvedBoard())); }
