// SaveLoad.h: the four save and load commands: path or dialog, the file call, the message, the loaded game.
#pragma once
#include <windows.h>
#include <cstdint>
#include "SavePath.h"  // DefaultSavePath

// The path buffer of the dialogs. Save and Load reach the default file through a buffer of
// EXTENDED_PATH_CAPACITY, so that an executable in a folder of any depth saves beside itself.
constexpr int32_t SAVE_PATH_CAPACITY = MAX_PATH;

// Save (ask false) / Save As (ask true); each failure shows its one message box.
void SaveGame(bool ask);
// Load (ask false) / Load From (ask true); nothing of the game changes unless a record is accepted.
void LoadGame(bool ask);
