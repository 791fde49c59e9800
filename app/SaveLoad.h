// SaveLoad.h: the four save and load commands and the paths they use.
#pragma once
#include <windows.h>
#include <cstdint>
#include "SaveFile.h"  // DefaultSavePath

constexpr int32_t SAVE_PATH_CAPACITY = MAX_PATH;

// Save (ask false) / Save As (ask true); each failure shows its one message box.
void SaveGame(bool ask);
// Load (ask false) / Load From (ask true); nothing of the game changes unless a record is accepted.
void LoadGame(bool ask);
