// Accelerators.h: the six keyboard shortcuts of the save, load, undo and redo commands.
#pragma once
#include <windows.h>

// A fresh table; the caller owns it and destroys it with DestroyAcceleratorTable.
HACCEL CreateMainAccelerators();
