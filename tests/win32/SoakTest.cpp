// SoakTest.cpp: 100,000 random player commands on the real main window, each followed by the
// game's invariants and by the result that a small model of the game predicts.
//
// The commands are those a player can give (tile clicks, Undo, Redo, Pause, New, Restart, Save,
// Load, resizing and minimising the window) plus clock ticks and save files written by the test
// itself (near-solved games, so that wins happen; broken files, so that loads fail). After every
// step: the board is a permutation with gapIndex on its gap, the history counters are in bounds
// and match the model's, the flags are 0 or 1, the clock timer runs exactly when it should, the
// tiles mirror the board, the Undo/Redo gray states and the Pause text match the state, and any save
// file the program wrote is a valid 37-byte record. Every 100 steps the whole history, the layout
// and the folder are compared as well.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Board.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "SaveLoad.h"
#include "SaveTestFiles.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

constexpr int32_t STEPS = 100000;
constexpr uint32_t COMMAND_SEED = 0x50A4u;  // fixed: the same command sequence on every run
// Each cycle of steps is a mixed phase with every command, then a long play without New, Restart,
// Load and (nearly) Pause, in which the history fills up and drops its oldest states.
constexpr int32_t CYCLE_LENGTH = 20000;
constexpr int32_t LONG_PLAY_LENGTH = 2000;
constexpr int32_t FULL_CHECK_EVERY = 100;
// Queued paints and timer ticks are handled every few steps; they coalesce meanwhile.
constexpr int32_t PUMP_EVERY = 8;
constexpr DWORD COPY_TIMEOUT_MS = 285000;
const wchar_t COPY_VARIABLE[] = L"QUADRILLO_SOAK_COPY";
const wchar_t COPY_NAME[] = L"win32_SoakTest.exe";

int64_t UnixNow() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const uint64_t t = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<int64_t>((t - 116444736000000000ULL) / 10000000ULL);
}

// The model's states are the program's own position record, as the history keeps it.
using State = Snapshot;

// Equal but for the clock (which ticks on) and, unless pausedToo, the paused flag.
bool SameBut(const State& a, const State& o, bool elapsedToo, bool pausedToo = true) {
    return a.board == o.board && a.gapIndex == o.gapIndex && a.moveCount == o.moveCount &&
           a.solved == o.solved && (!pausedToo || a.paused == o.paused) &&
           (!elapsedToo || a.elapsedSeconds == o.elapsedSeconds);
}
bool Same(const State& a, const State& o) { return SameBut(a, o, true); }

State LiveState() {
    State s;
    TakeSnapshot(s);
    return s;
}

const State& SlotState(int32_t slot) { return history.historySlots[slot]; }

std::string Describe(const State& s) {
    std::string out = "board";
    for (int32_t v : s.board.cells)
        out += " " + std::to_string(v);
    out += " gap " + std::to_string(s.gapIndex) + " moves " + std::to_string(s.moveCount) + " elapsed " +
           std::to_string(s.elapsedSeconds) + " paused " + std::to_string(s.paused) + " solved " +
           std::to_string(s.solved);
    return out;
}

bool BoardSolved(const int32_t (&b)[16]) {
    for (int32_t i = 0; i < 15; ++i) {
        if (b[i] != i + 1) return false;
    }
    return b[15] == 0;
}

// The slide a click on cell i makes: false when it moves nothing.
bool Slide(int32_t (&b)[16], int32_t& gap, int32_t i) {
    if (i < 0 || i > 15 || b[i] == 0) return false;
    const int32_t row = i / 4, col = i % 4, gapRow = gap / 4, gapCol = gap % 4;
    int32_t step = 0;
    if (row == gapRow && col != gapCol)
        step = col > gapCol ? 1 : -1;
    else if (col == gapCol && row != gapRow)
        step = row > gapRow ? 4 : -4;
    if (step == 0) return false;
    for (int32_t k = gap; k != i; k += step) {
        b[k] = b[k + step];
        b[k + step] = 0;
    }
    gap = i;
    return true;
}

// A record as the file holds it, parsed here on its own rather than by the program's decoder.
struct FileRecord {
    bool present;
    int32_t size;
    bool formatOk;    // magic and version
    bool contentsOk;  // both boards permutations and solvable, the initial one unsolved
    bool valid;       // all that, and no unused flag bit set: as the program writes a record
    int32_t board[16];
    int32_t initial[16];
    uint32_t seed;
    uint32_t moves;
    int32_t elapsed;
    uint8_t flags;
};

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void PutLe32(uint8_t* p, uint32_t v) {
    for (int32_t k = 0; k < 4; ++k)
        p[k] = static_cast<uint8_t>(v >> (8 * k));
}

