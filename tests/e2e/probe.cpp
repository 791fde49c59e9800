// probe.cpp: reads the running game's windows from another process and prints them as plain lines.
//
// The end-to-end driver (a shell script) asks it what a player would see: the main window, its 16
// tile buttons, message boxes and file dialogs. Clicks and keys come from xdotool, not from here:
// besides reading, this program only starts the game with a chosen show command ("launch"),
// posts a message where a test has no player's way ("post", the WM_CLOSE of the package test),
// ends a game that a failed case left behind ("kill") and, for the save tests, stands in for
// another program that holds a save file open ("hold"). Every wait is bounded by a timeout
// given on the command line.
//
//   probe find EXEPATH TIMEOUT_MS       window of the game started from EXEPATH: "window 0x..."
//   probe state HWND                    window, client area, focus, tiles, board, labels
//   probe box HWND TIMEOUT_MS           a message box owned by HWND: caption, text, OK button
//   probe dialog HWND TITLE TIMEOUT_MS  a dialog box owned by HWND with that caption (and, for a file
//                                       dialog, the text of its file name box: "file ...")
//                                       (both wait until the box is active and has the focus)
//   probe nodialog HWND TIMEOUT_MS      waits until HWND owns no visible dialog box
//   probe hit HWND CODE                 centre of the caption area where WM_NCHITTEST gives CODE
//   probe post HWND MSG WPARAM LPARAM   PostMessageW
//   probe kill HWND                     ends the process that owns HWND (a failed case's clean-up)
//   probe launch SHOW EXEPATH TIMEOUT_MS  starts EXEPATH with the show command SHOW (a number), waits
//                                       for it and exits with its exit code
//   probe hold PATH SHARE MS EVENTS     another program holding a file: opens PATH for reading with
//                                       the share mode SHARE (a number), sets the event EVENTS-held,
//                                       and closes it after MS or once EVENTS-release is set
//   probe oracle-* / record-*          what the game's rules give, from the test oracle
//                                       (OracleCommands.h)
//
// Exit code 0 on success, 1 when a wait timed out or a window is missing, 2 on bad arguments.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "FileDialogDriver.h"
#include "Ids.h"
#include "MainWindow.h"
#include "ProcessWindows.h"
#include "ProgramStart.h"
#include "ProgramTitle.h"
#include "OracleCommands.h"

namespace {

constexpr int32_t TILE_COUNT = 16;
constexpr int32_t POLL_MS = 10;

void Out(const std::string& line) {
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

std::string Utf8(const wchar_t* text) {
    int32_t size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string result(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], size, nullptr, nullptr);
    return result;
}

// Line feeds and backslashes escaped, so a multi-line message box text stays on one output line.
std::string Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        if (c == L'\\')
            escaped += L"\\\\";
        else if (c == L'\n')
            escaped += L"\\n";
        else if (c == L'\r')
            escaped += L"\\r";
        else
            escaped += c;
    }
    return Utf8(escaped.c_str());
}

std::wstring Text(HWND window) {
    wchar_t buffer[512] = {};
    int32_t length = GetWindowTextW(window, buffer, 512);
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string Hex(uintptr_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::string Num(int64_t value) {
    return std::to_string(value);
}

std::string RectText(const RECT& r) {
    return Num(r.left) + " " + Num(r.top) + " " + Num(r.right) + " " + Num(r.bottom);
}

HWND ParseWindow(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 0)));
}

// A visible #32770 owned by the main window; with a title, only one with that caption.
struct FindDialog {
    HWND owner;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindDialogProc(HWND window, LPARAM param) {
    FindDialog& find = *reinterpret_cast<FindDialog*>(param);
    if (w32test::ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    if (GetWindow(window, GW_OWNER) != find.owner) return TRUE;
    if (find.title && Text(window) != find.title) return TRUE;
    find.found = window;
    return FALSE;
}

// The dialog is the active window of its thread and holds the keyboard focus (itself or one of
// its controls): a key pressed now reaches it, not the window behind it.
bool HasKeyboard(HWND dialog) {
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui)) return false;
    return gui.hwndActive == dialog && (gui.hwndFocus == dialog || IsChild(dialog, gui.hwndFocus));
}

