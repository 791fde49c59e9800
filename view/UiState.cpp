// UiState.cpp: storage of the shell's handles and grid geometry.
#include "UiState.h"

// Static storage: every handle starts NULL, so a control that was never created is simply skipped.
UiState uiState = {};
