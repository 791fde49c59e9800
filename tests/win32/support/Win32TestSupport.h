// Win32TestSupport.h: shared helpers of the in-process Win32 tests: the real main window made and
// destroyed per test, message pumping like the program's own loop, a catcher for message boxes and
// other modal dialogs, a per-test watchdog, accelerator key presses and a WM_COMMAND recorder.
//
// Typical use:
//
//     class MenuTest : public MainWindowTest {};           // window made before, destroyed after
//     TEST_F(MenuTest, About) {
//         SendMessageW(MainWindow(), WM_COMMAND, IDM_ABOUT, 0);   // the box is caught and closed
//         ASSERT_EQ(Boxes().count, 1);
//         EXPECT_STREQ(Boxes().boxes[0].text, L"...");
//     }
//
// Everything here runs on the test's main thread, which is also the thread that owns the window
// (the watchdog thread only waits). The program's records (gameState, history, uiState) are static
// and outlive a window, so MakeMainWindow resets them first.
#pragma once
#include <windows.h>
#include <cstdint>

#include <gtest/gtest.h>

namespace w32test {

// ---- Watchdog --------------------------------------------------------------------------------
// An unhandled modal box would hang a test for ever. ArmWatchdog starts (once) a thread that ends
// the process with exit code 99 and a message on stderr unless ArmWatchdog is called again within
// `milliseconds`. MainWindowTest re-arms it for every test.
void ArmWatchdog(DWORD milliseconds = 60000);

// ---- Program state ---------------------------------------------------------------------------
// gameState zero except gapIndex 15, history zero, uiState zero, randomState 1: the program's state
// before its window is created.
void ResetProgramState();

// ---- The main window -------------------------------------------------------------------------
// Resets the program state, registers the window class (once per process, with this test exe as
// the instance, which carries the icon resource), creates the main window, shows it with
// `showCommand` and pumps until the queue is empty. Returns the window (also in uiState.mainWindow);
// NULL if creation failed. Resets the quit record (QuitSeen() false).
HWND MakeMainWindow(int showCommand = SW_SHOWNORMAL);
// If the main window still exists, DestroyWindow; then pumps until WM_QUIT has been retrieved (at
// most `timeoutMs`). Returns true when WM_QUIT was seen (now or earlier, by any pump below).
bool DestroyMainWindow(DWORD timeoutMs = 5000);
// The main window made by MakeMainWindow (NULL before); unlike uiState.mainWindow it is not reset.
HWND MainWindow();

// ---- Pumping ---------------------------------------------------------------------------------
// Every pump removes messages with PeekMessageW and treats each like the program's loop does:
// TranslateAcceleratorW(MainWindow(), uiState.accelerators, &msg), and only if that returns 0,
// TranslateMessage + DispatchMessageW. A retrieved WM_QUIT is not dispatched; it is recorded.

// Handles what is queued now (sent and posted messages), without waiting. Returns the number of
// messages handled.
int32_t PumpPending();
// Pumps for `milliseconds`, sleeping in MsgWaitForMultipleObjectsEx between messages, so timers
// (WM_TIMER 3001 arrives about every 1016 ms) are delivered.
void PumpFor(DWORD milliseconds);
// Pumps until `done()` is true (checked before the first wait and after every batch) or the time
// is up. Returns the last value of done(). `done` is any callable returning bool.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs);
// True once a pump (or DestroyMainWindow) has retrieved WM_QUIT since MakeMainWindow; QuitCode is
// its wParam.
bool QuitSeen();
WPARAM QuitCode();
// For a test that runs the program's own RunMessageLoop, which retrieves WM_QUIT itself: records
// that the quit was seen with this code, so DestroyMainWindow does not wait for another.
void NoteQuit(WPARAM code);

// ---- Message boxes and other modal dialogs ----------------------------------------------------
// While installed, a thread-local WH_CBT hook sees every dialog (class "#32770") activated on this
// thread: message boxes, and the common file dialogs too. For each it records a CaughtBox at once
// (in the hook) and, `closeDelayMs` later (from a SetTimer on the dialog, never inside the hook),
// either calls the DialogHandler, if one is set, or posts WM_COMMAND with `answer` (IDOK unless
// changed) to the dialog, which ends a message box with that button.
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

// ---- Keys --------------------------------------------------------------------------------------
// Presses an accelerator as the program's loop would see it: sets VK_CONTROL / VK_SHIFT (and
// VK_MENU up) with SetKeyboardState, builds a WM_KEYDOWN for `virtualKey` addressed to `target`
// (the main window or a child, e.g. a tile button), runs TranslateAcceleratorW(MainWindow(),
// uiState.accelerators, &msg) (which sends the WM_COMMAND synchronously), restores the keyboard
// state and pumps what is pending. Returns TranslateAcceleratorW's result: non-zero when the key
// was an accelerator (the loop would then not dispatch it).
int32_t PressAccelerator(HWND target, WORD virtualKey, bool control, bool shift);
// Sets only the thread's Ctrl/Shift key state (for tests that post keys into a real loop);
// RestoreKeyboard puts back what was there before the first call.
void HoldModifiers(bool control, bool shift);
void RestoreKeyboard();

// ---- WM_COMMAND recorder -----------------------------------------------------------------------
// Replaces the main window's procedure (SetWindowLongPtrW GWLP_WNDPROC) to record the wParam of
// every WM_COMMAND that reaches it, then forwards to MainWndProc, except for the ids given to
// SwallowCommand, which are recorded and answered 0 without running (e.g. save and load, to keep
// tests off the disk). StopRecordingCommands puts MainWndProc back; MainWindowTest does so.
constexpr int32_t RECORDED_COMMAND_CAPACITY = 64;
struct RecordedCommands {
    int32_t count;
    WPARAM wParams[RECORDED_COMMAND_CAPACITY];
};
void RecordCommands();
void SwallowCommand(uint16_t id);
void StopRecordingCommands();
const RecordedCommands& Commands();
void ResetCommands();

// ---- Reading what the player sees ---------------------------------------------------------------
// Success when tile button i shows cell i of gameState.board ("%d", "" for the gap) and is enabled
// exactly when the cell is a tile and the game is not paused.
::testing::AssertionResult TilesMirrorBoard();
// Puts a board on the live game as a fresh start would (moveCount 0, flags 0, elapsed 0, clock
// origin now), refreshes all tiles and resets the history to it. `cells` holds 0..15 once each.
void PlaceBoard(const int32_t (&cells)[16]);
// Position and size of a child window in its parent's client coordinates.
RECT ChildRect(HWND child);
// GetMenuStringW(menu, item, flags) into `out`; returns the length (0 when there is none).
int32_t MenuText(HMENU menu, UINT item, UINT flags, wchar_t (&out)[128]);
// A window's text, at most 127 characters.
int32_t WindowText(HWND window, wchar_t (&out)[128]);

// ---- Fixture -------------------------------------------------------------------------------------
// Arms the watchdog, installs the box catcher and makes the main window (asserting it exists) in
// its constructor; destroys the window, stops recording commands and uninstalls the catcher in its
// destructor. Tests that need another show command can call DestroyMainWindow() and
// MakeMainWindow(cmd) themselves.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;
};

// ---- Template definitions -------------------------------------------------------------------------
bool PumpWait(DWORD deadlineTick);  // internal: one wait + pump; false once the deadline passed

template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const DWORD deadline = GetTickCount() + timeoutMs;
    PumpPending();
    while (!done()) {
        if (!PumpWait(deadline)) return done();
    }
    return true;
}

}  // namespace w32test
