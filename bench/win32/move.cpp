// move.cpp: one-move benchmark: a tile click that slides three tiles, through to the repaint of the
// buttons it changed, against a floor of the same SetWindowTextW + EnableWindow calls on four
// owner-drawn buttons drawn by a trivial WM_DRAWITEM.
//
//   move_bench.exe [--rounds N] [--moves M]
//
// Both sides run in this process on the same display, alternating in rounds of M moves, each move
// timed on its own; the figures are medians per move. A figure, not a verdict: the exit code is 1
// only when the real window could not be made or a click did not slide the tiles.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include "BenchTiming.h"
#include "Game.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "MainWindowHarness.h"
#include "Shell.h"
#include "TileDrawing.h"
#include "UiState.h"

namespace {

constexpr int32_t MAX_SAMPLES = 20000;
// The slide runs along the bottom row between its two corners: the gap starts in cell 15, a click on
// cell 12 moves the three tiles right, a click on cell 15 moves them back.
constexpr int32_t LEFT_CORNER = 12;
constexpr int32_t RIGHT_CORNER = 15;
constexpr int32_t FLOOR_BUTTONS = 4;

// Between timed rounds the windows catch up (X events, timers, pending paints) in PumpFor.
using w32test::PumpFor;

struct Samples {
    double values[MAX_SAMPLES];
    int32_t count;

