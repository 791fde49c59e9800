// DesktopUser.cpp: desktop-user.exe READY_FILE, the suite's one lasting user of Wine's desktop.
//
// Wine closes a desktop about a second after the last process that uses it ends. A test run has
// gaps between its GUI programs, so without a lasting user each gap closes the desktop and the
// next GUI test starts a new desktop process, which inherits that test's output and holds CTest's
// pipe (the test then "runs" until the whole suite ends), and every later program races a closing
// desktop. This program becomes a user of the desktop (starting it if need be), says so by
// creating READY_FILE, and then waits until the run's Wine server ends it. It has no window and
// prints nothing.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    // The first user32 call connects the process to the desktop and, when there is none, waits for
    // Wine's desktop process to make it.
    if (GetDesktopWindow() == nullptr) return 3;
    const HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 4;
    CloseHandle(ready);
    for (;;) Sleep(INFINITE);
}