bool Permutation(const int32_t (&b)[16]) {
    bool seen[16] = {};
    for (int32_t v : b) {
        if (v < 0 || v > 15 || seen[v]) return false;
        seen[v] = true;
    }
    return true;
}

FileRecord ReadRecord(const wchar_t* path) {
    FileRecord r = {};
    uint8_t bytes[64];
    r.size = ReadFileBytes(path, bytes, 64);
    r.present = r.size >= 0;
    if (r.size != 37) return r;
    for (int32_t k = 0; k < 8; ++k) {
        r.board[2 * k] = bytes[8 + k] & 0x0F;
        r.board[2 * k + 1] = bytes[8 + k] >> 4;
        r.initial[2 * k] = bytes[16 + k] & 0x0F;
        r.initial[2 * k + 1] = bytes[16 + k] >> 4;
    }
    r.seed = Le32(bytes + 24);
    r.moves = Le32(bytes + 28);
    r.elapsed = static_cast<int32_t>(Le32(bytes + 32));
    r.flags = bytes[36];
    Board board = {}, initial = {};
    for (int32_t i = 0; i < 16; ++i) {
        board[i] = r.board[i];
        initial[i] = r.initial[i];
    }
    r.formatOk =
        bytes[0] == 'Q' && bytes[1] == 'D' && bytes[2] == 'L' && bytes[3] == '1' && Le32(bytes + 4) == 1;
    r.contentsOk = Permutation(r.board) && Permutation(r.initial) && IsSolvable(board) &&
                   IsSolvable(initial) && !IsSolved(initial);
    r.valid = r.formatOk && r.contentsOk && (r.flags & 0xFC) == 0;
    return r;
}

void EncodeRecord(uint8_t (&bytes)[37], const int32_t (&board)[16], const int32_t (&initial)[16],
                  uint32_t seed, uint32_t moves, int32_t elapsed, uint8_t flags) {
    bytes[0] = 'Q';
    bytes[1] = 'D';
    bytes[2] = 'L';
    bytes[3] = '1';
    PutLe32(bytes + 4, 1);
    for (int32_t k = 0; k < 8; ++k) {
        bytes[8 + k] = static_cast<uint8_t>(board[2 * k] | (board[2 * k + 1] << 4));
        bytes[16 + k] = static_cast<uint8_t>(initial[2 * k] | (initial[2 * k + 1] << 4));
    }
    PutLe32(bytes + 24, seed);
    PutLe32(bytes + 28, moves);
    PutLe32(bytes + 32, static_cast<uint32_t>(elapsed));
    bytes[36] = flags;
}

// Games one click from the win: the click on cell 15 slides one tile along the row, one along the
// column, or three along the row.
const int32_t NEAR_SOLVED[3][16] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15},
};

enum class Command : int32_t {
    Click,
    Undo,
    Redo,
    Pause,
    New,
    Restart,
    Save,
    Load,
    PlantGood,
    PlantBad,
    DeleteFile,
    Resize,
    Minimize,
    Tick,
    Count
};

const char* const COMMAND_NAMES[] = {"Click",      "Undo",   "Redo",     "Pause",     "New",
                                     "Restart",    "Save",   "Load",     "PlantGood", "PlantBad",
                                     "DeleteFile", "Resize", "Minimize", "Tick"};

// Weights per thousand steps, in the order of Command. Under Wine a command that rewrites every
// tile (undo, redo, load, new) or redraws the menu bar costs milliseconds, a message box tens of
// them, while a tick or a refused click costs almost nothing: this mix keeps 100,000 steps to
// about two minutes. In the mixed phase the game is paused about half the time, so many clicks
// test the pause guard.
const int32_t MIXED_WEIGHTS[] = {450, 25, 15, 10, 3, 3, 16, 8, 3, 1, 1, 5, 1, 459};
const int32_t LONG_PLAY_WEIGHTS[] = {700, 30, 10, 1, 0, 0, 8, 0, 0, 0, 0, 3, 0, 248};

struct Coverage {
    int32_t byCommand[static_cast<int32_t>(Command::Count)];
    int32_t moves, refusedClicks, wins, fullPushes, undos, redos, loads, failedLoads, restartsCompared,
        ticksCounted, boxes;
};

