// FileDialogDriver.cpp: the scripted player of the file dialogs, run from the box catcher's handler.
#include "FileDialogDriver.h"
#include <commdlg.h>
#include "BoxCatcher.h"

namespace w32test {
namespace {

// Control ids of the common file dialog's template.
constexpr int32_t FILE_NAME_BOX = 0x47C;  // cmb13, a ComboBoxEx32 with an Edit inside
constexpr int32_t FILE_TYPE_LIST = 0x470;  // cmb1
constexpr int32_t READ_ONLY_BOX = 0x410;   // chx1
constexpr UINT_PTR RESUME_TIMER_ID = 0xF1D0;

FileDialogStep script[SEEN_CAPACITY];
int32_t scriptLength = 0;
FileDialogRun run = {};

BOOL CALLBACK FindEdit(HWND child, LPARAM param) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(param) = child;
    return FALSE;
}

bool IsFileDialog(HWND window) { return GetDlgItem(window, FILE_NAME_BOX) != nullptr; }

BOOL CALLBACK CollectButton(HWND child, LPARAM param) {
    SeenDialog& seen = *reinterpret_cast<SeenDialog*>(param);
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(child) && seen.buttonCount < 8) {
        seen.buttonIds[seen.buttonCount++] = GetDlgCtrlID(child);
    }
    return TRUE;
}

void Look(HWND window, SeenDialog& seen) {
    seen = SeenDialog{};
    seen.window = window;
    seen.owner = GetWindow(window, GW_OWNER);
    seen.isFileDialog = IsFileDialog(window);
    GetWindowTextW(window, seen.caption, 128);
    if (seen.isFileDialog) {
        const HWND edit = FileNameEdit(window);
        if (edit != nullptr) GetWindowTextW(edit, seen.fileName, MAX_PATH);
        SendMessageW(window, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(seen.folder));
        const HWND types = GetDlgItem(window, FILE_TYPE_LIST);
        seen.filterCount = static_cast<int32_t>(SendMessageW(types, CB_GETCOUNT, 0, 0));
        for (int32_t i = 0; i < seen.filterCount && i < SEEN_FILTER_CAPACITY; ++i) {
            if (SendMessageW(types, CB_GETLBTEXTLEN, i, 0) < 64) {
                SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(seen.filters[i]));
            }
        }
        seen.filterSelected = static_cast<int32_t>(SendMessageW(types, CB_GETCURSEL, 0, 0));
        const HWND readOnly = GetDlgItem(window, READ_ONLY_BOX);
        seen.readOnlyBoxVisible = readOnly != nullptr && IsWindowVisible(readOnly);
    } else {
        GetDlgItemTextW(window, 0xFFFF, seen.text, SEEN_TEXT_CAPACITY);
    }
    EnumChildWindows(window, CollectButton, reinterpret_cast<LPARAM>(&seen));
}

void Press(HWND window, int32_t id) {
    // Posted: the dialog acts once this handler has returned, so a box it raises in turn (the
    // overwrite prompt) runs its own loop outside of ours.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void CloseUnexpected(HWND window, bool fileDialog) {
    ++run.unexpected;
    int32_t id = IDCANCEL;
    if (!fileDialog) {
        SeenDialog seen;
        Look(window, seen);
        if (seen.buttonCount > 0) id = seen.buttonIds[0];
    }
    Press(window, id);
}

void CALLBACK ResumeTimer(HWND window, UINT, UINT_PTR id, DWORD);

void Act(HWND window) {
    const bool fileDialog = IsFileDialog(window);
    if (run.stepsDone >= scriptLength) {
        CloseUnexpected(window, fileDialog);
        return;
    }
    const FileDialogStep& step = script[run.stepsDone];
    const bool wantsFileDialog = step.action != FileDialogAction::Answer;
    if (wantsFileDialog != fileDialog) {
        CloseUnexpected(window, fileDialog);
        return;
    }
    SeenDialog& seen = run.seen[run.stepsDone];
    Look(window, seen);
    ++run.stepsDone;
    if (step.before != nullptr) step.before();
    switch (step.action) {
        case FileDialogAction::Cancel:
            Press(window, IDCANCEL);
            break;
        case FileDialogAction::Choose: {
            const HWND edit = FileNameEdit(window);
            if (edit != nullptr) SetWindowTextW(edit, step.name);
            Press(window, IDOK);
            break;
        }
        case FileDialogAction::Answer: {
            Press(window, step.answer);
            // The catcher does not hand a file dialog over twice: when the script goes on in the
            // dialog under this box, come back to it once the box has gone.
            const HWND under = seen.owner;
            if (run.stepsDone < scriptLength && script[run.stepsDone].action != FileDialogAction::Answer &&
                under != nullptr && IsFileDialog(under)) {
                SetTimer(under, RESUME_TIMER_ID, 20, ResumeTimer);
            }
            break;
        }
    }
}

void CALLBACK ResumeTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    // While the box is still up its owner is disabled; wait for it to go.
    if (!IsWindowEnabled(window)) return;
    KillTimer(window, id);
    Act(window);
}

void Handler(HWND dialog, const CaughtBox&, void*) { Act(dialog); }

}  // namespace

HWND FileNameEdit(HWND dialog) {
    const HWND box = GetDlgItem(dialog, FILE_NAME_BOX);
    if (box == nullptr) return nullptr;
    HWND edit = nullptr;
    EnumChildWindows(box, FindEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

void DriveFileDialogs(const FileDialogStep* steps, int32_t count) {
    scriptLength = count < SEEN_CAPACITY ? count : SEEN_CAPACITY;
    for (int32_t i = 0; i < scriptLength; ++i) script[i] = steps[i];
    run = FileDialogRun{};
    SetDialogHandler(Handler, nullptr);
}

void StopDrivingFileDialogs() {
    SetDialogHandler(nullptr, nullptr);
    scriptLength = 0;
}

const FileDialogRun& FileDialogResult() { return run; }

}  // namespace w32test
