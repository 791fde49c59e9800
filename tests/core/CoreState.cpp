// CoreState.cpp: the one reset of the core's static records for tests, native and under Wine.
#include "CoreState.h"
#include <cstring>
#include "GameState.h"
#include "History.h"
#include "Random.h"

void ResetCoreState() {
    std::memset(&gameState, 0, sizeof gameState);
    gameState.gapIndex = 15;
    std::memset(&history, 0, sizeof history);
    randomState = 1;
}
