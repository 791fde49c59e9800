// GameTest.cpp: starting a game, sliding a run of tiles, the guards of a click, and the win.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "Clock.h"
#include "CoreTest.h"
#include "Game.h"
#include "Random.h"
#include "RuleCases.h"

namespace {

// UTF-16 text as ASCII, anything else spelled \uXXXX, so a comparison shows every code unit.
std::string Utf16Text(const char16_t* text) {
    std::string out;
    for (; *text != 0; ++text) {
        const char16_t c = *text;
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            out += "\\n";
        } else {
            char buffer[8];
            snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

// The win text's lines before the count, as Utf16Text writes them.
constexpr const char* WIN_TEXT_FIRST_LINES = "Congratulations! You solved the puzzle!\\n\\n";

// ---------------------------------------------------------------------------------------------
// Slides

using rule_cases::SlideCase;

// The exchanges of a slide as the shell sees them: each SwapCells refreshes both of its cells.
std::string RefreshesOf(const SlideCase& c) {
    std::string text;
    for (int32_t k = 0; k + 1 < 4 && c.path[k + 1] >= 0; ++k) {
        if (k != 0) text += ' ';
        text += "RefreshTile(" + std::to_string(c.path[k]) + ") RefreshTile(" + std::to_string(c.path[k + 1]) + ")";
    }
    return text;
}

class Slide : public CoreTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slide, SwapsTowardTheGapInOrderAsOneMove) {
    const SlideCase& c = GetParam();
    PlaceGame(OrderedBoardWithGapAt(c.gap), 7, 12);
    ClickTile(c.cell);
    EXPECT_EQ(ShellLogText(), RefreshesOf(c) + " RepaintMovesLabel SetUndoRedoItems(0,1,1)");
    EXPECT_EQ(BoardText(gameState.board), BoardText(BoardOf(c.after)));
    EXPECT_EQ(gameState.gapIndex, c.cell);
    EXPECT_EQ(gameState.moveCount, 8u);
    EXPECT_EQ(gameState.elapsedSeconds, 12);
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_EQ(fakeShell.winMessages, 0);
    // The history gained the state after the move.
    EXPECT_EQ(history.historyCount, 2);
    EXPECT_EQ(history.historyIndex, 1);
    EXPECT_EQ(SnapshotText(history.historySlots[1]), LiveSnapshotText());
}

INSTANTIATE_TEST_SUITE_P(Directions, Slide, ::testing::ValuesIn(rule_cases::SLIDE_CASES), CaseName());

// SwapCells on its own: the gap index follows whichever cell now holds the gap.
TEST_F(CoreTest, SwapCellsKeepsTheGapIndexAndRefreshesBothCells) {
    PlaceGame(OrderedBoardWithGapAt(6));
    SwapCells(6, 7);
    EXPECT_EQ(gameState.gapIndex, 7);
    SwapCells(3, 7);
    EXPECT_EQ(gameState.gapIndex, 3);
    // Two tiles: the gap index stays where it was.
    SwapCells(0, 1);
    EXPECT_EQ(gameState.gapIndex, 3);
    EXPECT_EQ(BoardText(gameState.board), "2 1 3 0 | 5 6 7 4 | 8 9 10 11 | 12 13 14 15");
    EXPECT_EQ(ShellLogText(),
              "RefreshTile(6) RefreshTile(7) RefreshTile(3) RefreshTile(7) RefreshTile(0) "
              "RefreshTile(1)");
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(history.historyCount, 1);
}

// ---------------------------------------------------------------------------------------------
// Guards: a refused click changes nothing and calls nothing.

struct GuardCase {
    const char* name;
    int32_t gap;
    int32_t gapIndex;  // what gameState.gapIndex says; -1 for the board's own gap
    int32_t paused;
    int32_t solved;
    int32_t click;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

// The game's own guards; the clicks that the board itself refuses are rule_cases' REFUSED_CLICK_CASES.
const GuardCase GUARD_CASES[] = {
    {"Paused", 3, -1, 1, 0, 0},
    {"Solved", 3, -1, 0, 1, 2},
    {"PausedAndSolved", 3, -1, 1, 1, 2},
    // gapIndex pointing at a tile (never the case in play): a click there is the gap's own cell.
    {"GapIndexOnTheClickedTile", 3, 5, 0, 0, 5},
};

// The board's refusals in a game in play, neither paused nor solved.
std::vector<GuardCase> BoardRefusals() {
    std::vector<GuardCase> cases;
    for (const rule_cases::RefusedClickCase& c : rule_cases::REFUSED_CLICK_CASES)
        cases.push_back({c.name, c.gap, -1, 0, 0, c.cell});
    return cases;
}

class RefusedClick : public CoreTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(RefusedClick, ChangesNothingAndCallsNothing) {
    const GuardCase& c = GetParam();
    gameState.seed = 99u;
    gameState.clockTimer = CLOCK_TIMER_ID;
    gameState.startTime = 999990;
    PlaceGame(OrderedBoardWithGapAt(c.gap), 41, 10);
    gameState.paused = c.paused;
    gameState.solved = c.solved;
    if (c.gapIndex >= 0) gameState.gapIndex = c.gapIndex;
    const std::string gameBefore = GameStateText(gameState);
    const std::string historyBefore = HistoryText();
    fakeShell.recordClockReads = true;

    ClickTile(c.click);

    EXPECT_EQ(ShellLogText(), "");
    EXPECT_EQ(GameStateText(gameState), gameBefore);
    EXPECT_EQ(HistoryText(), historyBefore);
}

INSTANTIATE_TEST_SUITE_P(Guards, RefusedClick, ::testing::ValuesIn(GUARD_CASES), CaseName());
INSTANTIATE_TEST_SUITE_P(Board, RefusedClick, ::testing::ValuesIn(BoardRefusals()), CaseName());

// ---------------------------------------------------------------------------------------------
// The win

struct WinCase {
    const char* name;
    Board board;
    int32_t click;
    uint32_t movesBefore;
    int32_t elapsedSeconds;
    const char* refreshes;
    const char* lastLines;  // of the win text: the count after the move and the clock as it stood
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

const WinCase WIN_CASES[] = {
    {"OneTileFromTheLeft",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}},
     15,
     41,
     3725,
     "RefreshTile(14) RefreshTile(15)",
     "Total Moves: 42\\nTotal Time: 01:02:05"},
    {"ThreeTilesFromTheLeft",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15}},
     15,
     0,
     0,
     "RefreshTile(12) RefreshTile(13) RefreshTile(13) RefreshTile(14) RefreshTile(14) "
     "RefreshTile(15)",
     "Total Moves: 1\\nTotal Time: 00:00:00"},
    {"OneTileFromBelow",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}},
     15,
     9,
     360000,
     "RefreshTile(11) RefreshTile(15)",
     "Total Moves: 10\\nTotal Time: 100:00:00"},
    {"ThreeTilesFromBelow",
     {{1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12}},
     15,
     100,
     3599,
     "RefreshTile(3) RefreshTile(7) RefreshTile(7) RefreshTile(11) RefreshTile(11) "
     "RefreshTile(15)",
     "Total Moves: 101\\nTotal Time: 00:59:59"},
    // Each field of a negative clock is negative, the sign taking one of the two places.
    {"NegativeClock",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}},
     15,
     4294967294u,
     -61,
     "RefreshTile(14) RefreshTile(15)",
     "Total Moves: 4294967295\\nTotal Time: 00:-1:-1"},
    // The move count wraps on the winning move too.
    {"MoveCountWraps",
     {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}},
     15,
     4294967295u,
     59,
     "RefreshTile(14) RefreshTile(15)",
     "Total Moves: 0\\nTotal Time: 00:00:59"},
};

