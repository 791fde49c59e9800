// Commands.cpp: the WM_COMMAND dispatch of the main window, by command or control id.
#include "Commands.h"
#include "Clock.h"
#include "Game.h"
#include "History.h"
#include "Board.h"
#include "Ids.h"
#include "ModalWindows.h"
#include "SaveLoad.h"
#include "UiState.h"

namespace {

void ShowAbout() {
    ShowMessageBox(L"Quadrillo Game\n\nDeveloped using Win32 API.", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void RunCommand(HWND window, uint16_t id) {
    // While a box or dialog is open the main window is disabled, so no player can give a command;
    // but any program can post one, and the open box's loop dispatches it. A box command would open
    // its box inside the one before, until the stack runs out; a game command would change the game
    // under the box: an Undo inside the congratulation would undo the win before its history step,
    // recorded once the box has closed, is taken. So nothing runs until the box has closed, except
    // Exit: closing the window works as it always does.
    if (id != IDM_EXIT && ModalWindowOpen()) return;
    switch (id) {
        case IDM_NEW: NewGame(); return;
        case IDM_RESTART: StartGame(); return;
        case IDM_PAUSE: TogglePause(); return;
        case IDM_SAVE: SaveGame(false); return;
        case IDM_SAVE_AS: SaveGame(true); return;
        case IDM_LOAD: LoadGame(false); return;
        case IDM_LOAD_FROM: LoadGame(true); return;
        case IDM_UNDO: Undo(); return;
        case IDM_REDO: Redo(); return;
        // Posted, not destroyed here: the window closes after the current message is done, by the
        // same WM_CLOSE path as the close box.
        case IDM_EXIT: PostMessageW(window, WM_CLOSE, 0, 0); return;
        case IDM_ABOUT: ShowAbout(); return;
        default: break;
    }
    if (id >= IDC_TILE_FIRST && id < IDC_TILE_FIRST + BOARD_CELLS) ClickTile(static_cast<int32_t>(id - IDC_TILE_FIRST));
}
