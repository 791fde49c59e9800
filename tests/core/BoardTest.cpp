// BoardTest.cpp: the four board rules and the gap's cell, on boards in play and on boards no game
// can reach.
#include <gtest/gtest.h>
#include "Board.h"
#include "CoreTest.h"
#include "RuleCases.h"

namespace {

using rule_cases::BoardRuleCase;

Board BoardOf(const BoardRuleCase& c) {
    Board board;
    for (int32_t i = 0; i < BOARD_CELLS; ++i) board[i] = c.cells[i];
    return board;
}

class BoardRules : public ::testing::TestWithParam<BoardRuleCase> {};

TEST_P(BoardRules, JudgeTheBoardWithoutChangingIt) {
    const BoardRuleCase& c = GetParam();
    const Board board = BoardOf(c);
    EXPECT_EQ(CountInversions(board), c.inversions);
    EXPECT_EQ(IsSolvable(board), c.solvable);
    EXPECT_EQ(IsSolved(board), c.solved);
    EXPECT_EQ(IsPermutation(board), c.permutation);
    EXPECT_EQ(FindGap(board), c.firstGap);
    EXPECT_EQ(BoardText(board), BoardText(BoardOf(c)));
}

INSTANTIATE_TEST_SUITE_P(EdgeBoards, BoardRules, ::testing::ValuesIn(rule_cases::BOARD_RULE_CASES), CaseName());

// On a board in play the gap is found wherever it stands.
TEST(BoardGap, FoundInEveryCell) {
    for (int32_t gap = 0; gap < BOARD_CELLS; ++gap) {
        EXPECT_EQ(FindGap(OrderedBoardWithGapAt(gap)), gap);
    }
}

// A value out of 0..15 makes the board no permutation wherever it stands.
TEST(BoardPermutation, OutOfRangeValueAtEveryIndex) {
    for (const int32_t bad : {-1, 16, INT32_MIN, INT32_MAX}) {
        for (int32_t i = 0; i < BOARD_CELLS; ++i) {
            Board board = SolvedBoard();
            board[i] = bad;
            EXPECT_FALSE(IsPermutation(board)) << "value " << bad << " at cell " << i;
            EXPECT_FALSE(IsSolved(board)) << "value " << bad << " at cell " << i;
        }
    }
}

// Cells 0..14 must be exactly 1..15: any one of them off makes the board unsolved.
TEST(BoardSolved, EveryCellCounts) {
    for (int32_t i = 0; i < BOARD_CELLS; ++i) {
        Board board = SolvedBoard();
        board[i] = board[i] == 0 ? 16 : 0;
        EXPECT_FALSE(IsSolved(board)) << "cell " << i;
    }
}

TEST(BoardSolved, SolvedBoardHoldsOneToFifteenThenTheGap) {
    EXPECT_EQ(BoardText(SolvedBoard()), "1 2 3 4 | 5 6 7 8 | 9 10 11 12 | 13 14 15 0");
}

// Sliding a tile never changes solvability; exchanging two tiles always does.
TEST(BoardSolvable, FollowsSlidesAndExchanges) {
    Board board = SolvedBoard();
    int32_t gap = 15;
    // A fixed walk of the gap: up, left, down, left, up, up, right, ...
    const int32_t steps[] = {-4, -1, 4, -1, -4, -4, 1, 1, -4, -1, 4, 4, 1, -1, -1, -4};
    for (const int32_t step : steps) {
        board[gap] = board[gap + step];
        board[gap + step] = 0;
        gap += step;
        EXPECT_TRUE(IsSolvable(board)) << BoardText(board);
        Board exchanged = board;
        const int32_t a = gap == 0 ? 1 : 0;
        const int32_t b = gap == 2 ? 1 : 2;
        const int32_t t = exchanged[a];
        exchanged[a] = exchanged[b];
        exchanged[b] = t;
        EXPECT_FALSE(IsSolvable(exchanged)) << BoardText(exchanged);
    }
}

}  // namespace
