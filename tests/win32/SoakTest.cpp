// SoakTest.cpp: up to 100,000 random player commands on the real main window (as many as a minute
// allows, and never fewer than 20,000), each followed by the game's invariants and by the result
// that a small model of the game predicts.
//
// The commands, their weights and how each is done are the soak driver's (SoakDriver.h), shared
// with the allocation benchmark; the rules the results are predicted by (the slide, the layout,
// the save record) are the test oracle's, not the program's. After every step: the board is a
// permutation with gapIndex on its gap, the history counters are in bounds and match the model's,
// the flags are 0 or 1, the clock timer runs exactly when it should, the tiles mirror the board, the
// Undo/Redo gray states and the Pause text match the state, and any save file the program wrote is
// a valid 37-byte record. Every 100 steps the whole history, the layout and the folder are
// compared as well.
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "Oracle.h"
#include "SaveLoad.h"
#include "SaveTestFiles.h"
#include "SoakDriver.h"
#include "TestCopy.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

constexpr int32_t FULL_CHECK_EVERY = 100;
// The soak runs SOAK_STEPS steps or for this long, whichever ends first, so that a slow machine
// does fewer steps rather than taking longer: what it checks is the same after every step.
constexpr DWORD SOAK_BUDGET_MS = 60000;
// It never stops before one whole cycle of the driver's mix (a mixed phase with every command, then
// a long play that fills the history and drops its oldest states): the coverage below is what one
// cycle reaches, the same on any machine, since every draw comes from the one seeded generator.
constexpr int32_t SOAK_LEAST_STEPS = SOAK_CYCLE_STEPS;
// A hang, not a slow machine: this long without a completed step ends the soak.
constexpr DWORD NO_PROGRESS_MS = 60000;
const wchar_t COPY_VARIABLE[] = L"QUADRILLO_SOAK_COPY";
const wchar_t COPY_NAME[] = L"win32_SoakTest.exe";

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

// A save file as it lies on disk, judged by the oracle rather than by the program's decoder.
struct FileRecord {
    bool present;
    int32_t size;
    bool formatOk;    // magic and version
    bool contentsOk;  // both boards permutations and solvable, the initial one unsolved
    bool valid;       // all that, and no unused flag bit set: as the program writes a record
    oracle::Record record;
};

FileRecord ReadRecord(const wchar_t* path) {
    FileRecord r = {};
    uint8_t bytes[64];
    r.size = ReadFileBytes(path, bytes, 64);
    r.present = r.size >= 0;
    if (r.size != oracle::RECORD_SIZE) return r;
    uint8_t exact[oracle::RECORD_SIZE];
    std::memcpy(exact, bytes, sizeof exact);
    const oracle::ParsedRecord parsed = oracle::ParseRecord(exact);
    r.record = parsed.record;
    r.formatOk = parsed.formatOk;
    r.contentsOk = parsed.contentsOk;
    r.valid = r.formatOk && r.contentsOk && (r.record.flags & 0xFC) == 0;
    return r;
}