HWND WaitDialog(HWND owner, const wchar_t* title, int32_t timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        FindDialog find = {owner, title, nullptr};
        EnumWindows(FindDialogProc, reinterpret_cast<LPARAM>(&find));
        if (find.found && HasKeyboard(find.found)) return find.found;
        if (GetTickCount64() >= deadline) return nullptr;
        Sleep(POLL_MS);
    }
}

std::string ScreenRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return RectText(r);
}

// The X window behind a Wine top-level window, so xdotool can address it.
uintptr_t XWindowOf(HWND window) {
    return reinterpret_cast<uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
}

int32_t CmdFind(const wchar_t* exe, int32_t timeoutMs) {
    const w32test::WindowQuery query = {0, exe, MAIN_CLASS_NAME, PROGRAM_TITLE, true};
    const HWND found = w32test::WaitForTopLevelWindow(query, static_cast<DWORD>(timeoutMs), POLL_MS);
    if (found == nullptr) {
        Out("timeout no main window");
        return 1;
    }
    Out("window " + Hex(reinterpret_cast<uintptr_t>(found)));
    return 0;
}

int32_t CmdState(HWND window) {
    if (!IsWindow(window)) {
        Out("missing");
        return 1;
    }
    DWORD pid = 0;
    DWORD thread = GetWindowThreadProcessId(window, &pid);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(thread, &gui);
    Out("window " + Hex(reinterpret_cast<uintptr_t>(window)) + " xid " + Hex(XWindowOf(window)) + " pid " +
        Num(pid) + " visible " + Num(IsWindowVisible(window) ? 1 : 0) + " iconic " +
        Num(IsIconic(window) ? 1 : 0) + " zoomed " + Num(IsZoomed(window) ? 1 : 0) + " active " +
        Num(gui.hwndActive == window ? 1 : 0));
    Out("rect " + ScreenRect(window));
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    Out("client " + Num(client.right - client.left) + " " + Num(client.bottom - client.top) + " at " +
        Num(origin.x) + " " + Num(origin.y));
    // Focus as a control id: 0 for the main window itself, -1 for none or a foreign window.
    int32_t focusId = -1;
    if (gui.hwndFocus == window)
        focusId = 0;
    else if (gui.hwndFocus && GetParent(gui.hwndFocus) == window)
        focusId = GetDlgCtrlID(gui.hwndFocus);
    Out("focus " + Num(focusId));
    std::string board = "board";
    for (int32_t i = 0; i < TILE_COUNT; ++i) {
        HWND tile = GetDlgItem(window, IDC_TILE_FIRST + i);
        if (!tile) {
            Out("tile " + Num(i) + " missing");
            board += " ?";
            continue;
        }
        std::wstring text = Text(tile);
        RECT r = {};
        GetWindowRect(tile, &r);
        POINT topLeft = {r.left, r.top};
        ScreenToClient(window, &topLeft);
        // Client-relative position and size, then the screen centre a click aims at.
        Out("tile " + Num(i) + " " + (text.empty() ? std::string("-") : Utf8(text.c_str())) + " " +
            Num(IsWindowEnabled(tile) ? 1 : 0) + " " + Num(IsWindowVisible(tile) ? 1 : 0) + " " +
            Num(topLeft.x) + " " + Num(topLeft.y) + " " + Num(r.right - r.left) + " " +
            Num(r.bottom - r.top) + " " + Num((r.left + r.right) / 2) + " " + Num((r.top + r.bottom) / 2));
        board += " " + (text.empty() ? std::string("0") : Utf8(text.c_str()));
    }
    Out(board);
    for (int32_t id : {IDC_MOVES_LABEL, IDC_TIME_LABEL}) {
        HWND label = GetDlgItem(window, id);
        if (!label) {
            Out("label " + Num(id) + " missing");
            continue;
        }
        RECT r = {};
        GetWindowRect(label, &r);
        POINT topLeft = {r.left, r.top};
        ScreenToClient(window, &topLeft);
        Out("label " + Num(id) + " " + Num(topLeft.x) + " " + Num(topLeft.y) + " " + Num(r.right - r.left) +
            " " + Num(r.bottom - r.top));
    }
    return 0;
}