class Win : public CoreTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, SolvedBeforeTheBoxHistoryAfterIt) {
    const WinCase& c = GetParam();
    gameState.clockTimer = CLOCK_TIMER_ID;
    gameState.startTime = 123;
    PlaceGame(c.board, c.movesBefore, c.elapsedSeconds);

    ClickTile(c.click);

    EXPECT_EQ(ShellLogText(), std::string(c.refreshes) +
                                  " RepaintMovesLabel ShowWinMessage SetUndoRedoItems(0,1,1)");
    EXPECT_EQ(fakeShell.winMessages, 1);
    EXPECT_EQ(Utf16Text(fakeShell.winText), std::string(WIN_TEXT_FIRST_LINES) + c.lastLines);
    // While the box was up: solved and counted, but not yet in the history.
    EXPECT_EQ(fakeShell.gameAtWinMessage.solved, 1);
    EXPECT_EQ(fakeShell.gameAtWinMessage.moveCount, c.movesBefore + 1u);
    EXPECT_TRUE(IsSolved(fakeShell.gameAtWinMessage.board));
    EXPECT_EQ(fakeShell.historyIndexAtWinMessage, 0);
    EXPECT_EQ(fakeShell.historyCountAtWinMessage, 1);
    // Afterwards the history holds the won state; the clock and its timer are left alone.
    EXPECT_EQ(history.historyCount, 2);
    EXPECT_EQ(history.historyIndex, 1);
    EXPECT_EQ(history.historySlots[1].solved, 1);
    EXPECT_EQ(SnapshotText(history.historySlots[1]), LiveSnapshotText());
    EXPECT_EQ(gameState.solved, 1);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.gapIndex, 15);
    EXPECT_EQ(gameState.elapsedSeconds, c.elapsedSeconds);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.startTime, 123);
}

