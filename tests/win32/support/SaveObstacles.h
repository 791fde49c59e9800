// SaveObstacles.h: what can stand in the way of a save or a load, one table that the save tests run
// at the file layer (WriteSaveFile, ReadSaveFile) and at the command layer (Save, Load, their
// messages), and the round trip that every kind of path must pass.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <gtest/gtest.h>
#include "FileHolder.h"
#include "SaveFile.h"

namespace w32test {

enum class Obstacle : int32_t {
    Folder,       // a folder in the file's place
    ReadOnly,     // the file is read-only
    HeldOpen,     // another program holds the file open, without sharing, for the whole command
    Device,       // the path names a device: NUL (in the file's folder), which every system has
    FailWrite,    // the injected faults of TestHooks.h
    ShortWrite,
    FailFlush,
    FailReplace,
};

struct ObstacleCase {
    const char* name;
    Obstacle obstacle;
    SaveWriteResult save;  // what a save meets
    SaveReadResult load;   // what a load meets
};

constexpr int32_t OBSTACLE_COUNT = 8;
extern const ObstacleCase SAVE_OBSTACLES[OBSTACLE_COUNT];

// The command layer's message for a result; null for success.
const wchar_t* SaveMessage(SaveWriteResult result);
const wchar_t* LoadMessage(SaveReadResult result);

// One obstacle in the way of saves to and loads from `target` (a path of any length): an earlier
// save (OLD_SAVE) is written there first, except where a folder takes its place. Everything is put
// back when the object goes: faults cleared, the holder gone, the read-only flag off.
class ArmedObstacle {
public:
    ArmedObstacle(Obstacle obstacle, const std::wstring& target);
    ~ArmedObstacle();
    ArmedObstacle(const ArmedObstacle&) = delete;
    ArmedObstacle& operator=(const ArmedObstacle&) = delete;

    ::testing::AssertionResult Armed() const;
    // Where the save or load meets the obstacle: the target, or the device's name.
    const std::wstring& Path() const { return path_; }
    // Ends the obstacle early (before the checks that read the file back).
    void Clear();
    // Success when the target is as it was (the old bytes, or still a folder) and no temporary file is
    // left beside it.
    ::testing::AssertionResult Unchanged() const;

private:
    Obstacle obstacle_;
    std::wstring target_;
    std::wstring path_;
    bool armed_ = false;
    FileHolder holder_;
};

// The command layer's Save, then Load, into an armed obstacle, each checked for its one message and
// a game left as it was: Save and Load when the obstacle is at `defaultPath`, or for a device (which
// the default file cannot be made here) Save As and Load From with its name typed into the dialog.
void CommandsMeet(const ArmedObstacle& armed, const std::wstring& defaultPath, const ObstacleCase& c);

// Every row of the table in turn at the file layer on `target` (the only file in its folder): the
// save's and the load's results (a hold's only after the whole budget of tries, RetryBudget.h),
// then the target unchanged and nothing else left in the folder.
void EveryObstacleAtTheFileLayer(const std::wstring& target);
// Every row in turn at the command layer (CommandsMeet, timed as at the file layer where Save and
// Load meet the obstacle) on the default file `defaultPath`, then the file unchanged.
void EveryObstacleAtTheCommandLayer(const std::wstring& defaultPath);

// Temporary save files ("~qd*.tmp") in a folder of any length.
int32_t LeftoverTempFiles(const std::wstring& folder);

// Writes two different records to `target` (a short, long or UNC path, as the file layer takes it),
// the second over the first, and reads the second back: success when both writes and the read work,
// the file holds exactly the second record and nothing but the target is left in its folder.
::testing::AssertionResult RoundTrips(const std::wstring& target);

}  // namespace w32test
