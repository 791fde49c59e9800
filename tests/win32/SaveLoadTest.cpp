// SaveLoadTest.cpp: Save, Load, Save As and Load From on the real main window and real files: every
// message from a real situation, round trips, and saves that never lose the previous file. These are
// the tests that use the default file beside the test executable; no other test binary touches it.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Clock.h"
#include "FileDialogDriver.h"
#include "Game.h"
#include "GameState.h"
#include "History.h"
#include "Ids.h"
#include "FileHolder.h"
#include "RetryBudget.h"
#include "SaveFile.h"
#include "SaveLoad.h"
#include "SaveObstacles.h"
#include "SaveRecord.h"
#include "SaveRecordCases.h"
#include "SaveTestFiles.h"
#include "SaveTestGame.h"
#include "Shell.h"
#include "TestCopy.h"
#include "TestHooks.h"
#include "UiState.h"
#include "Win32TestSupport.h"

namespace {

using namespace w32test;

void ClearDefaultFile(const wchar_t* path) {
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path);
    RemoveTree(path);  // a folder left in its place by a test
}

class SaveLoadTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, MainWindow());
        ASSERT_TRUE(folder.Made());
        ASSERT_TRUE(DefaultSavePath(defaultPath, MAX_PATH));
        exeFolder = FolderOf(defaultPath);
        ClearDefaultFile(defaultPath);
        saveFileFaults = SaveFileFaults{};
    }
    void TearDown() override {
        saveFileFaults = SaveFileFaults{};
        StopDrivingFileDialogs();
        ClearDefaultFile(defaultPath);
        EXPECT_EQ(0, LeftoverTempFiles(exeFolder));
    }

    TestFolder folder;
    wchar_t defaultPath[MAX_PATH];
    std::wstring exeFolder;
};

// ---- Load failures: one message each, and the game exactly as it was -----------------------------

// Files that are no record at all; the records that a load refuses are record_cases' RECORD_CASES.
enum class LoadSetup { NoFile, Bytes };

struct LoadFailure {
    const char* name;
    LoadSetup setup;
    int32_t size;  // bytes of a valid record written (Bytes)
    const wchar_t* message;
};

const LoadFailure LOAD_FAILURES[] = {
    {"no save file yet", LoadSetup::NoFile, 0, L"Could not open save file."},
    {"empty file", LoadSetup::Bytes, 0, L"Could not read save file."},
    {"36 bytes", LoadSetup::Bytes, 36, L"Could not read save file."},
};

// A refused record's message: the format is judged first.
const wchar_t* MessageOf(record_cases::RecordVerdict verdict) {
    return record_cases::FormatRight(verdict) ? L"Save file contents are invalid." : L"Invalid save file format.";
}

