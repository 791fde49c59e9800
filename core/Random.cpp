// Random.cpp: the random source, the shuffle and the fresh seed.
#include "Random.h"
#include "Shell.h"

uint32_t randomState = 1;

void SeedRandom(uint32_t seed) { randomState = seed; }

int32_t NextRandom() {
    // Unsigned arithmetic wraps modulo 2^32 on every compiler, so the sequence is the same everywhere.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFFu);
}

void ShuffleBoard(Board& board) {
    for (;;) {
        for (int32_t i = BOARD_CELLS - 1; i >= 1; --i) {
            const int32_t j = NextRandom() % (i + 1);
            const int32_t t = board[i];
            board[i] = board[j];
            board[j] = t;
        }
        // A failed pass reshuffles the board as it stands; it is not reset first.
        if (!IsSolvable(board)) continue;
        if (IsSolved(board)) continue;
        return;
    }
}

uint32_t MakeSeed() {
    // The calendar clock is read before the tick count.
    const uint32_t calendar = static_cast<uint32_t>(static_cast<uint64_t>(CurrentUnixTime()));
    const uint32_t ticks = CurrentTickCount();
    return calendar ^ ticks;
}
