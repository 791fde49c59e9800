// Commands.h: what each menu command, accelerator and tile click does.
#pragma once
#include <windows.h>
#include <cstdint>

// Runs the command with this id; unknown ids do nothing. No state of the game refuses a command
// here: each handler applies its own conditions. Only while one of the program's boxes or dialogs
// is open does every command but Exit do nothing.
void RunCommand(HWND window, uint16_t id);