// Writes the file of the row of that name to `path`.
::testing::AssertionResult WriteRecordCase(const wchar_t* path, const char* name) {
    const record_cases::RecordCase* c = record_cases::RecordCaseNamed(name);
    if (c == nullptr) return ::testing::AssertionFailure() << "no record case " << name;
    const record_cases::RecordFile file = record_cases::FileOf(*c);
    if (file.length < SAVE_RECORD_SIZE) return ::testing::AssertionFailure() << name << ": an edit is no list of hex pairs";
    if (!WriteFileBytes(path, file.bytes, static_cast<uint32_t>(file.length))) {
        return ::testing::AssertionFailure() << name << ": not written";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SaveLoadTest, EveryFailedLoadShowsItsMessageAndChangesNothing) {
    // Each case from the same game, so that a load that wrongly went through fails its case alone.
    const auto loadFails = [&](const wchar_t* message) {
        PlayGameWithHistory();
        ASSERT_EQ(3, history.historyCount);
        ASSERT_EQ(1, history.historyIndex);
        const ObservedGame before = ObserveGame();
        ASSERT_NE(0u, before.game.clockTimer);
        ResetBoxes();

        Command(IDM_LOAD);

        EXPECT_TRUE(ShowedOnlyError(message));
        EXPECT_TRUE(SameGame(before, ObserveGame()));
        EXPECT_NE(0u, gameState.clockTimer);
    };
    for (const LoadFailure& c : LOAD_FAILURES) {
        SCOPED_TRACE(c.name);
        ClearDefaultFile(defaultPath);
        if (c.setup == LoadSetup::Bytes) {
            const SaveRecord record = ValidRecord(4242, 9, 99, 0);
            ASSERT_TRUE(WriteFileBytes(defaultPath, record.bytes, static_cast<uint32_t>(c.size)));
        }
        loadFails(c.message);
    }
    for (const record_cases::RecordCase& c : record_cases::RECORD_CASES) {
        if (c.verdict == record_cases::RecordVerdict::Accepted) continue;
        SCOPED_TRACE(c.name);
        ClearDefaultFile(defaultPath);
        ASSERT_TRUE(WriteRecordCase(defaultPath, c.name));
        loadFails(MessageOf(c.verdict));
    }
}

TEST_F(SaveLoadTest, FailedLoadOfAPausedGameLeavesItPaused) {
    PlayGameWithHistory();
    Command(IDM_PAUSE);
    ASSERT_EQ(0u, gameState.clockTimer);
    ASSERT_TRUE(WriteRecordCase(defaultPath, "BothBoardsSolved"));
    const ObservedGame before = ObserveGame();
    ResetBoxes();
    Command(IDM_LOAD);
    EXPECT_TRUE(ShowedOnlyError(L"Save file contents are invalid."));
    EXPECT_TRUE(SameGame(before, ObserveGame()));
    EXPECT_EQ(0u, gameState.clockTimer);
}

// ---- Obstacles: the message, the game as it was, the old file byte for byte, no temporary file -----

TEST_F(SaveLoadTest, EveryObstacleShowsItsMessageAndKeepsTheGameAndTheOldFile) {
    PlayGameWithHistory();
    EveryObstacleAtTheCommandLayer(defaultPath);
}

// Another program holds game.qd across a Save: for a moment, and the save goes through with no
// message; for longer than the save tries, and the message comes after the save's whole budget of
// tries (and within a few seconds of it), with the old save kept byte for byte.
TEST_F(SaveLoadTest, ASaveWaitsOutAShortHoldAndGivesUpOnALongOne) {
    PlayGameWithHistory();
    const SaveRecord expected = EncodeLiveGame();
    ASSERT_TRUE(WriteFileBytes(defaultPath, OLD_SAVE, sizeof OLD_SAVE));
    FileHolder holder;
    ASSERT_TRUE(holder.Hold(defaultPath, 0, 300));
    ResetBoxes();
    Command(IDM_SAVE);
    holder.Release();
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_TRUE(FileHolds(defaultPath, expected.bytes, SAVE_RECORD_SIZE));

    ASSERT_TRUE(WriteFileBytes(defaultPath, OLD_SAVE, sizeof OLD_SAVE));
    ASSERT_TRUE(holder.Hold(defaultPath, 0, LONG_HOLD_MS));
    ResetBoxes();
    const Stopwatch save;
    Command(IDM_SAVE);  // returns once the message box has been caught and closed
    const uint32_t took = save.Ms();
    holder.Release();
    std::printf("a save against a hold of %lu ms returned after %lu ms\n",
                static_cast<unsigned long>(LONG_HOLD_MS), static_cast<unsigned long>(took));
    EXPECT_TRUE(ShowedOnlyError(L"Could not create save file."));
    EXPECT_TRUE(GaveUpAfterTheBudget(took));
    EXPECT_TRUE(FileHolds(defaultPath, OLD_SAVE, sizeof OLD_SAVE));
}

// ---- Two copies of the game on the same file ---------------------------------------------------------

// Each copy runs its command until its count of rounds or its time, whichever comes first: a slow
// machine does fewer rounds rather than run out of time. The time keeps both rounds of the test
// within the time that 3,000 saves took on two loaded cores.
constexpr int32_t PAIR_SAVES = 3000;
constexpr int32_t PAIR_LOADS = 1000;
constexpr uint32_t PAIR_BUDGET_MS = 8000;
const wchar_t PAIR_SAVER[] = L"QUADRILLO_PAIR_SAVER";
const wchar_t PAIR_LOADER[] = L"QUADRILLO_PAIR_LOADER";

// What a copy saw. How many messages contention brings depends on the machine's speed, so they are
// figures; which message, and that it comes only after the command's whole budget of tries, do not.
struct PairCounts {
    int32_t rounds;
    int32_t messages;       // boxes shown
    int32_t notAllowed;     // of them, another text than the situation allows, or a second box
    int32_t early;          // commands whose message came before their budget of tries was over
    uint32_t fastestMs;     // the quickest and the slowest command that showed a message
    uint32_t slowestMs;
    int32_t invalidReads;   // read-backs after a save that were no valid record
    int32_t refusedReads;   // read-backs whose open the other copy kept refusing for the budget
    int32_t earlyRefusals;  // of them, those refused before the budget of tries was over
    wchar_t firstNotAllowed[CAUGHT_TEXT_CAPACITY];
};

// What a command of the copy showed, counted.
void CountBoxes(uint32_t tookMs, const wchar_t* allowed, PairCounts& counts) {
    const int32_t shown = Boxes().count;
    if (shown == 0) return;
    const bool first = counts.messages == 0;
    counts.messages += shown;
    for (int32_t b = 0; b < shown && b < CAUGHT_BOX_CAPACITY; ++b) {
        if (b == 0 && lstrcmpW(Boxes().boxes[b].text, allowed) == 0) continue;
        if (counts.notAllowed++ == 0) lstrcpynW(counts.firstNotAllowed, Boxes().boxes[b].text, CAUGHT_TEXT_CAPACITY);
    }
    // The message that the situation allows comes only once the command has tried for its budget.
    if (lstrcmpW(Boxes().boxes[0].text, allowed) == 0 && tookMs < GIVES_UP_AFTER_MS) ++counts.early;
    if (first || tookMs < counts.fastestMs) counts.fastestMs = tookMs;
    if (tookMs > counts.slowestMs) counts.slowestMs = tookMs;
}

// In a copy: Save, and after each a read of the file as the program reads it, again and again; or
// Load again and again. Every read-back is a valid record (the file holds the old record or the
// new one, never a torn one or none), and a message is only the one that the situation allows,
// after the command's whole budget of tries.
void SaveOrLoadInTheCopy(bool save) {
    InstallBoxCatcher();
    ASSERT_NE(nullptr, MakeMainWindow(SW_SHOWNORMAL));
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(DefaultSavePath(path, MAX_PATH));
    const char* const role = save ? "saving" : "loading";
    const wchar_t* const allowed = save ? L"Could not create save file." : L"Could not open save file.";
    const int32_t most = save ? PAIR_SAVES : PAIR_LOADS;
    PairCounts counts = {};
    const Stopwatch run;
    while (counts.rounds < most && run.Ms() < PAIR_BUDGET_MS) {
        WatchdogStep("copy %s: round %d", role, counts.rounds + 1);
        ResetBoxes();
        const Stopwatch command;
        Command(save ? IDM_SAVE : IDM_LOAD);
        CountBoxes(command.Ms(), allowed, counts);
        ++counts.rounds;
        if (!save) continue;
        // The read-back's open meets the same contention as a save, and gives up the same way (how
        // often is a figure); what it reads once open is a whole valid record, always.
        SaveRecord record;
        DecodedRecord decoded;
        const Stopwatch readBack;
        const SaveReadResult read = ReadSaveFile(path, record);
        if (read == SaveReadResult::OpenFailed) {
            ++counts.refusedReads;
            if (readBack.Ms() < GIVES_UP_AFTER_MS) ++counts.earlyRefusals;
        } else if (read != SaveReadResult::Read || DecodeSaveRecord(record, decoded) != DecodeOutcome::Accepted) {
            ++counts.invalidReads;
        }
    }
    const uint32_t ranMs = run.Ms();
    std::printf("copy %s: %d of at most %d rounds in %lu ms (time budget %lu ms); %d messages under "
                "contention, their commands took %lu to %lu ms; %d messages not allowed, %d before the "
                "%lu ms of tries; %d read-backs no valid record, %d refused (%d before the tries were "
                "over)\n",
                role, counts.rounds, most, static_cast<unsigned long>(ranMs),
                static_cast<unsigned long>(PAIR_BUDGET_MS), counts.messages,
                static_cast<unsigned long>(counts.fastestMs), static_cast<unsigned long>(counts.slowestMs),
                counts.notAllowed, counts.early, static_cast<unsigned long>(RETRY_BUDGET_MS),
                counts.invalidReads, counts.refusedReads, counts.earlyRefusals);
    std::fflush(stdout);
    EXPECT_LT(0, counts.rounds);
    EXPECT_EQ(0, counts.notAllowed) << "copy " << role << ": the first was \"" << Narrow(counts.firstNotAllowed)
                                    << "\"; only \"" << Narrow(allowed) << "\" is allowed, one per command";
    EXPECT_EQ(0, counts.early) << "copy " << role << ": a message came after " << counts.fastestMs
                               << " ms, before the command's tries were over (at least " << GIVES_UP_AFTER_MS
                               << " ms)";
    EXPECT_EQ(0, counts.invalidReads) << "copy " << role << ": read back after a save";
    EXPECT_EQ(0, counts.earlyRefusals) << "copy " << role << ": a read-back was refused before its tries were over";
    EXPECT_TRUE(DestroyMainWindow());
    UninstallBoxCatcher();
}

// Success when `path` holds a record that the program loads.
::testing::AssertionResult HoldsAValidRecord(const wchar_t* path) {
    SaveRecord record;
    const SaveReadResult read = ReadSaveFile(path, record);
    if (read != SaveReadResult::Read) {
        return ::testing::AssertionFailure() << "the read gave " << static_cast<int32_t>(read);
    }
    DecodedRecord decoded;
    if (DecodeSaveRecord(record, decoded) != DecodeOutcome::Accepted) {
        return ::testing::AssertionFailure() << "the record is not one the program loads";
    }
    return ::testing::AssertionSuccess();
}

// Two copies side by side in one folder, so that both save to the same game.qd, which holds a
// valid record from the start: first both save (each refuses the other's rename while it reads the
// file back), then one saves while the other loads. Both copies end cleanly, game.qd holds a valid
// record and no temporary file is left; what each copy checks is in SaveOrLoadInTheCopy.
TEST(SavePairTest, TwoCopiesOnOneFileKeepItValidAndGiveUpOnlyAfterTheirTries) {
    if (IsTestCopy(PAIR_SAVER) || IsTestCopy(PAIR_LOADER)) {
        SaveOrLoadInTheCopy(IsTestCopy(PAIR_SAVER));
        return;
    }
    TestFolder folder;
    ASSERT_TRUE(folder.Made());
    const wchar_t* const filter = L"SavePairTest.TwoCopiesOnOneFileKeepItValidAndGiveUpOnlyAfterTheirTries";
    wchar_t target[MAX_PATH];
    folder.Join(L"game.qd", target);
    const struct {
        const char* name;
        const wchar_t* roles[2];
    } rounds[] = {{"both save", {PAIR_SAVER, PAIR_SAVER}}, {"one saves, one loads", {PAIR_SAVER, PAIR_LOADER}}};
    int32_t serial = 0;
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        std::printf("%s:\n", round.name);
        std::fflush(stdout);
        // A load meets a record from its first round on, whichever copy starts first.
        const SaveRecord first = ValidRecord(4242, 9, 99, 0);
        ASSERT_TRUE(WriteFileBytes(target, first.bytes, SAVE_RECORD_SIZE));
        HANDLE copies[2] = {};
        for (int32_t k = 0; k < 2; ++k) {
            wchar_t copy[MAX_PATH];
            folder.Join((std::wstring(L"copy") + std::to_wstring(++serial) + L".exe").c_str(), copy);
            DWORD failure = 0;
            copies[k] = StartTestCopy(copy, filter, folder.Path(), round.roles[k], failure);
            EXPECT_NE(nullptr, copies[k]) << "copy " << k + 1 << " not started: " << failure;
        }
        for (int32_t k = 0; k < 2; ++k) {
            if (copies[k] == nullptr) continue;
            WatchdogStep("waiting for copy %d of round '%s'", k + 1, round.name);
            EXPECT_EQ(0u, WaitForTestCopy(copies[k]))
                << "copy " << k + 1 << " failed (its output is above; 99: its watchdog fired)";
        }
        if (copies[0] == nullptr || copies[1] == nullptr) return;
        EXPECT_TRUE(HoldsAValidRecord(target));
        EXPECT_EQ(0, LeftoverTempFiles(folder.Path()));
    }
}