class Soak {
public:
    explicit Soak(HWND window) : window_(window), random_(COMMAND_SEED), startedAt_(GetTickCount()) {
        DefaultSavePath(savePath_, SAVE_PATH_CAPACITY);
        lstrcpynW(folder_, savePath_, MAX_PATH);
        wchar_t* slash = wcsrchr(folder_, L'\\');
        if (slash != nullptr) *slash = 0;
        DeleteFileW(savePath_);
        model_.push_back(LiveState());
        index_ = 0;
        timerRunning_ = true;
        deals_[gameState.seed] = LiveState();
    }
    ~Soak() { DeleteFileW(savePath_); }

    const Coverage& Covered() const { return coverage_; }
    int32_t StepsDone() const { return step_; }

    ::testing::AssertionResult Run() {
        ::testing::AssertionResult initial = CheckInvariants(true);
        if (!initial) return initial << " (before the first command)";
        for (step_ = 0; step_ < STEPS; ++step_) {
            if (step_ % 1000 == 0) ArmWatchdog(60000);
            if (step_ % 10000 == 0 && step_ > 0) {
                std::printf("soak: step %d at %lu ms\n", step_,
                            static_cast<unsigned long>(GetTickCount() - startedAt_));
                std::fflush(stdout);
            }
            const Command command = Next();
            ++coverage_.byCommand[static_cast<int32_t>(command)];
            recent_[step_ % 16] = command;
            ::testing::AssertionResult result = Apply(command);
            if (result) result = CheckInvariants(step_ % FULL_CHECK_EVERY == 0);
            if (!result) return result << "\nat step " << step_ << " (" << Recent() << ")";
            if (step_ % PUMP_EVERY == 0) PumpPending();
        }
        return CheckInvariants(true);
    }

private:
    Command Next() {
        if (queued_ > 0) return queue_[--queued_];
        const bool longPlay = step_ % CYCLE_LENGTH >= CYCLE_LENGTH - LONG_PLAY_LENGTH;
        const int32_t* weights = longPlay ? LONG_PLAY_WEIGHTS : MIXED_WEIGHTS;
        int32_t total = 0;
        for (int32_t k = 0; k < static_cast<int32_t>(Command::Count); ++k)
            total += weights[k];
        int32_t pick = Uniform(0, total - 1);
        for (int32_t k = 0; k < static_cast<int32_t>(Command::Count); ++k) {
            if (pick < weights[k]) return static_cast<Command>(k);
            pick -= weights[k];
        }
        return Command::Tick;
    }

    // Queued commands run next, the last pushed first.
    void Queue(Command command) {
        if (queued_ < 4) queue_[queued_++] = command;
    }

    int32_t Uniform(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }

    std::string Recent() const {
        std::string out = "last commands:";
        for (int32_t k = step_ >= 15 ? step_ - 15 : 0; k <= step_; ++k)
            out += std::string(" ") + COMMAND_NAMES[static_cast<int32_t>(recent_[k % 16])];
        return out;
    }

    LRESULT Send(UINT message, WPARAM wParam) {
        ResetBoxes();
        return SendMessageW(window_, message, wParam, 0);
    }

    // No message box came up, or exactly one with this text and icon and the game's caption.
    ::testing::AssertionResult ExpectBoxes(const wchar_t* text, BoxIcon icon = BoxIcon::Error) {
        const CaughtBoxes& boxes = Boxes();
        coverage_.boxes += boxes.count;
        if (text == nullptr) {
            if (boxes.count == 0) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "unexpected box \"" << boxes.boxes[0].text << "\"";
        }
        if (boxes.count != 1)
            return ::testing::AssertionFailure() << boxes.count << " boxes, expected \"" << text << "\"";
        const CaughtBox& box = boxes.boxes[0];
        if (lstrcmpW(box.text, text) != 0 || lstrcmpW(box.caption, L"Quadrillo") != 0 || box.icon != icon)
            return ::testing::AssertionFailure()
                   << "box \"" << box.text << "\" captioned \"" << box.caption << "\" with icon "
                   << static_cast<int32_t>(box.icon) << ", expected \"" << text << "\"";
        return ::testing::AssertionSuccess();
    }

