// Controls.h: the UI font, the two status labels and the 16 tile buttons of the main window.
#pragma once
#include <windows.h>
#include <cstdint>

// Character height of a 10-point font at the given dots per inch (negative: a character height).
int32_t UiFontHeight(int32_t dotsPerInch);
// The 10-point "Segoe UI" font at the resolution of the window's device context; NULL on failure.
HFONT CreateUiFont(HWND window);
// The labels before the buttons, cell 0 first: the creation order is the controls' z-order and
// tab order. Each control gets uiState.font, which may be NULL (the system font then).
void CreateControls(HWND window);