// ---- Round trips --------------------------------------------------------------------------------

// The games a save can hold, one flags byte each.
void PlayPausedGame() {
    PlayGameWithHistory();
    Command(IDM_PAUSE);
}

void PlayWonGame() {
    const int32_t oneMove[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
    PlaceBoard(oneMove);
    AdvanceClock(3);
    Command(IDC_TILE_FIRST + 15);  // the congratulation box is caught and closed
}

// Resume goes on from the loaded time.
void ResumeGoesOnFromTheLoadedTime(const ObservedGame& saved) {
    Command(IDM_PAUSE);
    EXPECT_NE(0u, gameState.clockTimer);
    EXPECT_EQ(saved.game.elapsedSeconds, gameState.elapsedSeconds);
}

// Finished: a click moves nothing.
void AClickMovesNothing(const ObservedGame& saved) {
    Command(IDC_TILE_FIRST + 14);
    EXPECT_EQ(saved.game.board, gameState.board);
    EXPECT_EQ(saved.game.moveCount, gameState.moveCount);
}

struct FlagsCase {
    const char* name;
    void (*play)();  // the game that is saved; nullptr: another program wrote a record with `flags`
    uint8_t flags;   // the flags byte of the file
    // The loaded game.
    int32_t paused;
    int32_t solved;
    bool clockRuns;
    const wchar_t* pauseItem;
    void (*thenAlso)(const ObservedGame& saved);  // what else holds of it; nullptr: nothing
};

const FlagsCase FLAGS_CASES[] = {
    {"a running game", PlayGameWithHistory, 0x00, 0, 0, true, L"Pause", nullptr},
    {"a paused game", PlayPausedGame, 0x01, 1, 0, false, L"Resume", ResumeGoesOnFromTheLoadedTime},
    {"a won game", PlayWonGame, 0x02, 0, 1, false, L"Pause", AClickMovesNothing},
    // The bits the program never writes are ignored: every bit set loads paused and solved.
    {"flags 0xFF from another program", nullptr, 0xFF, 1, 1, false, L"Resume", nullptr},
};

TEST_F(SaveLoadTest, EachKindOfGameIsSavedWithItsFlagsAndLoadsBackWithAFreshHistory) {
    for (const FlagsCase& c : FLAGS_CASES) {
        SCOPED_TRACE(c.name);
        ObservedGame saved = {};
        if (c.play != nullptr) {
            c.play();
            ASSERT_EQ(c.paused, gameState.paused);
            ASSERT_EQ(c.solved, gameState.solved);
            saved = ObserveGame();
            const SaveRecord expected = EncodeLiveGame();
            ResetBoxes();
            Command(IDM_SAVE);
            EXPECT_TRUE(ShowedNoBox());
            // Saving changes nothing of the game.
            EXPECT_TRUE(SameGame(saved, ObserveGame()));
            ASSERT_TRUE(FileHolds(defaultPath, expected.bytes, SAVE_RECORD_SIZE));
        } else {
            const SaveRecord record = ValidRecord(77, 12, 345, c.flags);
            ASSERT_TRUE(WriteFileBytes(defaultPath, record.bytes, SAVE_RECORD_SIZE));
            saved.game.board = LOADED_BOARD;
            saved.game.initialBoard = LOADED_INITIAL;
            saved.game.gapIndex = FindGap(LOADED_BOARD);
            saved.game.seed = 77;
            saved.game.moveCount = 12;
            saved.game.elapsedSeconds = 345;
            saved.game.paused = c.paused;
            saved.game.solved = c.solved;
        }
        uint8_t bytes[64];
        ASSERT_EQ(SAVE_RECORD_SIZE, ReadFileBytes(defaultPath, bytes, sizeof bytes));
        EXPECT_EQ(c.flags, bytes[SAVE_OFFSET_FLAGS]);

        Command(IDM_NEW);
        ASSERT_NE(saved.game.board, gameState.board);
        ResetBoxes();
        const int64_t loadStarted = CurrentUnixTime();
        Command(IDM_LOAD);
        const int64_t loadEnded = CurrentUnixTime();
        EXPECT_TRUE(ShowedNoBox());  // a won game included: no second congratulation

        EXPECT_TRUE(LoadedBack(saved));
        EXPECT_EQ(c.paused, gameState.paused);
        EXPECT_EQ(c.solved, gameState.solved);
        if (c.clockRuns) {
            // The clock goes on from the loaded time: its origin is the loaded time back from the
            // moment of the load, however long the load took.
            EXPECT_NE(0u, gameState.clockTimer);
            EXPECT_GE(gameState.startTime, loadStarted - gameState.elapsedSeconds);
            EXPECT_LE(gameState.startTime, loadEnded - gameState.elapsedSeconds);
        } else {
            EXPECT_EQ(0u, gameState.clockTimer);
        }
        if (c.paused != 0) {
            for (int32_t i = 0; i < 16; ++i) EXPECT_FALSE(IsWindowEnabled(uiState.tileButtons[i])) << i;
        }
        // The history holds the loaded state alone.
        EXPECT_EQ(1, history.historyCount);
        EXPECT_EQ(0, history.historyIndex);
        Snapshot live;
        TakeSnapshot(live);
        EXPECT_EQ(0, std::memcmp(&live, &history.historySlots[0], sizeof live));
        EXPECT_TRUE(Grayed(IDM_UNDO));
        EXPECT_TRUE(Grayed(IDM_REDO));
        EXPECT_TRUE(TilesMirrorBoard());
        EXPECT_TRUE(PauseItemReads(c.pauseItem));
        if (c.thenAlso != nullptr) c.thenAlso(saved);
    }
}

TEST_F(SaveLoadTest, ALongerFileIsJudgedByItsFirst37Bytes) {
    uint8_t bytes[SAVE_RECORD_SIZE + 1];
    const SaveRecord record = ValidRecord(31337, 4, -1, 0);
    std::memcpy(bytes, record.bytes, SAVE_RECORD_SIZE);
    bytes[SAVE_RECORD_SIZE] = 0xAB;
    ASSERT_TRUE(WriteFileBytes(defaultPath, bytes, sizeof bytes));
    PlayGameWithHistory();
    ResetBoxes();
    Command(IDM_LOAD);
    EXPECT_TRUE(ShowedNoBox());
    EXPECT_EQ(LOADED_BOARD, gameState.board);
    EXPECT_EQ(LOADED_INITIAL, gameState.initialBoard);
    EXPECT_EQ(9, gameState.gapIndex);
    EXPECT_EQ(31337u, gameState.seed);
    EXPECT_EQ(4u, gameState.moveCount);
    EXPECT_EQ(-1, gameState.elapsedSeconds);
    EXPECT_EQ(1, history.historyCount);
    EXPECT_TRUE(TilesMirrorBoard());
}

TEST_F(SaveLoadTest, RestartAfterALoadDealsFromTheLoadedSeed) {
    gameState.seed = 271828;
    StartGame();
    const Board dealt = gameState.board;
    ASSERT_NE(LOADED_INITIAL, dealt);
    Command(IDM_NEW);

    const SaveRecord record = ValidRecord(271828, 1, 20, 0);
    ASSERT_TRUE(WriteFileBytes(defaultPath, record.bytes, SAVE_RECORD_SIZE));
    Command(IDM_LOAD);
    ASSERT_EQ(LOADED_BOARD, gameState.board);
    // Until a restart, a save writes the loaded initial board back unchanged.
    Command(IDM_SAVE);
    ASSERT_TRUE(FileHolds(defaultPath, record.bytes, SAVE_RECORD_SIZE));

    Command(IDM_RESTART);
    EXPECT_EQ(dealt, gameState.board);
    EXPECT_EQ(dealt, gameState.initialBoard);
    EXPECT_EQ(271828u, gameState.seed);
    EXPECT_EQ(0u, gameState.moveCount);
}

TEST_F(SaveLoadTest, TheAcceleratorsReachTheFourCommands) {
    PlayGameWithHistory();
    const SaveRecord expected = EncodeLiveGame();
    EXPECT_NE(0, PressAccelerator(MainWindow(), 'S', true, false));
    EXPECT_TRUE(FileHolds(defaultPath, expected.bytes, SAVE_RECORD_SIZE));

    Command(IDM_NEW);
    EXPECT_NE(0, PressAccelerator(MainWindow(), 'O', true, false));
    EXPECT_EQ(1u, gameState.moveCount);

    const FileDialogStep cancelTwice[] = {{FileDialogAction::Cancel, nullptr, 0, nullptr},
                                          {FileDialogAction::Cancel, nullptr, 0, nullptr}};
    DriveFileDialogs(cancelTwice);
    EXPECT_NE(0, PressAccelerator(MainWindow(), 'S', true, true));
    EXPECT_NE(0, PressAccelerator(MainWindow(), 'O', true, true));
    const FileDialogRun& run = FileDialogResult();
    ASSERT_EQ(2, run.stepsDone);
    EXPECT_EQ(0, run.unexpected);
    EXPECT_STREQ(L"Save As", run.seen[0].caption);
    EXPECT_STREQ(L"Open", run.seen[1].caption);
}

// ---- The dialogs with the default file -------------------------------------------------------------

TEST_F(SaveLoadTest, SaveAsToAnotherFileThenSaveWritesTheDefaultFile) {
    PlayGameWithHistory();
    wchar_t other[MAX_PATH];
    folder.Join(L"other.qd", other);
    const FileDialogStep steps[] = {{FileDialogAction::Choose, other, 0, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    const SaveRecord first = EncodeLiveGame();
    EXPECT_EQ(1, Boxes().count);  // the dialog alone, no message
    EXPECT_TRUE(FileHolds(other, first.bytes, SAVE_RECORD_SIZE));
    EXPECT_FALSE(FileExists(defaultPath));

    Command(IDM_REDO);  // the game moves on, so the two saves differ
    const SaveRecord second = EncodeLiveGame();
    ASSERT_NE(0, std::memcmp(first.bytes, second.bytes, SAVE_RECORD_SIZE));
    Command(IDM_SAVE);
    EXPECT_TRUE(FileHolds(defaultPath, second.bytes, SAVE_RECORD_SIZE));
    EXPECT_TRUE(FileHolds(other, first.bytes, SAVE_RECORD_SIZE));
}

TEST_F(SaveLoadTest, CancelledDialogsChangeNothingAndWriteNothing) {
    EXPECT_TRUE(CancellingBothDialogsChangesNothing());
    EXPECT_FALSE(FileExists(defaultPath));
    EXPECT_EQ(0, LeftoverTempFiles(exeFolder));
    wchar_t names[1024];
    EXPECT_EQ(0, ListFolder(folder.Path(), names)) << names;
}

TEST_F(SaveLoadTest, LoadFromAFileWithAWrongMagicShowsTheFormatMessage) {
    PlayGameWithHistory();
    wchar_t path[MAX_PATH];
    folder.Join(L"foreign.qd", path);
    ASSERT_TRUE(WriteRecordCase(path, "MagicLowerCase"));
    const ObservedGame before = ObserveGame();
    const FileDialogStep steps[] = {{FileDialogAction::Choose, path, 0, nullptr},
                                    {FileDialogAction::Answer, nullptr, IDOK, nullptr}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_LOAD_FROM}));
    const FileDialogRun& run = FileDialogResult();
    EXPECT_STREQ(L"Invalid save file format.", run.seen[1].text);
    EXPECT_EQ(MainWindow(), run.seen[1].owner);
    ASSERT_EQ(2, Boxes().count);
    EXPECT_STREQ(L"Quadrillo", Boxes().boxes[1].caption);
    EXPECT_EQ(BoxIcon::Error, Boxes().boxes[1].icon);
    EXPECT_TRUE(SameGame(before, ObserveGame()));
}

// Ticks that arrive while the dialog is open count: the record is taken once it has closed.
void TickFiveSeconds() { AdvanceClock(5); }

TEST_F(SaveLoadTest, SaveAsRecordsTheGameAsItIsWhenTheDialogCloses) {
    PlayGameWithHistory();
    const int32_t beforeDialog = gameState.elapsedSeconds;
    wchar_t path[MAX_PATH];
    folder.Join(L"later.qd", path);
    const FileDialogStep steps[] = {{FileDialogAction::Choose, path, 0, TickFiveSeconds}};
    ASSERT_TRUE(RunWithDialogs(steps, {IDM_SAVE_AS}));
    const SaveRecord expected = EncodeLiveGame();
    ASSERT_GE(gameState.elapsedSeconds, beforeDialog + 5);
    EXPECT_TRUE(FileHolds(path, expected.bytes, SAVE_RECORD_SIZE));
}

}  // namespace