    // The live game equals `expected`; with a box open meanwhile the running clock may have ticked.
    ::testing::AssertionResult ExpectState(const State& expected, bool clockMayMove, const char* what) {
        const State live = LiveState();
        if (SameBut(live, expected, !clockMayMove)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << ":\n  live     " << Describe(live) << "\n  expected " << Describe(expected);
    }

    void Push(const State& s) {
        if (index_ + 1 < HISTORY_CAPACITY) {
            model_.resize(static_cast<size_t>(index_ + 1));
            model_.push_back(s);
            ++index_;
        } else {
            model_.erase(model_.begin());
            model_.push_back(s);
            ++coverage_.fullPushes;
        }
    }

    void ResetModel() {
        model_.assign(1, LiveState());
        index_ = 0;
    }

    ::testing::AssertionResult Apply(Command command) {
        const State before = LiveState();
        const uint32_t seedBefore = gameState.seed;
        const Board initialBefore = gameState.initialBoard;
        switch (command) {
            case Command::Click:
                return Click(before);
            case Command::Undo:
            case Command::Redo:
                return UndoRedo(before, command == Command::Undo);
            case Command::Pause: {
                Send(WM_COMMAND, IDM_PAUSE);
                State expected = before;
                expected.paused = before.paused ? 0 : 1;
                timerRunning_ = expected.paused == 0;
                return Both(ExpectBoxes(nullptr), ExpectState(expected, false, "after Pause"));
            }
            case Command::New:
            case Command::Restart:
                return Start(command == Command::New, seedBefore);
            case Command::Save:
                return Save(before, seedBefore, initialBefore);
            case Command::Load:
                return Load(before);
            case Command::PlantGood:
                return PlantGood();
            case Command::PlantBad:
                return PlantBad();
            case Command::DeleteFile:
                DeleteFileW(savePath_);
                fileExpected_ = Expected::None;
                return ::testing::AssertionSuccess();
            case Command::Resize:
                return Resize();
            case Command::Minimize:
                return Minimize();
            case Command::Tick:
                return Tick(before);
            case Command::Count:
                break;
        }
        return ::testing::AssertionFailure() << "no such command";
    }

    static ::testing::AssertionResult Both(::testing::AssertionResult a, ::testing::AssertionResult b) {
        return a ? b : a;
    }

    ::testing::AssertionResult Click(const State& before) {
        // Half the clicks aim at the gap's row or column, so that most of them move something.
        int32_t cell = Uniform(0, 15);
        if (Uniform(0, 1) == 0) {
            const int32_t k = Uniform(0, 3);
            cell = Uniform(0, 1) == 0 ? (before.gapIndex / 4) * 4 + k : k * 4 + before.gapIndex % 4;
        }
        if (queuedWinningClick_) {
            cell = 15;
            queuedWinningClick_ = false;
        }
        Send(WM_COMMAND, static_cast<WPARAM>(IDC_TILE_FIRST + cell));
        State expected = before;
        const bool moves =
            before.paused == 0 && before.solved == 0 && Slide(expected.board.cells, expected.gapIndex, cell);
        if (!moves) {
            ++coverage_.refusedClicks;
            return Both(ExpectBoxes(nullptr), ExpectState(before, false, "after a click that moves nothing"));
        }
        ++coverage_.moves;
        expected.moveCount = before.moveCount + 1;
        const wchar_t* box = nullptr;
        wchar_t text[128];
        if (BoardSolved(expected.board.cells)) {
            expected.solved = 1;
            ++coverage_.wins;
            const int32_t s = before.elapsedSeconds;
            std::swprintf(
                text, 128,
                L"Congratulations! You solved the puzzle!\n\nTotal Moves: %u\nTotal Time: %02d:%02d:%02d",
                expected.moveCount, s / 3600, (s % 3600) / 60, s % 60);
            box = text;
        }
        ::testing::AssertionResult result = Both(ExpectBoxes(box, BoxIcon::Information),
                                                 ExpectState(expected, false, "after a sliding click"));
        if (!result) return result;
        Push(LiveState());
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult UndoRedo(const State& before, bool undo) {
        Send(WM_COMMAND, undo ? IDM_UNDO : IDM_REDO);
        const int32_t target = undo ? index_ - 1 : index_ + 1;
        if (target < 0 || target >= static_cast<int32_t>(model_.size()))
            return Both(ExpectBoxes(nullptr), ExpectState(before, false,
                                                          undo ? "after Undo at the oldest state"
                                                               : "after Redo at the newest state"));
        index_ = target;
        ++(undo ? coverage_.undos : coverage_.redos);
        // An undo is often taken back at once.
        if (undo && Uniform(0, 2) == 0) Queue(Command::Redo);
        const State& expected = model_[static_cast<size_t>(index_)];
        timerRunning_ = expected.paused == 0 && expected.solved == 0;
        return Both(ExpectBoxes(nullptr), ExpectState(expected, false, undo ? "after Undo" : "after Redo"));
    }

    ::testing::AssertionResult Start(bool fresh, uint32_t seedBefore) {
        Send(WM_COMMAND, fresh ? IDM_NEW : IDM_RESTART);
        const State live = LiveState();
        if (!fresh && gameState.seed != seedBefore)
            return ::testing::AssertionFailure() << "Restart changed the seed";
        const Board& board = live.board;
        if (!Permutation(live.board.cells) || !IsSolvable(board) || IsSolved(board) || live.moveCount != 0 ||
            live.elapsedSeconds != 0 || live.paused != 0 || live.solved != 0 ||
            gameState.initialBoard != board)
            return ::testing::AssertionFailure()
                   << (fresh ? "New" : "Restart") << " dealt " << Describe(live);
        auto known = deals_.find(gameState.seed);
        if (known != deals_.end()) {
            if (!fromSameSeed(known->second, live))
                return ::testing::AssertionFailure()
                       << "seed " << gameState.seed << " dealt " << Describe(live) << ", before "
                       << Describe(known->second);
            if (!fresh) ++coverage_.restartsCompared;
        } else {
            deals_[gameState.seed] = live;
        }
        ResetModel();
        timerRunning_ = true;
        return ExpectBoxes(nullptr);
    }

    static bool fromSameSeed(const State& a, const State& b) { return a.board == b.board; }

    ::testing::AssertionResult Save(const State& before, uint32_t seedBefore, const Board& initialBefore) {
        Send(WM_COMMAND, IDM_SAVE);
        ::testing::AssertionResult result =
            Both(ExpectBoxes(nullptr), ExpectState(before, false, "after Save"));
        if (!result) return result;
        const FileRecord r = ReadRecord(savePath_);
        if (!r.valid)
            return ::testing::AssertionFailure() << "Save wrote " << r.size << " bytes, not a valid record";
        State saved = before;
        for (int32_t i = 0; i < 16; ++i)
            saved.board[i] = r.board[i];
        saved.moveCount = r.moves;
        saved.elapsedSeconds = r.elapsed;
        saved.paused = r.flags & 1;
        saved.solved = (r.flags >> 1) & 1;
        bool initialSame = true;
        for (int32_t i = 0; i < 16; ++i)
            initialSame = initialSame && r.initial[i] == initialBefore[i];
        if (!Same(saved, before) || r.seed != seedBefore || !initialSame)
            return ::testing::AssertionFailure()
                   << "saved " << Describe(saved) << " seed " << r.seed << ", the game was "
                   << Describe(before) << " seed " << seedBefore;
        fileExpected_ = Expected::Valid;
        return CheckFile(true);
    }

    ::testing::AssertionResult Load(const State& before) {
        const FileRecord r = ReadRecord(savePath_);
        const uint32_t seedBefore = gameState.seed;
        Send(WM_COMMAND, IDM_LOAD);
        const bool running = before.paused == 0 && before.solved == 0;
        const wchar_t* failure = nullptr;
        if (!r.present)
            failure = L"Could not open save file.";
        else if (r.size < 37)
            failure = L"Could not read save file.";
        else if (!r.formatOk)
            failure = L"Invalid save file format.";
        else if (!r.contentsOk)
            failure = L"Save file contents are invalid.";
        if (failure != nullptr) {
            ++coverage_.failedLoads;
            ::testing::AssertionResult result =
                Both(ExpectBoxes(failure), ExpectState(before, running, "after a failed Load"));
            if (!result || gameState.seed == seedBefore) return result;
            return ::testing::AssertionFailure() << "a failed Load changed the seed";
        }
        State expected = before;
        for (int32_t i = 0; i < 16; ++i) {
            expected.board[i] = r.board[i];
            if (r.board[i] == 0) expected.gapIndex = i;
        }
        expected.moveCount = r.moves;
        expected.elapsedSeconds = r.elapsed;
        expected.paused = r.flags & 1;
        expected.solved = (r.flags >> 1) & 1;
        ::testing::AssertionResult result =
            Both(ExpectBoxes(nullptr), ExpectState(expected, false, "after Load"));
        if (!result) return result;
        bool initialSame = true;
        for (int32_t i = 0; i < 16; ++i)
            initialSame = initialSame && gameState.initialBoard[i] == r.initial[i];
        if (gameState.seed != r.seed || !initialSame)
            return ::testing::AssertionFailure()
                   << "Load took seed " << gameState.seed << ", the file holds " << r.seed;
        ++coverage_.loads;
        ResetModel();
        timerRunning_ = expected.paused == 0 && expected.solved == 0;
        return ::testing::AssertionSuccess();
    }

    // A valid record one click from the win, with flags, moves and clock drawn from the edges.
    ::testing::AssertionResult PlantGood() {
        const int32_t(&board)[16] = NEAR_SOLVED[Uniform(0, 2)];
        const int32_t(&initial)[16] = NEAR_SOLVED[Uniform(0, 2)];
        static const uint32_t moves[] = {0, 41, 0xFFFFFFFFu, 511};
        static const int32_t clocks[] = {0, 3725, -61, 360000, 2147483000};
        static const uint8_t flags[] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 0xFC};
        uint8_t bytes[37];
        EncodeRecord(bytes, board, initial, static_cast<uint32_t>(Uniform(1000, 1003)), moves[Uniform(0, 3)],
                     clocks[Uniform(0, 4)], flags[Uniform(0, 9)]);
        if (!WriteFileBytes(savePath_, bytes, 37))
            return ::testing::AssertionFailure() << "could not plant a save file";
        fileExpected_ = Expected::Planted;
        // Load it next, and most times try the winning click right after.
        if (Uniform(0, 3) != 0) {
            queuedWinningClick_ = true;
            Queue(Command::Click);
        }
        Queue(Command::Load);
        return ::testing::AssertionSuccess();
    }

    // A file that a load must refuse, each with its own message.
    ::testing::AssertionResult PlantBad() {
        uint8_t bytes[37];
        EncodeRecord(bytes, NEAR_SOLVED[0], NEAR_SOLVED[1], 7, 3, 4, 0);
        uint32_t size = 37;
        switch (Uniform(0, 2)) {
            case 0:
                size = 36;
                break;  // cut short
            case 1:
                bytes[3] = '2';
                break;  // wrong magic
            case 2:     // the initial board solved: 11 12 | 13 14 | 15 gap
                bytes[21] = 0xCB;
                bytes[22] = 0xED;
                bytes[23] = 0x0F;
                break;
        }
        if (!WriteFileBytes(savePath_, bytes, size))
            return ::testing::AssertionFailure() << "could not plant a file";
        fileExpected_ = Expected::Planted;
        Queue(Command::Load);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Resize() {
        if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
        const int32_t w = Uniform(200, 900), h = Uniform(240, 800);
        ResetBoxes();
        SetWindowPos(window_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r;
        GetWindowRect(window_, &r);
        const int32_t wantW = w < 260 ? 260 : w, wantH = h < 300 ? 300 : h;
        if (r.right - r.left != wantW || r.bottom - r.top != wantH)
            return ::testing::AssertionFailure() << "asked for " << w << "x" << h << ", the window is "
                                                 << r.right - r.left << "x" << r.bottom - r.top;
        return Both(ExpectBoxes(nullptr), CheckLayout());
    }

    ::testing::AssertionResult Minimize() {
        ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_MINIMIZE);
        return CheckLayout();
    }

    ::testing::AssertionResult Tick(const State& before) {
        const int64_t first = UnixNow();
        const LRESULT result = Send(WM_TIMER, CLOCK_TIMER_ID);
        const int64_t last = UnixNow();
        if (result != 0) return ::testing::AssertionFailure() << "WM_TIMER 3001 returned " << result;
        if (before.paused != 0 || before.solved != 0)
            return ExpectState(before, false, "after a tick while paused or solved");
        const int32_t low = static_cast<int32_t>(first - gameState.startTime);
        const int32_t high = static_cast<int32_t>(last - gameState.startTime);
        const int32_t now = gameState.elapsedSeconds;
        if (now != low && now != high)
            return ::testing::AssertionFailure()
                   << "the tick set the clock to " << now << ", expected " << low;
        State expected = before;
        expected.elapsedSeconds = now;
        ++coverage_.ticksCounted;
        return ExpectState(expected, false, "after a tick");
    }

    ::testing::AssertionResult CheckLayout() {
        RECT client;
        GetClientRect(window_, &client);
        const int32_t W = client.right - client.left, H = client.bottom - client.top;
        int32_t tw = ((W - 2 > 0 ? W - 2 : 0) - 3) / 4, th = ((H - 34 > 0 ? H - 34 : 0) - 3) / 4;
        if (tw < 1) tw = 1;
        if (th < 1) th = 1;
        for (int32_t i = 0; i < 16; ++i) {
            const RECT r = ChildRect(uiState.tileButtons[i]);
            const int32_t x = 1 + (tw + 1) * (i % 4), y = 33 + (th + 1) * (i / 4);
            if (r.left != x || r.top != y || r.right - r.left != tw || r.bottom - r.top != th)
                return ::testing::AssertionFailure()
                       << "tile " << i << " at " << r.left << "," << r.top << " " << r.right - r.left << "x"
                       << r.bottom - r.top << " in a " << W << "x" << H << " client area";
        }
        const RECT time = ChildRect(uiState.timeLabel);
        if (time.left != W - 170 || time.top != 8)
            return ::testing::AssertionFailure()
                   << "Time label at " << time.left << " in a " << W << " wide client area";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult CheckInvariants(bool full) {
        const State live = LiveState();
        if (!Permutation(live.board.cells))
            return ::testing::AssertionFailure() << "not a permutation: " << Describe(live);
        if (live.gapIndex < 0 || live.gapIndex > 15 || live.board[live.gapIndex] != 0)
            return ::testing::AssertionFailure() << "gapIndex off the gap: " << Describe(live);
        if ((live.paused != 0 && live.paused != 1) || (live.solved != 0 && live.solved != 1))
            return ::testing::AssertionFailure() << "flags not 0 or 1: " << Describe(live);
        if (history.historyCount < 1 || history.historyCount > HISTORY_CAPACITY || history.historyIndex < 0 ||
            history.historyIndex >= history.historyCount)
            return ::testing::AssertionFailure()
                   << "history " << history.historyIndex << " of " << history.historyCount;
        if (history.historyCount != static_cast<int32_t>(model_.size()) || history.historyIndex != index_)
            return ::testing::AssertionFailure()
                   << "history " << history.historyIndex << " of " << history.historyCount
                   << ", the model has " << index_ << " of " << model_.size();
        // After the snapshot was taken the clock ticks on and Pause may toggle: the rest must agree.
        if (!SameBut(SlotState(index_), live, false, false))
            return ::testing::AssertionFailure()
                   << "the current history slot is not the live game: " << Describe(SlotState(index_))
                   << " vs " << Describe(live);
        if ((gameState.clockTimer != 0) != timerRunning_)
            return ::testing::AssertionFailure()
                   << "clock timer " << (gameState.clockTimer ? "runs" : "stopped") << ", expected "
                   << (timerRunning_ ? "running" : "stopped") << " with " << Describe(live);
        ::testing::AssertionResult tiles = TilesMirrorBoard();
        if (!tiles) return tiles;
        const bool undoGrayed = (GetMenuState(uiState.menuBar, IDM_UNDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
        const bool redoGrayed = (GetMenuState(uiState.menuBar, IDM_REDO, MF_BYCOMMAND) & MF_GRAYED) != 0;
        if (undoGrayed != (index_ <= 0) || redoGrayed != (index_ + 1 >= static_cast<int32_t>(model_.size())))
            return ::testing::AssertionFailure()
                   << "Undo " << (undoGrayed ? "grayed" : "enabled") << ", Redo "
                   << (redoGrayed ? "grayed" : "enabled") << " at " << index_ << " of " << model_.size();
        wchar_t pause[128];
        MenuText(uiState.fileMenu, IDM_PAUSE, MF_BYCOMMAND, pause);
        if (lstrcmpW(pause, live.paused ? L"Resume" : L"Pause") != 0)
            return ::testing::AssertionFailure()
                   << "the Pause item reads \"" << pause << "\" with paused " << live.paused;
        if (full) {
            ::testing::AssertionResult file = CheckFile(true);
            if (!file) return file;
        }
        if (full) {
            for (int32_t slot = 0; slot < static_cast<int32_t>(model_.size()); ++slot) {
                if (!Same(SlotState(slot), model_[static_cast<size_t>(slot)]))
                    return ::testing::AssertionFailure()
                           << "history slot " << slot << " holds " << Describe(SlotState(slot))
                           << ", the model " << Describe(model_[static_cast<size_t>(slot)]);
            }
            if (!IsIconic(window_)) {
                ::testing::AssertionResult layout = CheckLayout();
                if (!layout) return layout;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // A file the program wrote is a valid record, and no temporary file is left beside it.
    ::testing::AssertionResult CheckFile(bool listFolder) {
        const FileRecord r = ReadRecord(savePath_);
        if (fileExpected_ == Expected::Valid && !r.valid)
            return ::testing::AssertionFailure()
                   << "the save file (" << r.size << " bytes) is not a valid record";
        if (fileExpected_ == Expected::None && r.present)
            return ::testing::AssertionFailure() << "a save file appeared without a Save";
        if (listFolder) {
            wchar_t names[1024];
            const int32_t count = ListFolder(folder_, names);
            const int32_t wanted = r.present ? 2 : 1;
            if (count != wanted) return ::testing::AssertionFailure() << "the folder holds " << names;
        }
        return ::testing::AssertionSuccess();
    }

    enum class Expected : int32_t { None, Valid, Planted };

    HWND window_;
    std::mt19937 random_;
    DWORD startedAt_;
    wchar_t savePath_[SAVE_PATH_CAPACITY] = {};
    wchar_t folder_[MAX_PATH] = {};
    std::vector<State> model_;
    int32_t index_ = 0;
    bool timerRunning_ = true;
    std::map<uint32_t, State> deals_;
    Expected fileExpected_ = Expected::None;
    bool queuedWinningClick_ = false;
    Command queue_[4] = {};
    int32_t queued_ = 0;
    int32_t step_ = 0;
    Command recent_[16] = {};
    Coverage coverage_ = {};
};

bool RunningAsCopy() {
    wchar_t value[4];
    return GetEnvironmentVariableW(COPY_VARIABLE, value, 4) > 0;
}

// The default save file lies beside the running exe, in a folder that other test programs share
// while they run in parallel: the soak runs as a copy of this exe in a folder of its own.
void RunAsCopy() {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    wchar_t copy[MAX_PATH];
    folder.Join(COPY_NAME, copy);
    ASSERT_TRUE(CopyFileW(self, copy, TRUE));
    wchar_t commandLine[MAX_PATH + 64];
    wsprintfW(commandLine, L"\"%s\" --gtest_filter=SoakTest.*", copy);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    std::fflush(stdout);
    SetEnvironmentVariableW(COPY_VARIABLE, L"1");
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessW(copy, commandLine, nullptr, nullptr, TRUE, 0, nullptr, folder.Path(),
                                        &startup, &process);
    SetEnvironmentVariableW(COPY_VARIABLE, nullptr);
    ASSERT_TRUE(started) << "CreateProcessW failed: " << GetLastError();
    const DWORD waited = WaitForSingleObject(process.hProcess, COPY_TIMEOUT_MS);
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 98);
        WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the soak did not end within " << COPY_TIMEOUT_MS << " ms";
    EXPECT_EQ(code, 0u) << "the soak in the copy failed (its output is above)";
}

void RunSoak() {
    ArmWatchdog(60000);
    InstallBoxCatcher();
    HWND window = MakeMainWindow(SW_SHOWNORMAL);
    ASSERT_NE(window, nullptr);
    const DWORD startedAt = GetTickCount();
    {
        Soak soak(window);
        const ::testing::AssertionResult result = soak.Run();
        const Coverage& c = soak.Covered();
        std::printf(
            "soak: %d steps in %lu ms; %d moves, %d refused clicks, %d wins, %d pushes into a full "
            "history, %d undos, %d redos, %d loads, %d failed loads, %d restarts compared with "
            "their deal, %d ticks counted, %d message boxes\n",
            soak.StepsDone(), static_cast<unsigned long>(GetTickCount() - startedAt), c.moves,
            c.refusedClicks, c.wins, c.fullPushes, c.undos, c.redos, c.loads, c.failedLoads,
            c.restartsCompared, c.ticksCounted, c.boxes);
        std::fflush(stdout);
        EXPECT_TRUE(result);
        if (result) {
            // The run must have reached what it claims to soak, or it proves little.
            EXPECT_GE(c.wins, 20);
            EXPECT_GE(c.fullPushes, 1);
            EXPECT_GE(c.failedLoads, 20);
            EXPECT_GE(c.loads, 100);
            EXPECT_GE(c.restartsCompared, 10);
            EXPECT_GE(c.undos, 500);
            EXPECT_GE(c.redos, 200);
        }
    }
    EXPECT_TRUE(DestroyMainWindow());
    UninstallBoxCatcher();
}

TEST(SoakTest, RandomCommandsKeepTheGameConsistent) {
    if (RunningAsCopy()) {
        RunSoak();
    } else {
        RunAsCopy();
    }
}

}  // namespace