    void Add(double v) {
        if (count < MAX_SAMPLES) values[count++] = v;
    }
};

// Sorts in place.
double Median(Samples& s) { return SortAndMedian(s.values, s.count); }

// ---- the floor: four owner-drawn buttons and the least drawing that shows their text

HWND floorWindow;
HWND floorButtons[FLOOR_BUTTONS];
int32_t floorValues[FLOOR_BUTTONS] = {13, 14, 15, 0};
// For the breakdown only: the floor's buttons drawn by the game's DrawTile, which separates the cost
// of the drawing from that of the rest of the move.
bool floorDrawsTiles = false;

LRESULT CALLBACK FloorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (floorDrawsTiles) {
            DrawTile(*item);
            return TRUE;
        }
        wchar_t text[16];
        const int32_t n = GetWindowTextW(item->hwndItem, text, 15);
        text[n > 0 ? n : 0] = 0;
        RECT box = item->rcItem;
        FillRect(item->hDC, &box, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
        DrawTextW(item->hDC, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool CreateFloor(HINSTANCE instance, int32_t width, int32_t height) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = FloorWndProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = L"QuadrilloMoveFloor";
    if (RegisterClassW(&windowClass) == 0) return false;
    // Beside the game's window, so that neither covers the other.
    floorWindow = CreateWindowExW(0, L"QuadrilloMoveFloor", L"Floor", WS_OVERLAPPEDWINDOW, 400, 0,
                                  FLOOR_BUTTONS * width + 40, height + 80, nullptr, nullptr, instance,
                                  nullptr);
    if (floorWindow == nullptr) return false;
    for (int32_t i = 0; i < FLOOR_BUTTONS; ++i) {
        wchar_t text[8];
        if (floorValues[i] != 0) {
            wsprintfW(text, L"%d", floorValues[i]);
        } else {
            text[0] = 0;
        }
        floorButtons[i] = CreateWindowExW(
            0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 10 + i * width, 10,
            width, height, floorWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
            instance, nullptr);
        if (floorButtons[i] == nullptr) return false;
        EnableWindow(floorButtons[i], floorValues[i] != 0);
    }
    ShowWindow(floorWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(floorWindow);
    return true;
}

void FloorRefresh(int32_t i) {
    wchar_t text[8];
    if (floorValues[i] != 0) {
        wsprintfW(text, L"%d", floorValues[i]);
        SetWindowTextW(floorButtons[i], text);
        EnableWindow(floorButtons[i], TRUE);
    } else {
        SetWindowTextW(floorButtons[i], L"");
        EnableWindow(floorButtons[i], FALSE);
    }
}

void FloorSwap(int32_t a, int32_t b) {
    const int32_t t = floorValues[a];
    floorValues[a] = floorValues[b];
    floorValues[b] = t;
    FloorRefresh(a);
    FloorRefresh(b);
}

// Three unit steps with the same six refreshes a slide of three tiles makes, then the flush.
double FloorMove() {
    const int64_t start = BenchNow();
    if (floorValues[FLOOR_BUTTONS - 1] == 0) {
        for (int32_t k = FLOOR_BUTTONS - 1; k >= 1; --k) FloorSwap(k, k - 1);
    } else {
        for (int32_t k = 0; k <= FLOOR_BUTTONS - 2; ++k) FloorSwap(k, k + 1);
    }
    RedrawWindow(floorWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return BenchMicroseconds(BenchNow() - start);
}

// ---- the game

// Not solved in either position of the slide, so no move ever wins.
void SetUpBoard() {
    static const int32_t cells[16] = {2, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    for (int32_t i = 0; i < 16; ++i) gameState.board[i] = cells[i];
    gameState.gapIndex = RIGHT_CORNER;
    gameState.paused = 0;
    gameState.solved = 0;
    RefreshAllTiles();
}

struct GameMove {
    bool slid;
    double commandUs;  // WM_COMMAND: the slide, its synchronous button repaints, label and menu
    double flushUs;    // what was left invalid, painted now
};

GameMove ClickAcross() {
    const int32_t target = gameState.gapIndex == RIGHT_CORNER ? LEFT_CORNER : RIGHT_CORNER;
    const int32_t gapBefore = gameState.gapIndex;
    HWND button = uiState.tileButtons[target];
    const int64_t start = BenchNow();
    SendMessageW(uiState.mainWindow, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(IDC_TILE_FIRST + target), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    const int64_t commanded = BenchNow();
    RedrawWindow(uiState.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int64_t end = BenchNow();
    wchar_t text[16];
    const int32_t n = GetWindowTextW(uiState.tileButtons[gapBefore], text, 15);
    GameMove move;
    move.slid = gameState.gapIndex == target && n > 0;
    move.commandUs = BenchMicroseconds(commanded - start);
    move.flushUs = BenchMicroseconds(end - commanded);
    return move;
}

// Where a click's time goes: ClickTile's own steps for a slide along the bottom row, each timed
// (the rules it checks first cost nothing next to these).
struct MoveParts {
    double swapsUs;    // three SwapCells: six RefreshTile, their synchronous tile repaints
    double labelUs;    // the move count and RepaintMovesLabel
    double historyUs;  // PushHistory: the snapshot, the Undo/Redo items and the menu bar redraw
    double flushUs;    // what was left invalid, painted now
};

MoveParts TimeMoveParts() {
    MoveParts parts;
    const int64_t t0 = BenchNow();
    if (gameState.gapIndex == RIGHT_CORNER) {
        for (int32_t k = RIGHT_CORNER; k > LEFT_CORNER; --k) SwapCells(k, k - 1);
    } else {
        for (int32_t k = LEFT_CORNER; k < RIGHT_CORNER; ++k) SwapCells(k, k + 1);
    }
    const int64_t t1 = BenchNow();
    gameState.moveCount += 1u;
    RepaintMovesLabel();
    const int64_t t2 = BenchNow();
    PushHistory();
    const int64_t t3 = BenchNow();
    RedrawWindow(uiState.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int64_t t4 = BenchNow();
    parts.swapsUs = BenchMicroseconds(t1 - t0);
    parts.labelUs = BenchMicroseconds(t2 - t1);
    parts.historyUs = BenchMicroseconds(t3 - t2);
    parts.flushUs = BenchMicroseconds(t4 - t3);
    return parts;
}

Samples partSwaps;
Samples partLabel;
Samples partHistory;
Samples partFlush;
Samples partMenuBar;
Samples partRelayout;
Samples partFloorTiles;
Samples partEmptyFlush;

void RunBreakdown(int32_t rounds, int32_t moves) {
    for (int32_t r = 0; r < rounds; ++r) {
        ResetHistory();
        PumpFor(5);
        for (int32_t m = 0; m < moves; ++m) {
            const MoveParts parts = TimeMoveParts();
            partSwaps.Add(parts.swapsUs);
            partLabel.Add(parts.labelUs);
            partHistory.Add(parts.historyUs);
            partFlush.Add(parts.flushUs);
            // Nothing is left invalid now: the cost of the flush itself over the window's children.
            const int64_t start = BenchNow();
            RedrawWindow(uiState.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            partEmptyFlush.Add(BenchMicroseconds(BenchNow() - start));
        }
        PumpFor(5);
        for (int32_t m = 0; m < moves; ++m) {
            const int64_t start = BenchNow();
            DrawMenuBar(uiState.mainWindow);
            RedrawWindow(uiState.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            partMenuBar.Add(BenchMicroseconds(BenchNow() - start));
        }
        // A relayout to the same size: what a frame change costs if it ends in WM_SIZE.
        RECT client;
        GetClientRect(uiState.mainWindow, &client);
        PumpFor(5);
        for (int32_t m = 0; m < moves; ++m) {
            const int64_t start = BenchNow();
            SendMessageW(uiState.mainWindow, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(client.right - client.left, client.bottom - client.top));
            RedrawWindow(uiState.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            partRelayout.Add(BenchMicroseconds(BenchNow() - start));
        }
        floorDrawsTiles = true;
        PumpFor(5);
        for (int32_t m = 0; m < moves; ++m) partFloorTiles.Add(FloorMove());
        floorDrawsTiles = false;
    }
    std::printf("move parts (median us): six tile refreshes %.1f, moves label %.1f, history and "
                "menu %.1f, flush %.1f (of which the flush of nothing %.1f)\n",
                Median(partSwaps), Median(partLabel), Median(partHistory), Median(partFlush),
                Median(partEmptyFlush));
    std::printf("move alone (median us): DrawMenuBar + flush %.1f, WM_SIZE to the same size + flush "
                "%.1f, the floor's move with the game's DrawTile %.1f\n",
                Median(partMenuBar), Median(partRelayout), Median(partFloorTiles));
}

struct Phase {
    Samples game;
    Samples command;
    Samples flush;
    Samples floor;
};

Phase warmup;
Phase filling;
Phase full;

// Rounds of `moves` moves each side, alternating which side goes first. With resetHistory the
// history is emptied before every round (a game of ordinary length); without it, it stays full
// and every move shifts the oldest state out.
bool RunPhase(Phase& phase, int32_t rounds, int32_t moves, bool resetHistory) {
    for (int32_t r = 0; r < rounds; ++r) {
        if (resetHistory) ResetHistory();
        PumpFor(5);
        for (int32_t side = 0; side < 2; ++side) {
            if ((side == 0) == (r % 2 == 0)) {
                for (int32_t m = 0; m < moves; ++m) {
                    const GameMove move = ClickAcross();
                    if (!move.slid) {
                        std::fprintf(stderr, "a click on the row did not slide the tiles\n");
                        return false;
                    }
                    phase.game.Add(move.commandUs + move.flushUs);
                    phase.command.Add(move.commandUs);
                    phase.flush.Add(move.flushUs);
                }
            } else {
                for (int32_t m = 0; m < moves; ++m) phase.floor.Add(FloorMove());
            }
        }
    }
    return true;
}

void Report(const char* name, Phase& phase) {
    const double game = Median(phase.game);
    const double floorUs = Median(phase.floor);
    std::printf("move %-16s game %.1f us/move (click %.1f + flush %.1f), floor %.1f us/move, "
                "ratio %.3f (goal <= 1.25), %d moves each\n",
                name, game, Median(phase.command), Median(phase.flush), floorUs, game / floorUs,
                phase.game.count);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int32_t rounds = 40;
    int32_t moves = 50;
    for (int32_t i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rounds") == 0 && i + 1 < argc) {
            rounds = ParseCount(argv[++i], 1000);
        } else if (std::wcscmp(argv[i], L"--moves") == 0 && i + 1 < argc) {
            moves = ParseCount(argv[++i], 500);
        } else {
            rounds = -1;
        }
    }
    // Twice the moves for a full history: it takes HISTORY_CAPACITY of them to fill it.
    if (rounds < 0 || moves < 0 || rounds * moves > MAX_SAMPLES / 2) {
        std::fprintf(stderr, "usage: move_bench [--rounds N] [--moves M] (N * M <= %d)\n",
                     MAX_SAMPLES / 2);
        return 2;
    }

    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND main = w32test::MakeMainWindow(SW_SHOWNORMAL);
    if (main == nullptr) {
        std::fprintf(stderr, "the main window could not be made\n");
        return 1;
    }
    PumpFor(100);
    if (!CreateFloor(instance, uiState.tileWidth, uiState.tileHeight)) {
        std::fprintf(stderr, "the floor window could not be made\n");
        return 1;
    }
    std::printf("move: tile buttons %d x %d pixels, floor buttons the same\n", uiState.tileWidth,
                uiState.tileHeight);
    SetUpBoard();
    PumpFor(100);

    // Unmeasured warm-up: first paints load fonts and fill caches.
    if (!RunPhase(warmup, 2, moves, true)) return 1;
    if (!RunPhase(filling, rounds, moves, true)) return 1;
    for (int32_t m = 0; m < HISTORY_CAPACITY; ++m) {
        if (!ClickAcross().slid) return 1;
    }
    if (!RunPhase(full, rounds / 2 > 0 ? rounds / 2 : 1, moves, false)) return 1;

    Report("(history short)", filling);
    Report("(history full)", full);
    RunBreakdown(rounds / 2 > 0 ? rounds / 2 : 1, moves);
    DestroyWindow(floorWindow);
    DestroyWindow(main);
    return 0;
}
