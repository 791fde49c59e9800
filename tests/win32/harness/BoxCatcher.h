// BoxCatcher.h: message boxes and other modal dialogs of this thread, recorded and closed.
//
// While installed, a thread-local WH_CBT hook sees every dialog (class "#32770") activated on this
// thread: message boxes, and the common file dialogs too. For each it records a CaughtBox at once
// (in the hook) and, `closeDelayMs` later (from a SetTimer on the dialog, never inside the hook),
// either calls the DialogHandler, if one is set, or posts WM_COMMAND with `answer` (IDOK unless
// changed) to the dialog, which ends a message box with that button.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

enum class BoxIcon : int32_t { None, Information, Error, Warning, Question, Other };

constexpr int32_t CAUGHT_TEXT_CAPACITY = 512;
constexpr int32_t CAUGHT_BOX_CAPACITY = 16;

struct CaughtBox {
    HWND dialog;                             // the dialog's handle (gone once it has closed)
    HWND owner;                              // GetWindow(dialog, GW_OWNER)
    wchar_t caption[CAUGHT_TEXT_CAPACITY];   // GetWindowTextW(dialog)
    wchar_t text[CAUGHT_TEXT_CAPACITY];      // GetDlgItemTextW(dialog, 0xFFFF): a box's message
    BoxIcon icon;                            // the SS_ICON static's STM_GETICON vs the system icons
    int32_t buttonCount;                     // child buttons with WS_VISIBLE (unused ones are hidden)
    int32_t buttonIds[8];                    // their control ids, in child order
};

struct CaughtBoxes {
    int32_t count;                 // boxes seen since the last ResetBoxes (may exceed the capacity)
    CaughtBox boxes[CAUGHT_BOX_CAPACITY];  // the first CAUGHT_BOX_CAPACITY of them
};

// Called `closeDelayMs` after a dialog was activated, on the test thread inside the dialog's
// modal loop; it must end the dialog itself (e.g. fill a file name and press OK). `context` is the
// pointer given to SetDialogHandler.
using DialogHandler = void (*)(HWND dialog, const CaughtBox& box, void* context);

// Installs the hook (idempotent) and clears the record, the answer (IDOK), the delay (5 ms) and the
// handler. MainWindowTest does this before making the window.
void InstallBoxCatcher();
void UninstallBoxCatcher();
void ResetBoxes();
const CaughtBoxes& Boxes();
// The command id posted to close each following box (IDOK, IDCANCEL, IDYES, IDNO, ...).
void SetBoxAnswer(int32_t commandId);
// How long each following dialog stays open; long delays let WM_TIMER ticks reach the program
// while the box's modal loop runs.
void SetBoxCloseDelay(DWORD milliseconds);
// nullptr restores the default answer posting.
void SetDialogHandler(DialogHandler handler, void* context);

}  // namespace w32test
