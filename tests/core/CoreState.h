// CoreState.h: the core's records put back as they are when the program starts, between tests.
#pragma once

// GameState zero except gapIndex 15, the history zero, the random state 1.
void ResetCoreState();
