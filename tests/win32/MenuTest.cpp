// MenuTest.cpp: the menu bar as the player sees it, and how the Pause item and the Undo and Redo
// items follow the game.
#include <gtest/gtest.h>

#include <windows.h>

#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using w32test::Command;
using w32test::Grayed;
using w32test::MainWindow;
using w32test::MenuText;
using w32test::PauseItemReads;

class MenuTest : public w32test::MainWindowTest {};

struct ItemCase {
    int32_t id;  // 0: separator
    const wchar_t* text;
};

const ItemCase FILE_ITEMS[] = {
    {1001, L"New"},
    {1002, L"Restart"},
    {1003, L"Pause"},
    {0, nullptr},
    {1004, L"Save\tCtrl+S"},
    {1005, L"Load\tCtrl+O"},
    {1014, L"Save As...\tCtrl+Shift+S"},
    {1015, L"Load From...\tCtrl+Shift+O"},
    {0, nullptr},
    {1006, L"Exit"},
};
const ItemCase EDIT_ITEMS[] = {{1007, L"Undo\tCtrl+Z"}, {1008, L"Redo\tCtrl+Y"}};
const ItemCase HELP_ITEMS[] = {{2001, L"About"}};

struct PopupCase {
    const wchar_t* title;
    const ItemCase* items;
    int32_t count;
};

const PopupCase POPUPS[] = {
    {L"File", FILE_ITEMS, 10},
    {L"Edit", EDIT_ITEMS, 2},
    {L"Help", HELP_ITEMS, 1},
};

TEST_F(MenuTest, BarHoldsFileEditAndHelpWithEveryItemInOrder) {
    HMENU bar = GetMenu(MainWindow());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, uiState.menuBar);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    for (int32_t p = 0; p < 3; ++p) {
        const PopupCase& popupCase = POPUPS[p];
        SCOPED_TRACE(testing::Message() << "popup " << p);
        wchar_t title[128];
        MenuText(bar, p, MF_BYPOSITION, title);
        EXPECT_STREQ(title, popupCase.title);
        // A popup entry reports MF_POPUP and, in the high byte, its item count.
        const UINT barState = GetMenuState(bar, p, MF_BYPOSITION);
        EXPECT_EQ(barState & 0xFF, static_cast<UINT>(MF_POPUP));
        EXPECT_EQ(static_cast<int32_t>(barState >> 8), popupCase.count);
        HMENU popup = GetSubMenu(bar, p);
        ASSERT_NE(popup, nullptr);
        if (p == 0) {
            EXPECT_EQ(popup, uiState.fileMenu);
        }
        ASSERT_EQ(GetMenuItemCount(popup), popupCase.count);
        for (int32_t i = 0; i < popupCase.count; ++i) {
            const ItemCase& item = popupCase.items[i];
            SCOPED_TRACE(testing::Message() << "item " << i);
            wchar_t text[128];
            const int32_t length = MenuText(popup, i, MF_BYPOSITION, text);
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
            ASSERT_TRUE(GetMenuItemInfoW(popup, i, TRUE, &info));
            EXPECT_EQ(info.hSubMenu, nullptr);
            if (item.id == 0) {
                EXPECT_EQ(info.fType, static_cast<UINT>(MFT_SEPARATOR));
                // The system reports a separator as grayed too; it can never be chosen.
                EXPECT_EQ(GetMenuState(popup, i, MF_BYPOSITION) & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED),
                          static_cast<UINT>(MF_SEPARATOR));
                EXPECT_EQ(info.wID, 0u);
                EXPECT_EQ(length, 0);
                continue;
            }
            EXPECT_EQ(info.fType, static_cast<UINT>(MFT_STRING));
            EXPECT_EQ(GetMenuItemID(popup, i), static_cast<UINT>(item.id));
            EXPECT_STREQ(text, item.text);
            // Undo and Redo have been grayed by the first game; all others are plain and enabled.
            const UINT expectedState = (item.id == IDM_UNDO || item.id == IDM_REDO) ? MF_GRAYED : 0;
            EXPECT_EQ(GetMenuState(popup, i, MF_BYPOSITION), expectedState);
        }
    }
}

