// Menus.cpp: the menu bar and its items; the program has no menu resource.
#include "Menus.h"
#include <cstddef>
#include <cstdint>
#include "Ids.h"
#include "UiState.h"

namespace {

// An item with id 0 is a separator.
struct MenuItem {
    uint16_t id;
    const wchar_t* text;
};

constexpr MenuItem FILE_ITEMS[] = {
    {IDM_NEW, L"New"},
    {IDM_RESTART, L"Restart"},
    {IDM_PAUSE, L"Pause"},
    {0, nullptr},
    {IDM_SAVE, L"Save\tCtrl+S"},
    {IDM_LOAD, L"Load\tCtrl+O"},
    {IDM_SAVE_AS, L"Save As...\tCtrl+Shift+S"},
    {IDM_LOAD_FROM, L"Load From...\tCtrl+Shift+O"},
    {0, nullptr},
    {IDM_EXIT, L"Exit"},
};
constexpr MenuItem EDIT_ITEMS[] = {
    {IDM_UNDO, L"Undo\tCtrl+Z"},
    {IDM_REDO, L"Redo\tCtrl+Y"},
};
constexpr MenuItem HELP_ITEMS[] = {
    {IDM_ABOUT, L"About"},
};

template <size_t N>
void AppendItems(HMENU popup, const MenuItem (&items)[N]) {
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            // MF_STRING alone: every item starts enabled; the first game grays Undo and Redo.
            AppendMenuW(popup, MF_STRING, item.id, item.text);
        }
    }
}

void AppendPopup(HMENU bar, HMENU popup, const wchar_t* title) {
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
}

}  // namespace

void CreateMainMenu(HWND window) {
    uiState.menuBar = CreateMenu();
    uiState.fileMenu = CreatePopupMenu();
    AppendItems(uiState.fileMenu, FILE_ITEMS);
    AppendPopup(uiState.menuBar, uiState.fileMenu, L"File");

    // Undo and Redo are later found through the bar by command, so this handle is not kept.
    HMENU editMenu = CreatePopupMenu();
    AppendItems(editMenu, EDIT_ITEMS);
    AppendPopup(uiState.menuBar, editMenu, L"Edit");

    HMENU helpMenu = CreatePopupMenu();
    AppendItems(helpMenu, HELP_ITEMS);
    AppendPopup(uiState.menuBar, helpMenu, L"Help");

    SetMenu(window, uiState.menuBar);
}
