// BoxCatcher.cpp: a thread-local WH_CBT hook that records every dialog ("#32770") activated on the
// test thread and closes it shortly afterwards from a timer, outside the hook.
#include "BoxCatcher.h"

namespace w32test {
namespace {

constexpr UINT_PTR CLOSE_TIMER_ID = 0xB0C5;
constexpr int32_t OPEN_CAPACITY = 8;

// Dialogs seen and not yet destroyed: a dialog is activated again when a nested box over it
// closes, and must not be recorded or answered twice.
struct OpenDialog {
    HWND dialog;
    CaughtBox box;
};

HHOOK hook = nullptr;
CaughtBoxes caught = {};
OpenDialog open[OPEN_CAPACITY] = {};
int32_t answer = IDOK;
DWORD closeDelayMs = 5;
DialogHandler handler = nullptr;
void* handlerContext = nullptr;

OpenDialog* FindOpen(HWND dialog) {
    for (OpenDialog& entry : open) {
        if (entry.dialog == dialog) return &entry;
    }
    return nullptr;
}

BoxIcon ClassifyIcon(HICON icon) {
    if (icon == nullptr) return BoxIcon::None;
    if (icon == LoadIconW(nullptr, IDI_INFORMATION)) return BoxIcon::Information;
    if (icon == LoadIconW(nullptr, IDI_ERROR)) return BoxIcon::Error;
    if (icon == LoadIconW(nullptr, IDI_WARNING)) return BoxIcon::Warning;
    if (icon == LoadIconW(nullptr, IDI_QUESTION)) return BoxIcon::Question;
    return BoxIcon::Other;
}

BOOL CALLBACK InspectChild(HWND child, LPARAM param) {
    CaughtBox& box = *reinterpret_cast<CaughtBox*>(param);
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        box.icon = ClassifyIcon(reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)));
    } else if (lstrcmpiW(className, L"Button") == 0 && (style & WS_VISIBLE) != 0) {
        // The style bit, not IsWindowVisible: the dialog itself is not shown yet on activation.
        if (box.buttonCount < 8) box.buttonIds[box.buttonCount] = GetDlgCtrlID(child);
        ++box.buttonCount;
    }
    return TRUE;
}

void Inspect(HWND dialog, CaughtBox& box) {
    box = CaughtBox{};
    box.dialog = dialog;
    box.owner = GetWindow(dialog, GW_OWNER);
    GetWindowTextW(dialog, box.caption, CAUGHT_TEXT_CAPACITY);
    // 0xFFFF is the id of a message box's text static.
    GetDlgItemTextW(dialog, 0xFFFF, box.text, CAUGHT_TEXT_CAPACITY);
    EnumChildWindows(dialog, InspectChild, reinterpret_cast<LPARAM>(&box));
}

void CALLBACK CloseTimer(HWND dialog, UINT, UINT_PTR id, DWORD) {
    KillTimer(dialog, id);
    OpenDialog* entry = FindOpen(dialog);
    if (entry == nullptr) return;
    const CaughtBox box = entry->box;
    if (handler != nullptr) {
        handler(dialog, box, handlerContext);
    } else {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        // Under Wine the hook can also be called for a dialog of another process (a box of another
        // test program, activated while our window was the active one): only this thread's count.
        if (lstrcmpW(className, L"#32770") == 0 && FindOpen(window) == nullptr &&
            GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
            OpenDialog* slot = FindOpen(nullptr);
            if (slot != nullptr) {
                slot->dialog = window;
                Inspect(window, slot->box);
                if (caught.count < CAUGHT_BOX_CAPACITY) caught.boxes[caught.count] = slot->box;
                ++caught.count;
                // Acting inside the hook would close the box before it has finished activating.
                SetTimer(window, CLOSE_TIMER_ID, closeDelayMs, CloseTimer);
            }
        }
    } else if (code == HCBT_DESTROYWND) {
        OpenDialog* entry = FindOpen(reinterpret_cast<HWND>(wParam));
        if (entry != nullptr) *entry = OpenDialog{};
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void InstallBoxCatcher() {
    if (hook == nullptr) hook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    ResetBoxes();
    for (OpenDialog& entry : open) entry = OpenDialog{};
    answer = IDOK;
    closeDelayMs = 5;
    handler = nullptr;
    handlerContext = nullptr;
}

void UninstallBoxCatcher() {
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

void ResetBoxes() { caught = CaughtBoxes{}; }
const CaughtBoxes& Boxes() { return caught; }
void SetBoxAnswer(int32_t commandId) { answer = commandId; }
void SetBoxCloseDelay(DWORD milliseconds) { closeDelayMs = milliseconds; }

void SetDialogHandler(DialogHandler newHandler, void* context) {
    handler = newHandler;
    handlerContext = context;
}

}  // namespace w32test
