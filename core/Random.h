// Random.h: the game's own random source and the deal it drives, bit-exact on every build.
#pragma once
#include <cstdint>
#include "Board.h"

// The whole state of the generator; 1 until the first SeedRandom.
extern uint32_t randomState;

void SeedRandom(uint32_t seed);
// Linear congruential step; returns bits 16..30 of the new state (0..32767).
int32_t NextRandom();
// Shuffles in place until the board is solvable and not solved; 15 draws per pass.
void ShuffleBoard(Board& board);
// Low 32 bits of the calendar time XOR the tick count.
uint32_t MakeSeed();