TEST_F(MenuTest, PauseItemReadsResumeWhilePausedAndPauseAgainOnResume) {
    ASSERT_TRUE(PauseItemReads(L"Pause"));
    Command(IDM_PAUSE);
    EXPECT_EQ(gameState.paused, 1);
    EXPECT_TRUE(PauseItemReads(L"Resume"));
    Command(IDM_PAUSE);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_TRUE(PauseItemReads(L"Pause"));
    // New and Restart while paused start unpaused and relabel the item.
    for (int32_t start : {IDM_NEW, IDM_RESTART}) {
        SCOPED_TRACE(start);
        Command(IDM_PAUSE);
        ASSERT_TRUE(PauseItemReads(L"Resume"));
        Command(start);
        EXPECT_EQ(gameState.paused, 0);
        EXPECT_TRUE(PauseItemReads(L"Pause"));
    }
}

// Gap in the bottom-right corner; row 3 reads 13, 14, 15 to its left.
const int32_t BOARD[16] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

TEST_F(MenuTest, UndoAndRedoAreGrayedExactlyAtTheEndsOfTheHistory) {
    w32test::PlaceBoard(BOARD);
    struct Step {
        int32_t command;
        bool undoGrayed;
        bool redoGrayed;
        int32_t index;
        int32_t count;
    };
    // Cells 14, 13, 12 each hold a tile in the gap's row, so every click is one move.
    const Step steps[] = {
        {IDM_UNDO, true, true, 0, 1},     // nothing to undo yet: nothing changes
        {4014, false, true, 1, 2},         // a move
        {4013, false, true, 2, 3},
        {IDM_REDO, false, true, 2, 3},     // at the newest state: nothing changes
        {IDM_UNDO, false, false, 1, 3},
        {IDM_UNDO, true, false, 0, 3},
        {IDM_UNDO, true, false, 0, 3},     // at the oldest state: nothing changes
        {IDM_REDO, false, false, 1, 3},
        {4012, false, true, 2, 3},         // a move after an undo drops the redo state
        {IDM_PAUSE, false, true, 2, 3},    // pausing leaves the history alone
        {IDM_PAUSE, false, true, 2, 3},
        {IDM_RESTART, true, true, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "after command " << step.command);
        Command(step.command);
        EXPECT_EQ(Grayed(IDM_UNDO), step.undoGrayed);
        EXPECT_EQ(Grayed(IDM_REDO), step.redoGrayed);
        EXPECT_EQ(history.historyIndex, step.index);
        EXPECT_EQ(history.historyCount, step.count);
        EXPECT_TRUE(w32test::TilesMirrorBoard());
    }
}

TEST_F(MenuTest, UndoWhilePausedResumesTheRestoredGameAndRelabelsTheItem) {
    w32test::PlaceBoard(BOARD);
    Command(4014);
    Command(IDM_PAUSE);
    ASSERT_TRUE(PauseItemReads(L"Resume"));
    Command(IDM_UNDO);
    EXPECT_EQ(gameState.paused, 0);
    EXPECT_NE(gameState.clockTimer, 0u);
    EXPECT_TRUE(PauseItemReads(L"Pause"));
    EXPECT_TRUE(w32test::TilesMirrorBoard());
}

TEST_F(MenuTest, WithoutMenuHandlesTheGameGoesOnAndOnlyTheMenuStepsAreSkipped) {
    w32test::PlaceBoard(BOARD);
    HMENU bar = uiState.menuBar;
    HMENU file = uiState.fileMenu;
    uiState.menuBar = nullptr;
    uiState.fileMenu = nullptr;
    Command(4014);
    Command(IDM_PAUSE);
    const bool pausedTilesDisabled = !IsWindowEnabled(uiState.tileButtons[0]);
    Command(IDM_PAUSE);
    Command(IDM_UNDO);
    uiState.menuBar = bar;
    uiState.fileMenu = file;
    EXPECT_TRUE(pausedTilesDisabled);
    EXPECT_EQ(gameState.moveCount, 0u);
    EXPECT_EQ(history.historyIndex, 0);
    EXPECT_TRUE(w32test::TilesMirrorBoard());
    // The items kept the states of before: Undo and Redo grayed by the deal, the item "Pause".
    EXPECT_TRUE(Grayed(IDM_UNDO));
    EXPECT_TRUE(Grayed(IDM_REDO));
    EXPECT_TRUE(PauseItemReads(L"Pause"));
}

}  // namespace
