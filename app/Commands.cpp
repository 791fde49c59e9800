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

// The commands that open a box or a dialog of their own.
bool OpensModalWindow(uint16_t id) {
    switch (id) {
        case IDM_SAVE:
        case IDM_SAVE_AS:
        case IDM_LOAD:
        case IDM_LOAD_FROM:
        case IDM_ABOUT: return true;
        default: return false;
    }
}

}  // namespace

void RunCommand(HWND window, uint16_t id) {
    // While a box or dialog is open the main window is disabled, so no player can give these; but
    // any program can post them, and the open box's loop dispatches them. Each would open its box
    // inside the one before, until the stack runs out: they do nothing until it has closed.
    if (OpensModalWindow(id) && ModalWindowOpen()) return;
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
