// GameState.cpp: storage of the live game.
#include "GameState.h"

GameState gameState = {{}, 15, {}, 0, 0, 0, 0, 0, 0, 0};
