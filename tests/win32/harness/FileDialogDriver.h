// FileDialogDriver.h: plays a short script on the common file dialogs (and the boxes they raise) the
// way a player would: read what the dialog shows, type a file name, press OK, Cancel, Yes or No.
//
// Built on the box catcher of BoxCatcher.h: DriveFileDialogs installs its DialogHandler, so
// every dialog ("#32770") activated on the test thread comes here 5 ms after it opened. The catcher
// hands each dialog over once; when a box over a file dialog closes and the script goes on in that
// same file dialog, the driver picks it up again from a timer of its own.
#pragma once
#include <windows.h>
#include <cstdint>

namespace w32test {

enum class FileDialogAction : int32_t {
    Cancel,  // file dialog: press Cancel
    Choose,  // file dialog: put `name` into the file name box and press OK
    Answer,  // a message box (over a file dialog, or any other): press the button `answer`
};

struct FileDialogStep {
    FileDialogAction action;
    const wchar_t* name;  // Choose: what the player types
    int32_t answer;       // Answer: IDOK, IDYES, IDNO, ...
    void (*before)();     // optional: runs just before the action, while the window is still open
};

constexpr int32_t SEEN_TEXT_CAPACITY = 512;
constexpr int32_t SEEN_FILTER_CAPACITY = 4;
constexpr int32_t SEEN_CAPACITY = 8;

// What one step found on the window it acted on.
struct SeenDialog {
    HWND window;
    HWND owner;                          // GetWindow(window, GW_OWNER)
    bool isFileDialog;                   // has the file name box (ComboBoxEx32 0x47C)
    wchar_t caption[128];
    wchar_t fileName[MAX_PATH];          // file dialogs: the file name box's text
    wchar_t folder[MAX_PATH];            // file dialogs: CDM_GETFOLDERPATH
    int32_t filterCount;                 // file dialogs: entries of the file type list (0x470)
    wchar_t filters[SEEN_FILTER_CAPACITY][64];
    int32_t filterSelected;
    bool readOnlyBoxVisible;             // file dialogs: the "read only" check box (0x410)
    wchar_t text[SEEN_TEXT_CAPACITY];    // boxes: the message (static 0xFFFF)
    int32_t buttonIds[8];                // boxes: visible buttons
    int32_t buttonCount;
};

struct FileDialogRun {
    int32_t stepsDone;
    // Windows that came with no step left for them, or of another kind than the step expected;
    // each was closed (Cancel, or a box's first button) so that the test cannot hang.
    int32_t unexpected;
    SeenDialog seen[SEEN_CAPACITY];  // one per step done, in order
};

// Copies the script (at most SEEN_CAPACITY steps) and starts handling dialogs; clears the record.
void DriveFileDialogs(const FileDialogStep* steps, int32_t count);
template <int32_t N>
void DriveFileDialogs(const FileDialogStep (&steps)[N]) {
    DriveFileDialogs(steps, N);
}
// The file name box (the Edit in the ComboBoxEx32 0x47C) of a file dialog, of this process or
// another; null for any other window.
HWND FileNameEdit(HWND dialog);
// Back to the catcher's default handling.
void StopDrivingFileDialogs();
const FileDialogRun& FileDialogResult();

}  // namespace w32test
