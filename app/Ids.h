// Ids.h: command, control and timer identifiers of the main window.
#pragma once
#include <cstdint>

// The tile and label ids live with the view, which draws by them; the shell creates the controls.
#include "ControlIds.h"
// The icon's id, which the resource script binds too.
#include "ResourceIds.h"

constexpr uint16_t IDM_NEW = 1001;
constexpr uint16_t IDM_RESTART = 1002;
constexpr uint16_t IDM_PAUSE = 1003;
constexpr uint16_t IDM_SAVE = 1004;
constexpr uint16_t IDM_LOAD = 1005;
constexpr uint16_t IDM_EXIT = 1006;
constexpr uint16_t IDM_UNDO = 1007;
constexpr uint16_t IDM_REDO = 1008;
constexpr uint16_t IDM_SAVE_AS = 1014;
constexpr uint16_t IDM_LOAD_FROM = 1015;
constexpr uint16_t IDM_ABOUT = 2001;
