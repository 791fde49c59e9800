// MainWindow.cpp: the main window's class, its creation and its procedure, which routes every message.
#include "MainWindow.h"
#include <cstdint>
#include "Accelerators.h"
#include "Clock.h"
#include "Commands.h"
#include "Controls.h"
#include "Game.h"
#include "Ids.h"
#include "Layout.h"
#include "Menus.h"
#include "ProgramTitle.h"
#include "StatusLabels.h"
#include "TileDrawing.h"
#include "UiState.h"

namespace {

constexpr int32_t MIN_TRACK_WIDTH = 260;
constexpr int32_t MIN_TRACK_HEIGHT = 300;

void OnCreate(HWND window) {
    // Once only. Any program can send WM_CREATE to the window again; a second run would build a
    // second set of menus, accelerators, font and controls over the first, leak those, and deal
    // another game.
    if (uiState.mainWindow != nullptr) return;
    // First: the game started at the end deals onto the controls and sets its timer on this window.
    uiState.mainWindow = window;
    CreateMainMenu(window);
    uiState.accelerators = CreateMainAccelerators();
    uiState.font = CreateUiFont(window);
    CreateControls(window);
    NewGame();
}

void OnDestroy() {
    // The timer first, while the window it belongs to still exists.
    StopClockTimer();
    if (uiState.accelerators != nullptr) {
        DestroyAcceleratorTable(uiState.accelerators);
        uiState.accelerators = nullptr;
    }
    if (uiState.font != nullptr) {
        DeleteObject(uiState.font);
        uiState.font = nullptr;
    }
    PostQuitMessage(0);
}

}  // namespace

ATOM RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass = {};
    // Every size change repaints the whole client area: the tiles stretch with the window.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_QUADRILLO));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = MAIN_CLASS_NAME;
    return RegisterClassW(&windowClass);
}

HWND CreateMainWindow(HINSTANCE instance) {
    // 280 x 360 is the outer size, frame, caption and menu bar included.
    return CreateWindowExW(0, MAIN_CLASS_NAME, PROGRAM_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 280, 360, nullptr, nullptr, instance, nullptr);
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Nothing made here is checked: a missing handle only skips the steps that use it.
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            // The layout reads the client rectangle itself; the size in lParam is not used.
            LayoutControls();
            return 0;
        case WM_GETMINMAXINFO: {
            // May arrive before WM_CREATE; it needs no state.
            MINMAXINFO* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMinTrackSize.x = MIN_TRACK_WIDTH;
            limits->ptMinTrackSize.y = MIN_TRACK_HEIGHT;
            return 0;
        }
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_BUTTON) {
                DrawTile(*item);
                return TRUE;
            }
            if (item->CtlType == ODT_STATIC) {
                DrawStatusLabel(*item);
                return TRUE;
            }
            break;
        }
        case WM_COMMAND:
            // The low word alone: a menu choice, an accelerator and a button click act alike.
            RunCommand(window, LOWORD(wParam));
            return 0;
        case WM_TIMER:
            if (OnClockTick(static_cast<uintptr_t>(wParam))) return 0;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