bool SameBoard(const Board& a, const int32_t (&b)[16]) {
    for (int32_t i = 0; i < 16; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

::testing::AssertionResult SameRect(const RECT& r, const oracle::Rect& want, const char* what, int32_t W,
                                    int32_t H) {
    if (r.left == want.x && r.top == want.y && r.right - r.left == want.width && r.bottom - r.top == want.height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at " << r.left << "," << r.top << " " << r.right - r.left
                                         << "x" << r.bottom - r.top << " in a " << W << "x" << H
                                         << " client area, expected " << want.x << "," << want.y << " "
                                         << want.width << "x" << want.height;
}

constexpr int32_t COMMANDS = static_cast<int32_t>(SoakCommand::Count);

struct Coverage {
    int32_t byCommand[COMMANDS];
    int32_t moves, refusedClicks, wins, fullPushes, undos, redos, loads, failedLoads, restartsCompared,
        ticksCounted, boxes;
};

class Soak {
public:
    explicit Soak(HWND window) : window_(window), driver_(window, savePath_), startedAt_(GetTickCount()) {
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
        for (step_ = 0; step_ < SOAK_STEPS; ++step_) {
            NoteProgress();
            const DWORD spent = GetTickCount() - startedAt_;
            if (step_ >= SOAK_LEAST_STEPS && spent >= SOAK_BUDGET_MS) break;
            if (step_ % 10000 == 0 && step_ > 0) {
                const Coverage& c = coverage_;
                std::printf("soak: step %d at %lu ms (%d wins, %d pushes into a full history, %d loads, %d "
                            "failed loads, %d restarts compared, %d undos, %d redos)\n",
                            step_, static_cast<unsigned long>(spent), c.wins, c.fullPushes, c.loads,
                            c.failedLoads, c.restartsCompared, c.undos, c.redos);
                std::fflush(stdout);
            }
            const SoakCommand command = driver_.Next(step_);
            ++coverage_.byCommand[static_cast<int32_t>(command)];
            recent_[step_ % 16] = command;
            ::testing::AssertionResult result = Apply(command);
            if (result) result = CheckInvariants(step_ % FULL_CHECK_EVERY == 0);
            if (!result) return result << "\nat step " << step_ << " (" << Recent() << ")";
            if (step_ % SOAK_PUMP_EVERY == 0) PumpPending();
        }
        return CheckInvariants(true);
    }

private:
    std::string Recent() const {
        std::string out = "last commands:";
        for (int32_t k = step_ >= 15 ? step_ - 15 : 0; k <= step_; ++k)
            out += std::string(" ") + SoakCommandName(recent_[k % 16]);
        return out;
    }

    // No message box came up, or exactly one with this text and icon, the game's caption and OK alone,
    // owned by the main window.
    ::testing::AssertionResult ExpectBoxes(const wchar_t* text, BoxIcon icon = BoxIcon::Error) {
        coverage_.boxes += Boxes().count;
        return text == nullptr ? ShowedNoBox() : ShowedOnlyBox(text, icon);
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

    // The driver does the command; what it did is then checked against the model.
    ::testing::AssertionResult Apply(SoakCommand command) {
        const State before = LiveState();
        const uint32_t seedBefore = gameState.seed;
        const Board initialBefore = gameState.initialBoard;
        // A load is judged by the file as it lies before the command.
        const FileRecord file = command == SoakCommand::Load ? ReadRecord(savePath_) : FileRecord{};
        const SoakAction action = driver_.Perform(command);
        switch (command) {
            case SoakCommand::Click:
                return Click(before, action.cell);
            case SoakCommand::Undo:
            case SoakCommand::Redo:
                return UndoRedo(before, command == SoakCommand::Undo);
            case SoakCommand::Pause: {
                State expected = before;
                expected.paused = before.paused ? 0 : 1;
                timerRunning_ = expected.paused == 0;
                return Both(ExpectBoxes(nullptr), ExpectState(expected, false, "after Pause"));
            }
            case SoakCommand::New:
            case SoakCommand::Restart:
                return Start(command == SoakCommand::New, seedBefore);
            case SoakCommand::Save:
                return Save(before, seedBefore, initialBefore);
            case SoakCommand::Load:
                return Load(before, seedBefore, file);
            case SoakCommand::PlantGood:
            case SoakCommand::PlantBad:
                if (!action.planted) return ::testing::AssertionFailure() << "could not plant a save file";
                fileExpected_ = Expected::Planted;
                return ::testing::AssertionSuccess();
            case SoakCommand::DeleteFile:
                fileExpected_ = Expected::None;
                return ::testing::AssertionSuccess();
            case SoakCommand::Resize:
                return Resize(action);
            case SoakCommand::Minimize:
                return CheckLayout();
            case SoakCommand::Tick:
                return Tick(before, action);
            case SoakCommand::Count:
                break;
        }
        return ::testing::AssertionFailure() << "no such command";
    }

    static ::testing::AssertionResult Both(::testing::AssertionResult a, ::testing::AssertionResult b) {
        return a ? b : a;
    }

    ::testing::AssertionResult Click(const State& before, int32_t cell) {
        State expected = before;
        const bool moves = before.paused == 0 && before.solved == 0 &&
                           oracle::Slide(expected.board.cells, expected.gapIndex, cell);
        if (!moves) {
            ++coverage_.refusedClicks;
            return Both(ExpectBoxes(nullptr), ExpectState(before, false, "after a click that moves nothing"));
        }
        ++coverage_.moves;
        expected.moveCount = before.moveCount + 1;
        const wchar_t* box = nullptr;
        wchar_t text[128];
        if (oracle::IsSolved(expected.board.cells)) {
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
        const int32_t target = undo ? index_ - 1 : index_ + 1;
        if (target < 0 || target >= static_cast<int32_t>(model_.size()))
            return Both(ExpectBoxes(nullptr), ExpectState(before, false,
                                                          undo ? "after Undo at the oldest state"
                                                               : "after Redo at the newest state"));
        index_ = target;
        ++(undo ? coverage_.undos : coverage_.redos);
        const State& expected = model_[static_cast<size_t>(index_)];
        timerRunning_ = expected.paused == 0 && expected.solved == 0;
        return Both(ExpectBoxes(nullptr), ExpectState(expected, false, undo ? "after Undo" : "after Redo"));
    }

    ::testing::AssertionResult Start(bool fresh, uint32_t seedBefore) {
        const State live = LiveState();
        if (!fresh && gameState.seed != seedBefore)
            return ::testing::AssertionFailure() << "Restart changed the seed";
        const int32_t(&cells)[16] = live.board.cells;
        if (!oracle::IsPermutation(cells) || !oracle::IsSolvable(cells) || oracle::IsSolved(cells) ||
            live.moveCount != 0 || live.elapsedSeconds != 0 || live.paused != 0 || live.solved != 0 ||
            gameState.initialBoard != live.board)
            return ::testing::AssertionFailure()
                   << (fresh ? "New" : "Restart") << " dealt " << Describe(live);
        auto known = deals_.find(gameState.seed);
        if (known != deals_.end()) {
            if (known->second.board != live.board)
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

    ::testing::AssertionResult Save(const State& before, uint32_t seedBefore, const Board& initialBefore) {
        ::testing::AssertionResult result =
            Both(ExpectBoxes(nullptr), ExpectState(before, false, "after Save"));
        if (!result) return result;
        const FileRecord r = ReadRecord(savePath_);
        if (!r.valid)
            return ::testing::AssertionFailure() << "Save wrote " << r.size << " bytes, not a valid record";
        State saved = before;
        for (int32_t i = 0; i < 16; ++i)
            saved.board[i] = r.record.board[i];
        saved.moveCount = r.record.moveCount;
        saved.elapsedSeconds = r.record.elapsedSeconds;
        saved.paused = r.record.flags & 1;
        saved.solved = (r.record.flags >> 1) & 1;
        if (!Same(saved, before) || r.record.seed != seedBefore || !SameBoard(initialBefore, r.record.initialBoard))
            return ::testing::AssertionFailure()
                   << "saved " << Describe(saved) << " seed " << r.record.seed << ", the game was "
                   << Describe(before) << " seed " << seedBefore;
        fileExpected_ = Expected::Valid;
        return CheckFile(true);
    }

    ::testing::AssertionResult Load(const State& before, uint32_t seedBefore, const FileRecord& r) {
        const bool running = before.paused == 0 && before.solved == 0;
        const wchar_t* failure = nullptr;
        if (!r.present)
            failure = L"Could not open save file.";
        else if (r.size < oracle::RECORD_SIZE)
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
        for (int32_t i = 0; i < 16; ++i)
            expected.board[i] = r.record.board[i];
        expected.gapIndex = oracle::GapOf(r.record.board);
        expected.moveCount = r.record.moveCount;
        expected.elapsedSeconds = r.record.elapsedSeconds;
        expected.paused = r.record.flags & 1;
        expected.solved = (r.record.flags >> 1) & 1;
        ::testing::AssertionResult result =
            Both(ExpectBoxes(nullptr), ExpectState(expected, false, "after Load"));
        if (!result) return result;
        if (gameState.seed != r.record.seed || !SameBoard(gameState.initialBoard, r.record.initialBoard))
            return ::testing::AssertionFailure()
                   << "Load took seed " << gameState.seed << ", the file holds " << r.record.seed;
        ++coverage_.loads;
        ResetModel();
        timerRunning_ = expected.paused == 0 && expected.solved == 0;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Resize(const SoakAction& action) {
        const int32_t w = action.width, h = action.height;
        RECT r;
        GetWindowRect(window_, &r);
        const int32_t wantW = w < 260 ? 260 : w, wantH = h < 300 ? 300 : h;
        if (r.right - r.left != wantW || r.bottom - r.top != wantH)
            return ::testing::AssertionFailure() << "asked for " << w << "x" << h << ", the window is "
                                                 << r.right - r.left << "x" << r.bottom - r.top;
        return Both(ExpectBoxes(nullptr), CheckLayout());
    }

    ::testing::AssertionResult Tick(const State& before, const SoakAction& action) {
        if (action.result != 0) return ::testing::AssertionFailure() << "WM_TIMER 3001 returned " << action.result;
        if (before.paused != 0 || before.solved != 0)
            return ExpectState(before, false, "after a tick while paused or solved");
        const int32_t low = static_cast<int32_t>(action.timeBefore - gameState.startTime);
        const int32_t high = static_cast<int32_t>(action.timeAfter - gameState.startTime);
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
        for (int32_t i = 0; i < 16; ++i) {
            ::testing::AssertionResult tile =
                SameRect(ChildRect(uiState.tileButtons[i]), oracle::TileRect(W, H, i), "a tile", W, H);
            if (!tile) return tile << " (tile " << i << ")";
        }
        ::testing::AssertionResult moves =
            SameRect(ChildRect(uiState.movesLabel), oracle::MovesLabelRect(W, H), "the Moves label", W, H);
        if (!moves) return moves;
        return SameRect(ChildRect(uiState.timeLabel), oracle::TimeLabelRect(W, H), "the Time label", W, H);
    }

    ::testing::AssertionResult CheckInvariants(bool full) {
        const State live = LiveState();
        if (!oracle::IsPermutation(live.board.cells))
            return ::testing::AssertionFailure() << "not a permutation: " << Describe(live);
        if (oracle::GapOf(live.board.cells) != live.gapIndex)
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
        const bool undoGrayed = Grayed(IDM_UNDO);
        const bool redoGrayed = Grayed(IDM_REDO);
        if (undoGrayed != (index_ <= 0) || redoGrayed != (index_ + 1 >= static_cast<int32_t>(model_.size())))
            return ::testing::AssertionFailure()
                   << "Undo " << (undoGrayed ? "grayed" : "enabled") << ", Redo "
                   << (redoGrayed ? "grayed" : "enabled") << " at " << index_ << " of " << model_.size();
        ::testing::AssertionResult pause = PauseItemReads(live.paused ? L"Resume" : L"Pause");
        if (!pause) return pause << " with paused " << live.paused;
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
    wchar_t savePath_[SAVE_PATH_CAPACITY] = {};
    SoakDriver driver_;
    DWORD startedAt_;
    wchar_t folder_[MAX_PATH] = {};
    std::vector<State> model_;
    int32_t index_ = 0;
    bool timerRunning_ = true;
    std::map<uint32_t, State> deals_;
    Expected fileExpected_ = Expected::None;
    int32_t step_ = 0;
    SoakCommand recent_[16] = {};
    Coverage coverage_ = {};
};

// The default save file lies beside the running exe, in a folder that other test programs share
// while they run in parallel: the soak runs as a copy of this exe in a folder of its own. The copy
// is waited for without a limit of time: its own watchdog ends it when no step completes for
// NO_PROGRESS_MS, however long the whole run takes on a slow machine.
void RunAsCopy() {
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    wchar_t copy[MAX_PATH];
    folder.Join(COPY_NAME, copy);
    const DWORD code = RunTestCopy(copy, L"SoakTest.*", folder.Path(), COPY_VARIABLE);
    ASSERT_NE(code, TEST_COPY_NOT_MADE) << "this exe could not be copied to a folder of its own";
    ASSERT_NE(code, TEST_COPY_NOT_STARTED) << "the soak's copy could not be started";
    ASSERT_NE(code, TEST_COPY_LOST) << "the wait for the soak's copy failed";
    EXPECT_EQ(code, 0u) << "the soak in the copy failed (its output is above; 99: its watchdog saw no "
                           "step complete for "
                        << NO_PROGRESS_MS << " ms)";
}

void RunSoak() {
    ArmWatchdog(NO_PROGRESS_MS);
    InstallBoxCatcher();
    HWND window = MakeMainWindow(SW_SHOWNORMAL);
    ASSERT_NE(window, nullptr);
    const DWORD startedAt = GetTickCount();
    {
        Soak soak(window);
        const ::testing::AssertionResult result = soak.Run();
        const Coverage& c = soak.Covered();
        std::printf(
            "soak: %d of %d steps in %lu ms (budget %lu ms, at least %d steps); %d moves, %d refused clicks, %d wins, %d pushes into a full "
            "history, %d undos, %d redos, %d loads, %d failed loads, %d restarts compared with "
            "their deal, %d ticks counted, %d message boxes\n",
            soak.StepsDone(), SOAK_STEPS, static_cast<unsigned long>(GetTickCount() - startedAt),
            static_cast<unsigned long>(SOAK_BUDGET_MS), SOAK_LEAST_STEPS, c.moves,
            c.refusedClicks, c.wins, c.fullPushes, c.undos, c.redos, c.loads, c.failedLoads,
            c.restartsCompared, c.ticksCounted, c.boxes);
        std::fflush(stdout);
        EXPECT_TRUE(result);
        if (result) {
            // The run must have reached what it claims to soak, or it proves little: the least that
            // the first SOAK_LEAST_STEPS steps reach (a longer run reaches more).
            EXPECT_GE(c.wins, 20);
            EXPECT_GE(c.fullPushes, 1);
            EXPECT_GE(c.failedLoads, 20);
            EXPECT_GE(c.loads, 100);
            EXPECT_GE(c.restartsCompared, 10);
            EXPECT_GE(c.undos, 300);
            EXPECT_GE(c.redos, 100);
        }
    }
    EXPECT_TRUE(DestroyMainWindow());
    UninstallBoxCatcher();
}

TEST(SoakTest, RandomCommandsKeepTheGameConsistent) {
    if (IsTestCopy(COPY_VARIABLE)) {
        RunSoak();
    } else {
        RunAsCopy();
    }
}

}  // namespace
