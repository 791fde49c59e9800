// SaveObstacles.cpp: arming and checking the obstacles of a save or a load, and the round trip.
#include "SaveObstacles.h"
#include <cstring>
#include "SaveTestFiles.h"
#include "Ids.h"
#include "RetryBudget.h"
#include "SaveTestGame.h"
#include "Win32TestSupport.h"
#include "TestHooks.h"

namespace w32test {

// Drives saves and loads into one obstacle after another and checks what each call returns, shows
// and leaves behind. A row of the table pairs an obstacle with the results expected of a save and
// of a load; ArmedObstacle sets it up at the target, the calls run against Path(), then Clear
// lifts it and Unchanged reads the target back. Clear has to come before that reading, because a
// file held without sharing cannot be opened. The injected faults live in the global
// saveFileFaults, so only one obstacle can be armed at a time.
const ObstacleCase SAVE_OBSTACLES[OBSTACLE_COUNT] = {
    {"a folder in the file's place", Obstacle::Folder, SaveWriteResult::CreateFailed, SaveReadResult::OpenFailed},
    {"read-only file", Obstacle::ReadOnly, SaveWriteResult::CreateFailed, SaveReadResult::Read},
    {"file held open without sharing by another program", Obstacle::HeldOpen, SaveWriteResult::CreateFailed,
     SaveReadResult::OpenFailed},
    {"the name of a device (NUL)", Obstacle::Device, SaveWriteResult::CreateFailed, SaveReadResult::OpenFailed},
    {"write fails", Obstacle::FailWrite, SaveWriteResult::WriteFailed, SaveReadResult::Read},
    {"write one byte short", Obstacle::ShortWrite, SaveWriteResult::WriteFailed, SaveReadResult::Read},
    {"flush fails", Obstacle::FailFlush, SaveWriteResult::WriteFailed, SaveReadResult::Read},
    {"replace fails", Obstacle::FailReplace, SaveWriteResult::CreateFailed, SaveReadResult::Read},
};

const wchar_t* SaveMessage(SaveWriteResult result) {
    switch (result) {
        case SaveWriteResult::Written: return nullptr;
        case SaveWriteResult::CreateFailed: return L"Could not create save file.";
        case SaveWriteResult::WriteFailed: return L"Could not write save file.";
    }
    // Reached only by a value outside the enumerators, as every one of them returns above.
    return nullptr;
}

// Null for Read means only that the bytes were read. The command layer can still refuse them as a
// record, and CommandsMeet expects the format message itself in that case.
const wchar_t* LoadMessage(SaveReadResult result) {
    switch (result) {
        case SaveReadResult::Read: return nullptr;
        case SaveReadResult::OpenFailed: return L"Could not open save file.";
        case SaveReadResult::ReadFailed: return L"Could not read save file.";
    }
    return nullptr;
}

namespace {

// The holder lets go by itself after this, should a test never get to Release.
constexpr DWORD HOLD_LIMIT_MS = 60000;

// Only a hold is tried again: the save or load it refuses gives up after its whole budget of tries
// (and within a few seconds of it); every other obstacle ends the call within the bound.
::testing::AssertionResult TimedAsItsObstacle(const ObstacleCase& c, uint32_t tookMs) {
    return c.obstacle == Obstacle::HeldOpen ? GaveUpAfterTheBudget(tookMs) : EndedWithinTheBound(tookMs);
}

}  // namespace

// Clears the target's place, puts the earlier save there and then adds the obstacle. Any step that
// fails leaves armed_ false; a constructor has no result to return, so callers must ask Armed()
// before they rely on the obstacle.
ArmedObstacle::ArmedObstacle(Obstacle obstacle, const std::wstring& target)
    : obstacle_(obstacle), target_(target), path_(target) {
    // The faults are global, so they start from none and only this obstacle's own fault is on.
    saveFileFaults = SaveFileFaults{};
    const std::wstring reached = Reach(target);
    // The place may still hold what an earlier row left: a file or a folder. The attribute goes
    // first because DeleteFileW refuses a read-only file, and RemoveLongTree follows because
    // DeleteFileW does not remove folders. The calls that do not fit what is there simply fail, so
    // their results are not checked.
    SetFileAttributesW(reached.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(reached.c_str());
    RemoveLongTree(target);
    if (obstacle == Obstacle::Folder) {
        // The folder takes the very name the earlier save would have, so this case returns before
        // that save is written.
        armed_ = CreateDirectoryW(reached.c_str(), nullptr) != 0;
        return;
    }
    // sizeof covers the whole array, zero padding included, so the earlier save has the full
    // length of a record.
    if (!WriteFileBytes(reached.c_str(), OLD_SAVE, sizeof OLD_SAVE)) return;
    switch (obstacle) {
        case Obstacle::Folder: break;
        case Obstacle::ReadOnly: armed_ = SetFileAttributesW(reached.c_str(), FILE_ATTRIBUTE_READONLY) != 0; break;
        case Obstacle::HeldOpen: armed_ = holder_.Hold(reached.c_str(), 0, HOLD_LIMIT_MS); break;
        case Obstacle::Device:
            // In the target's folder, so that anything made for it would be seen beside the target.
            path_ = FolderOf(target) + L"\\NUL";
            // Only path_ moves to the device. target_ still names the earlier save, and that is
            // the file Unchanged checks afterwards.
            armed_ = true;
            break;
        // The chained assignment sets the fault and armed_ together; the three cases below do the
        // same.
        case Obstacle::FailWrite: armed_ = saveFileFaults.failWrite = true; break;
        case Obstacle::ShortWrite: armed_ = saveFileFaults.shortWrite = true; break;
        case Obstacle::FailFlush: armed_ = saveFileFaults.failFlush = true; break;
        case Obstacle::FailReplace: armed_ = saveFileFaults.failReplace = true; break;
    }
}

// Runs after an explicit Clear as well, so every step of Clear must bear being repeated.
ArmedObstacle::~ArmedObstacle() { Clear(); }

// Lifts the obstacle but leaves the target itself, file or folder, in place for Unchanged to
// inspect. The next ArmedObstacle on the same target removes it.
void ArmedObstacle::Clear() {
    saveFileFaults = SaveFileFaults{};
    holder_.Release();
    if (obstacle_ == Obstacle::ReadOnly) SetFileAttributesW(Reach(target_).c_str(), FILE_ATTRIBUTE_NORMAL);
}

::testing::AssertionResult ArmedObstacle::Armed() const {
    if (armed_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "could not set up the obstacle at " << Narrow(target_);
}

::testing::AssertionResult ArmedObstacle::Unchanged() const {
    const std::wstring reached = Reach(target_);
    if (obstacle_ == Obstacle::Folder) {
        const DWORD attributes = GetFileAttributesW(reached.c_str());
        // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is
        // ruled out first.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return ::testing::AssertionFailure() << "the folder in the file's place is gone";
        }
    } else {
        const ::testing::AssertionResult old = FileHolds(target_.c_str(), OLD_SAVE, sizeof OLD_SAVE);
        if (!old) return ::testing::AssertionFailure() << "the earlier save: " << old.message();
    }
    const int32_t beside = LeftoverTempFiles(FolderOf(target_));
    if (beside != 0) return ::testing::AssertionFailure() << beside << " temporary files beside the file";
    return ::testing::AssertionSuccess();
}

// A failed search counts as 0, whether nothing matches or the folder cannot be searched.
int32_t LeftoverTempFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Reach(folder + L"\\~qd*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int32_t count = 0;
    // FindFirstFileW has already delivered the first match, so it is counted before the next one
    // is asked for.
    do {
        ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

::testing::AssertionResult RoundTrips(const std::wstring& target) {
    SaveRecord records[2];
    for (int32_t k = 0; k < 2; ++k) {
        // The two records differ by 7 in every byte (byte 0 is 0x30 in the first and 0x37 in the
        // second), so even one byte left over from the first save shows.
        for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) records[k].bytes[i] = static_cast<uint8_t>(0x30 + i + 7 * k);
        const SaveWriteResult written = WriteSaveFile(target.c_str(), records[k]);
        if (written != SaveWriteResult::Written) {
            return ::testing::AssertionFailure() << "save " << k + 1 << " gave " << static_cast<int32_t>(written);
        }
    }
    SaveRecord back{};
    const SaveReadResult read = ReadSaveFile(target.c_str(), back);
    if (read != SaveReadResult::Read) return ::testing::AssertionFailure() << "the read gave " << static_cast<int32_t>(read);
    if (std::memcmp(records[1].bytes, back.bytes, SAVE_RECORD_SIZE) != 0) {
        return ::testing::AssertionFailure() << "the read gave other bytes than the last save";
    }
    // Reads the file without ReadSaveFile, so a write and a read that are wrong in matching ways
    // cannot hide each other.
    const ::testing::AssertionResult onDisk = FileHolds(target.c_str(), records[1].bytes, SAVE_RECORD_SIZE);
    if (!onDisk) return onDisk;
    const std::wstring name = target.substr(target.rfind(L'\\') + 1);
    const std::wstring listing = Listing(FolderOf(target));
    // Listing gives the bare name only when the target is alone in its folder; a second entry
    // would add a '|' and its name.
    if (listing != name) return ::testing::AssertionFailure() << "the folder holds " << Narrow(listing);
    return ::testing::AssertionSuccess();
}

// The save, then the load, of the command layer into the obstacle: Save and Load of the default file,
// or for a device (which the default file cannot be made here) Save As and Load From with its name
// typed into the dialog.
void CommandsMeet(const ArmedObstacle& armed, const std::wstring& defaultPath, const ObstacleCase& c) {
    // Path() departs from the target only for the device, so a difference here picks the dialog
    // route. This needs `armed` to have been made on `defaultPath`.
    const bool typed = armed.Path() != defaultPath;
    const ObservedGame before = ObserveGame();
    if (typed) {
        // The device is there, so the dialog asks whether to replace it first.
        const FileDialogStep choose[] = {{FileDialogAction::Choose, armed.Path().c_str(), 0, nullptr},
                                         {FileDialogAction::Answer, nullptr, IDYES, nullptr},
                                         {FileDialogAction::Answer, nullptr, IDOK, nullptr}};
        EXPECT_TRUE(RunWithDialogs(choose, {IDM_SAVE_AS}));
        // seen[2] belongs to the third step, the error box that IDOK closes, after the file dialog
        // and the replace question. A load asks no such question, so its error box is seen[1]
        // below.
        EXPECT_STREQ(SaveMessage(c.save), FileDialogResult().seen[2].text);
        EXPECT_EQ(MainWindow(), FileDialogResult().seen[2].owner);
    } else {
        ResetBoxes();
        // Started just before the command, which returns only when it is finished, so the time
        // covers all the tries and the message box.
        const Stopwatch save;
        Command(IDM_SAVE);
        EXPECT_TRUE(TimedAsItsObstacle(c, save.Ms())) << "the save";
        EXPECT_TRUE(ShowedOnlyError(SaveMessage(c.save)));
    }
    EXPECT_TRUE(SameGame(before, ObserveGame()));
    // What the obstacle leaves to read is the earlier save, which is no record.
    const wchar_t* const loadMessage =
        c.load == SaveReadResult::Read ? L"Invalid save file format." : LoadMessage(c.load);
    if (typed) {
        const FileDialogStep choose[] = {{FileDialogAction::Choose, armed.Path().c_str(), 0, nullptr},
                                         {FileDialogAction::Answer, nullptr, IDOK, nullptr}};
        EXPECT_TRUE(RunWithDialogs(choose, {IDM_LOAD_FROM}));
        EXPECT_STREQ(loadMessage, FileDialogResult().seen[1].text);
        EXPECT_EQ(MainWindow(), FileDialogResult().seen[1].owner);
    } else {
        ResetBoxes();
        const Stopwatch load;
        Command(IDM_LOAD);
        EXPECT_TRUE(TimedAsItsObstacle(c, load.Ms())) << "the load";
        EXPECT_TRUE(ShowedOnlyError(loadMessage));
    }
    EXPECT_TRUE(SameGame(before, ObserveGame()));
}

// Each row arms its own obstacle inside the loop, so the destructor has undone it before the next
// row starts on the same target.
void EveryObstacleAtTheFileLayer(const std::wstring& target) {
    const std::wstring name = target.substr(target.rfind(L'\\') + 1);
    for (const ObstacleCase& c : SAVE_OBSTACLES) {
        SCOPED_TRACE(c.name);
        ArmedObstacle armed(c.obstacle, target);
        // A failed ASSERT leaves the whole function, so the later rows do not run; the destructor
        // still lifts this row's obstacle.
        ASSERT_TRUE(armed.Armed());
        SaveRecord record;
        // Bytes unlike the earlier save's text: byte 0 is 0xA0 where that save has 'a' (0x61), so
        // a write that reached the target would show in Unchanged.
        for (int32_t i = 0; i < SAVE_RECORD_SIZE; ++i) record.bytes[i] = static_cast<uint8_t>(0xA0 + i);
        const Stopwatch save;
        EXPECT_EQ(c.save, WriteSaveFile(armed.Path().c_str(), record));
        EXPECT_TRUE(TimedAsItsObstacle(c, save.Ms())) << "the save";
        SaveRecord out;
        const Stopwatch load;
        EXPECT_EQ(c.load, ReadSaveFile(armed.Path().c_str(), out));
        EXPECT_TRUE(TimedAsItsObstacle(c, load.Ms())) << "the load";
        armed.Clear();
        EXPECT_TRUE(armed.Unchanged());
        // Compared for the device as well: a file made under its name would appear as a second
        // entry.
        EXPECT_EQ(Narrow(name), Narrow(Listing(FolderOf(target))));
    }
}

// Does not compare the folder's listing, so other files may stand beside the default one;
// temporary save files still count as leftovers through Unchanged.
void EveryObstacleAtTheCommandLayer(const std::wstring& defaultPath) {
    for (const ObstacleCase& c : SAVE_OBSTACLES) {
        SCOPED_TRACE(c.name);
        ArmedObstacle armed(c.obstacle, defaultPath);
        ASSERT_TRUE(armed.Armed());
        CommandsMeet(armed, defaultPath, c);
        armed.Clear();
        EXPECT_TRUE(armed.Unchanged());
    }
}

}  // namespace w32test