INSTANTIATE_TEST_SUITE_P(Moves, Win, ::testing::ValuesIn(WIN_CASES), CaseName());

TEST_F(CoreTest, MoveCountWrapsToZeroOnAnOrdinaryMove) {
    PlaceGame(OrderedBoardWithGapAt(5), 4294967295u);
    ClickTile(6);
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(history.historySlots[1].moveCount, 0u);
}

struct WinTextCase {
    uint32_t moveCount;
    int32_t elapsedSeconds;
    const char* lastLines;
};

void PrintTo(const WinTextCase& c, std::ostream* os) {
    *os << "moves " << c.moveCount << ", elapsed " << c.elapsedSeconds;
}

// The texts of the wins above are WinTextsOfTheWins, below.
const WinTextCase WIN_TEXT_CASES[] = {
    {1u, 360000, "Total Moves: 1\\nTotal Time: 100:00:00"},
    {0u, 0, "Total Moves: 0\\nTotal Time: 00:00:00"},
    {7u, -61, "Total Moves: 7\\nTotal Time: 00:-1:-1"},
    {7u, -1, "Total Moves: 7\\nTotal Time: 00:00:-1"},
    {7u, -3600, "Total Moves: 7\\nTotal Time: -1:00:00"},
    {7u, -36000, "Total Moves: 7\\nTotal Time: -10:00:00"},
    {10u, 59, "Total Moves: 10\\nTotal Time: 00:00:59"},
    {4294967295u, INT32_MAX, "Total Moves: 4294967295\\nTotal Time: 596523:14:07"},
    {4294967295u, INT32_MIN, "Total Moves: 4294967295\\nTotal Time: -596523:-14:-8"},
    // The widest text there is.
    {4294967295u, -2147482799, "Total Moves: 4294967295\\nTotal Time: -596522:-59:-59"},
};

class WinText : public ::testing::TestWithParam<WinTextCase> {};

TEST_P(WinText, FormatsMovesAndSignedClockFields) {
    const WinTextCase& c = GetParam();
    char16_t text[WIN_TEXT_CAPACITY];
    for (char16_t& unit : text) unit = u'#';
    FormatWinText(text, c.moveCount, c.elapsedSeconds);
    EXPECT_EQ(Utf16Text(text), std::string(WIN_TEXT_FIRST_LINES) + c.lastLines);
}

INSTANTIATE_TEST_SUITE_P(Values, WinText, ::testing::ValuesIn(WIN_TEXT_CASES));

// Each win's text, formatted on its own into a buffer full of '#'.
std::vector<WinTextCase> WinTextsOfTheWins() {
    std::vector<WinTextCase> cases;
    for (const WinCase& c : WIN_CASES) cases.push_back({c.movesBefore + 1u, c.elapsedSeconds, c.lastLines});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Wins, WinText, ::testing::ValuesIn(WinTextsOfTheWins()));

// ---------------------------------------------------------------------------------------------
// Start of a game

TEST_F(CoreTest, StartGameResetsEverythingThenDealsRefreshesAndStartsTheClock) {
    // A game in a state StartGame must clear: paused, won, counted, with undo states.
    PlaceGame(OrderedBoardWithGapAt(3), 50, 300);
    PushHistory();
    PushHistory();
    gameState.paused = 1;
    gameState.solved = 1;
    gameState.startTime = 5;
    gameState.seed = 1u;
    fakeShell.now = 1700000000;
    fakeShell.recordClockReads = true;
    ClearShellLog();

    StartGame();

    EXPECT_EQ(ShellLogText(),
              "RefreshAllTiles CurrentUnixTime SetClockTimer SetPauseItemText(0,1) "
              "SetUndoRedoItems(1,1,1)");
    EXPECT_EQ(BoardText(gameState.board), SEED_1_DEAL);
    EXPECT_EQ(BoardText(gameState.initialBoard), BoardText(gameState.board));
    EXPECT_EQ(gameState.gapIndex, 12);
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_EQ(gameState.solved, 0);
    EXPECT_EQ(gameState.elapsedSeconds, 0);
    EXPECT_EQ(gameState.startTime, 1700000000);
    EXPECT_EQ(gameState.clockTimer, CLOCK_TIMER_ID);
    EXPECT_EQ(gameState.seed, 1u);
    EXPECT_EQ(HistoryText(),
              "count 1 index 0; [0] 2 13 5 10 3 9 1 4 11 14 15 7 0 8 12 6 12 0 0 0 0");
}

}  // namespace