int32_t CmdBox(HWND owner, int32_t timeoutMs) {
    HWND box = WaitDialog(owner, nullptr, timeoutMs);
    if (!box) {
        Out("timeout no box");
        return 1;
    }
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    Out("box " + Hex(reinterpret_cast<uintptr_t>(box)) + " xid " + Hex(XWindowOf(box)));
    Out("rect " + ScreenRect(box));
    Out("caption " + Escaped(Text(box)));
    Out("text " + Escaped(text));
    HWND ok = GetDlgItem(box, IDOK);
    if (ok && IsWindowVisible(ok)) {
        RECT r = {};
        GetWindowRect(ok, &r);
        Out("ok " + Num((r.left + r.right) / 2) + " " + Num((r.top + r.bottom) / 2) + " " +
            Escaped(Text(ok)));
    }
    return 0;
}

int32_t CmdDialog(HWND owner, const wchar_t* title, int32_t timeoutMs) {
    HWND dialog = WaitDialog(owner, title, timeoutMs);
    if (!dialog) {
        Out("timeout no dialog");
        return 1;
    }
    Out("dialog " + Hex(reinterpret_cast<uintptr_t>(dialog)) + " xid " + Hex(XWindowOf(dialog)));
    Out("rect " + ScreenRect(dialog));
    const HWND fileName = w32test::FileNameEdit(dialog);
    if (fileName != nullptr) {
        // An edit's contents from another process: GetWindowTextW would give its creation text.
        wchar_t typed[1024] = {};
        SendMessageW(fileName, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(typed));
        Out("file " + Escaped(typed));
    }
    return 0;
}

int32_t CmdNoDialog(HWND owner, int32_t timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        FindDialog find = {owner, nullptr, nullptr};
        EnumWindows(FindDialogProc, reinterpret_cast<LPARAM>(&find));
        if (!find.found) {
            Out("nodialog");
            return 0;
        }
        if (GetTickCount64() >= deadline) {
            Out("timeout dialog " + Escaped(Text(find.found)));
            return 1;
        }
        Sleep(POLL_MS);
    }
}

// Scans the window's top band (caption and menu bar), right to left, for the hit-test code and
// prints the centre of the area that answered it: where a player clicks the close box. Only the
// right-hand 200 pixels are scanned, every second pixel: the caption buttons sit there, and each
// cross-process WM_NCHITTEST costs a round trip.
int32_t CmdHit(HWND window, int32_t code) {
    RECT r = {};
    GetWindowRect(window, &r);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int32_t bottom = origin.y > r.top ? origin.y : r.top + 64;
    const int32_t left = r.right - 200 > r.left ? r.right - 200 : r.left;
    RECT area = {r.right, r.bottom, r.left, r.top};
    bool any = false;
    for (int32_t y = r.top; y < bottom; y += 2) {
        for (int32_t x = r.right - 1; x >= left; x -= 2) {
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000,
                                     &result))
                continue;
            if (static_cast<int32_t>(result) != code) continue;
            any = true;
            if (x < area.left) area.left = x;
            if (y < area.top) area.top = y;
            if (x + 1 > area.right) area.right = x + 1;
            if (y + 1 > area.bottom) area.bottom = y + 1;
        }
    }
    if (!any) {
        Out("nohit");
        return 1;
    }
    Out("area " + RectText(area));
    Out("point " + Num((area.left + area.right) / 2) + " " + Num((area.top + area.bottom) / 2));
    return 0;
}

int32_t CmdPost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(window, message, wParam, lParam)) {
        Out("post failed");
        return 1;
    }
    Out("posted");
    return 0;
}

