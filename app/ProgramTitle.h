// ProgramTitle.h: the program's title: the main window's caption and every message box's.
#pragma once

constexpr const wchar_t PROGRAM_TITLE[] = L"Quadrillo";
