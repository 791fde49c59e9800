// MessageLoop.cpp: the program's one message loop, accelerators translated before dispatch.
#include "MessageLoop.h"
#include "UiState.h"

void HandleLoopMessage(HWND mainWindow, MSG& message) {
    // The table is read anew every turn: WM_DESTROY releases it and leaves NULL behind, and
    // TranslateAcceleratorW then simply returns 0 for the last few messages.
    if (TranslateAcceleratorW(mainWindow, uiState.accelerators, &message) == 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunMessageLoop(HWND mainWindow) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        // -1 cannot happen with a null window filter and a valid MSG; if it ever did, the MSG is
        // undefined and retrying would spin, so the loop ends as a normal close would.
        if (got == -1) return 0;
        HandleLoopMessage(mainWindow, message);
    }
}
