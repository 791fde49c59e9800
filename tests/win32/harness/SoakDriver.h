// SoakDriver.h: the soak's random mix of player commands, and each command done on the real main
// window, shared by the soak test (which checks every step against a model) and the allocation
// benchmark (which counts the heap allocations of the same run).
//
// The commands are those a player can give (tile clicks, Undo, Redo, Pause, New, Restart, Save,
// Load, resizing and minimising the window) plus clock ticks and save files written by the driver
// itself (near-solved games, so that wins happen; broken files, so that loads fail). Each cycle of
// steps is a mixed phase with every command, then a long play without New, Restart, Load and
// (nearly) Pause, in which the history fills up and drops its oldest states. Every draw comes from
// one generator seeded with SOAK_SEED, so a run repeats itself exactly as long as the program
// behaves the same. The driver allocates nothing on the heap.
#pragma once
#include <windows.h>
#include <cstdint>
#include <random>

namespace w32test {

constexpr int32_t SOAK_STEPS = 100000;
// One cycle: a mixed phase with every command, then the long play.
constexpr int32_t SOAK_CYCLE_STEPS = 20000;
constexpr uint32_t SOAK_SEED = 0x50A4u;
// Queued paints and timer ticks are handled every few steps; they coalesce meanwhile.
constexpr int32_t SOAK_PUMP_EVERY = 8;

enum class SoakCommand : int32_t {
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

const char* SoakCommandName(SoakCommand command);

// What Perform did, for a checker to predict the program's answer from.
struct SoakAction {
    int32_t cell;         // Click: the cell clicked
    int32_t width;        // Resize: the outer size asked for
    int32_t height;
    bool planted;         // PlantGood, PlantBad: the file was written
    LRESULT result;       // what SendMessageW returned, for the commands sent as a message
    int64_t timeBefore;   // Tick: the calendar clock (Unix seconds) just before and just after
    int64_t timeAfter;
};

class SoakDriver {
public:
    // `savePath` is the file that Save and Load use without asking (the program's default path);
    // the driver plants its files there.
    SoakDriver(HWND window, const wchar_t* savePath, uint32_t seed = SOAK_SEED);

    // The command of step `step`: a queued one first (the last queued first), else one drawn with
    // the weights of the step's phase.
    SoakCommand Next(int32_t step);
    // Does the command as a player (or the clock, or a file on disk) would. Every message box
    // record is reset first, so a checker sees only the boxes of this command. Some commands queue
    // the next ones: a planted file is loaded next, most times with the winning click after it,
    // and an undo that stepped back is often redone at once.
    SoakAction Perform(SoakCommand command);

private:
    int32_t Uniform(int32_t low, int32_t high);
    void Queue(SoakCommand command);
    LRESULT Send(UINT message, WPARAM wParam);
    void PlantGood(SoakAction& action);
    void PlantBad(SoakAction& action);

    HWND window_;
    const wchar_t* savePath_;
    std::mt19937 random_;
    SoakCommand queue_[4] = {};
    int32_t queued_ = 0;
    bool queuedWinningClick_ = false;
};

}  // namespace w32test