int32_t CmdKill(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = pid ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr;
    if (!process) {
        Out("no process");
        return 1;
    }
    const BOOL ended = TerminateProcess(process, 125) && WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
    CloseHandle(process);
    Out(ended ? "killed" : "kill failed");
    return ended ? 0 : 1;
}

int32_t CmdLaunch(int32_t show, const wchar_t* exe, int32_t timeoutMs) {
    wchar_t folder[MAX_PATH * 2] = {};
    wchar_t* name = nullptr;
    GetFullPathNameW(exe, MAX_PATH * 2, folder, &name);
    if (name) *name = 0;
    w32test::StartedProgram program;
    const DWORD failure = program.Start(exe, {folder, true, static_cast<WORD>(show)});
    if (failure != 0) {
        Out("launch failed " + Num(failure));
        return 1;
    }
    Out("pid " + Num(program.ProcessId()));
    DWORD waited = WaitForSingleObject(program.Process(), static_cast<DWORD>(timeoutMs));
    if (waited != WAIT_OBJECT_0) {
        Out("timeout killed");
        TerminateProcess(program.Process(), 124);
        WaitForSingleObject(program.Process(), 5000);
    }
    DWORD code = 0;
    GetExitCodeProcess(program.Process(), &code);
    Out("exit " + Num(code));
    return waited == WAIT_OBJECT_0 ? static_cast<int32_t>(code) : 124;
}

// The events are the caller's (named, so that they reach across processes); the wait for the release
// is bounded by MS, so a caller that never sets it cannot leave the file held.
int32_t CmdHold(const wchar_t* path, DWORD share, DWORD ms, const std::wstring& events) {
    const HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L"-held").c_str());
    const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (events + L"-release").c_str());
    const HANDLE file = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    int32_t code = 0;
    if (held == nullptr || release == nullptr || file == INVALID_HANDLE_VALUE) {
        Out("hold failed " + Num(GetLastError()));
        code = 1;
    } else {
        SetEvent(held);
        WaitForSingleObject(release, ms);
        Out("released");
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (held != nullptr) CloseHandle(held);
    if (release != nullptr) CloseHandle(release);
    return code;
}

int32_t Usage() {
    Out("usage: probe find|state|box|dialog|nodialog|hit|post|kill|launch|hold|oracle-*|record-* ...");
    return 2;
}

int32_t Int(const wchar_t* text) {
    return static_cast<int32_t>(wcstol(text, nullptr, 0));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    std::wstring command = argv[1];
    if (command == L"find" && argc == 4) return CmdFind(argv[2], Int(argv[3]));
    if (command == L"state" && argc == 3) return CmdState(ParseWindow(argv[2]));
    if (command == L"box" && argc == 4) return CmdBox(ParseWindow(argv[2]), Int(argv[3]));
    if (command == L"dialog" && argc == 5) return CmdDialog(ParseWindow(argv[2]), argv[3], Int(argv[4]));
    if (command == L"nodialog" && argc == 4) return CmdNoDialog(ParseWindow(argv[2]), Int(argv[3]));
    if (command == L"hit" && argc == 4) return CmdHit(ParseWindow(argv[2]), Int(argv[3]));
    if (command == L"post" && argc == 6)
        return CmdPost(ParseWindow(argv[2]), static_cast<UINT>(Int(argv[3])),
                       static_cast<WPARAM>(wcstoull(argv[4], nullptr, 0)),
                       static_cast<LPARAM>(wcstoll(argv[5], nullptr, 0)));
    if (command == L"kill" && argc == 3) return CmdKill(ParseWindow(argv[2]));
    if (command == L"launch" && argc == 5) return CmdLaunch(Int(argv[2]), argv[3], Int(argv[4]));
    if (command == L"hold" && argc == 6)
        return CmdHold(argv[2], static_cast<DWORD>(Int(argv[3])), static_cast<DWORD>(Int(argv[4])), argv[5]);
    const int32_t oracleCode = probe::RunOracleCommand(argc, argv, Out);
    if (oracleCode >= 0) return oracleCode;
    return Usage();
}
