// Commands.h: what each menu command, accelerator and tile click does.
#pragma once
#include <windows.h>
#include <cstdint>

// Runs the command with this id; unknown ids do nothing. No state refuses a command here: each
// handler applies its own conditions.
void RunCommand(HWND window, uint16_t id);
