// OracleCommands.cpp: oracle-board, oracle-slide, oracle-layout, record-read and record-write.
//
//   probe oracle-board "B0 ... B15"     gap (-1 unless exactly one 0), solved, permutation, solvable
//   probe oracle-slide "B0 ... B15" I   the board after a click on cell I: moved 0|1, board, gap
//   probe oracle-layout W H             tile I x y w h (16 lines), moves x y w h, time x y w h
//   probe record-read FILE              size, format 0|1, contents 0|1, board, initial, seed,
//                                       moves, elapsed, flags (exit 1 unless 37 bytes were read)
//   probe record-write FILE "BOARD" "INITIAL" SEED MOVES ELAPSED FLAGS   a 37-byte record
#include "OracleCommands.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "Oracle.h"

namespace probe {

namespace {

// Answers command lines from the test oracle, printing each result as a line that starts with its
// name, through the caller's out function. RunOracleCommand finds argv[1] in COMMANDS, checks the
// argument count and passes the whole argv on, so a handler's own arguments start at argv[2].
// Handlers that take boards or numbers parse all of them first and return 2 before printing
// anything or touching a file. The handlers share no state between calls.
std::string Num(int64_t value) {
    return std::to_string(value);
}

// This is the form ParseBoard reads, so a printed board can be passed back as an argument.
std::string BoardText(const int32_t (&board)[oracle::CELLS]) {
    std::string text;
    for (int32_t i = 0; i < oracle::CELLS; ++i)
        text += (i ? " " : "") + Num(board[i]);
    return text;
}

std::string RectText(const oracle::Rect& r) {
    return Num(r.x) + " " + Num(r.y) + " " + Num(r.width) + " " + Num(r.height);
}

// A whole decimal (or 0x hex) number within [low, high], nothing else in the text.
bool ParseNumber(const wchar_t* text, int64_t low, int64_t high, int64_t& value) {
    // An empty text must be refused here: wcstoll would return 0 and stop at the terminator, which
    // the check below would take for a valid number.
    if (!text || !*text) return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    // Base 0 goes by the prefix: 0x10 is 16, and a leading 0 means octal, so 010 is 8.
    const long long parsed = wcstoll(text, &end, 0);
    if (errno != 0 || *end != L'\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// Sixteen numbers separated by spaces, each a cell value 0..15.
bool ParseBoard(const wchar_t* text, int32_t (&board)[oracle::CELLS]) {
    const wchar_t* p = text;
    for (int32_t i = 0; i < oracle::CELLS; ++i) {
        while (*p == L' ')
            ++p;
        wchar_t* end = nullptr;
        errno = 0;
        const long value = wcstol(p, &end, 10);
        // When end equals p no digits were read, as with letters or fewer than sixteen numbers.
        // Repeated values pass, so a board need not be a permutation. After a failure the board
        // may be partly filled and must not be used.
        if (end == p || errno != 0 || value < 0 || value >= oracle::CELLS) return false;
        board[i] = static_cast<int32_t>(value);
        p = end;
    }
    while (*p == L' ')
        ++p;
    // Trailing spaces are fine, but a seventeenth number fails here.
    return *p == L'\0';
}

int32_t Board(wchar_t** argv, PrintLine out) {
    int32_t board[oracle::CELLS];
    if (!ParseBoard(argv[2], board)) return 2;
    out("gap " + Num(oracle::GapOf(board)));
    out("solved " + Num(oracle::IsSolved(board) ? 1 : 0));
    out("permutation " + Num(oracle::IsPermutation(board) ? 1 : 0));
    out("solvable " + Num(oracle::IsSolvable(board) ? 1 : 0));
    return 0;
}

int32_t Slide(wchar_t** argv, PrintLine out) {
    int32_t board[oracle::CELLS];
    int64_t cell = 0;
    // The limits make the cast below lossless while still letting cells off the board, such as -1
    // or 16, reach the oracle.
    if (!ParseBoard(argv[2], board) || !ParseNumber(argv[3], INT32_MIN, INT32_MAX, cell)) return 2;
    int32_t gap = oracle::GapOf(board);
    const bool moved = oracle::Slide(board, gap, static_cast<int32_t>(cell));
    out("moved " + Num(moved ? 1 : 0));
    out("board " + BoardText(board));
    out("gap " + Num(gap));
    return 0;
}

int32_t Layout(wchar_t** argv, PrintLine out) {
    int64_t width = 0, height = 0;
    if (!ParseNumber(argv[2], 0, 1 << 20, width) || !ParseNumber(argv[3], 0, 1 << 20, height)) return 2;
    const int32_t w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
    for (int32_t i = 0; i < oracle::CELLS; ++i)
        out("tile " + Num(i) + " " + RectText(oracle::TileRect(w, h, i)));
    out("moves " + RectText(oracle::MovesLabelRect(w, h)));
    out("time " + RectText(oracle::TimeLabelRect(w, h)));
    return 0;
}

int32_t RecordRead(wchar_t** argv, PrintLine out) {
    HANDLE file = CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        out("missing");
        return 1;
    }
    LARGE_INTEGER size = {};
    uint8_t bytes[oracle::RECORD_SIZE] = {};
    DWORD read = 0;
    // If the size query fails the read is skipped and size stays 0. The read takes at most 37
    // bytes, so only the size check below can tell a longer file: one of 40 bytes prints "size 40"
    // and exits with 1.
    const bool ok = GetFileSizeEx(file, &size) && ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    out("size " + Num(size.QuadPart));
    if (!ok || size.QuadPart != oracle::RECORD_SIZE || read != sizeof bytes) return 1;
    // The two verdicts are only printed; the fields follow and the exit code is 0 even when a
    // verdict is 0.
    const oracle::ParsedRecord parsed = oracle::ParseRecord(bytes);
    const oracle::Record& r = parsed.record;
    out("format " + Num(parsed.formatOk ? 1 : 0));
    out("contents " + Num(parsed.contentsOk ? 1 : 0));
    out("board " + BoardText(r.board));
    out("initial " + BoardText(r.initialBoard));
    out("seed " + Num(r.seed));
    out("moves " + Num(r.moveCount));
    out("elapsed " + Num(r.elapsedSeconds));
    out("flags " + Num(r.flags));
    return 0;
}

int32_t RecordWrite(wchar_t** argv, PrintLine out) {
    oracle::Record r = {};
    int64_t seed = 0, moves = 0, elapsed = 0, flags = 0;
    // Only ranges are checked, so a test can write a record whose boards repeat a tile or whose
    // flags are any byte.
    if (!ParseBoard(argv[3], r.board) || !ParseBoard(argv[4], r.initialBoard) ||
        !ParseNumber(argv[5], 0, UINT32_MAX, seed) || !ParseNumber(argv[6], 0, UINT32_MAX, moves) ||
        !ParseNumber(argv[7], INT32_MIN, INT32_MAX, elapsed) || !ParseNumber(argv[8], 0, 255, flags))
        return 2;
    r.seed = static_cast<uint32_t>(seed);
    r.moveCount = static_cast<uint32_t>(moves);
    r.elapsedSeconds = static_cast<int32_t>(elapsed);
    r.flags = static_cast<uint8_t>(flags);
    uint8_t bytes[oracle::RECORD_SIZE];
    oracle::EncodeRecord(r, bytes);
    // CREATE_ALWAYS empties an existing file, so this must come after the parsing: bad arguments
    // leave the old file as it was. Share mode 0 keeps other opens out until the handle is closed.
    HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        out("cannot create");
        return 1;
    }
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes, sizeof bytes, &written, nullptr) && written == sizeof bytes;
    // Closing is a statement of its own so that it also happens after a failed write, and its
    // result counts towards success.
    const bool closed = CloseHandle(file) != 0;
    out(ok && closed ? "written " + Num(written) : std::string("write failed"));
    return ok && closed ? 0 : 1;
}

struct Command {
    const wchar_t* name;
    // Counts the program name and the subcommand too: record-write has 9, those two plus a file,
    // two boards and four numbers. The exact match lets handlers index argv without checks.
    int32_t argc;
    int32_t (*run)(wchar_t** argv, PrintLine out);
};

const Command COMMANDS[] = {
    {L"oracle-board", 3, Board},      {L"oracle-slide", 4, Slide},      {L"oracle-layout", 4, Layout},
    {L"record-read", 3, RecordRead}, {L"record-write", 9, RecordWrite},
};

}  // namespace

int32_t RunOracleCommand(int32_t argc, wchar_t** argv, PrintLine out) {
    if (argc < 2) return -1;
    for (const Command& command : COMMANDS) {
        if (std::wcscmp(argv[1], command.name) != 0) continue;
        // A known name with the wrong count gives 2, not -1, since -1 tells the caller that the
        // command is not one of these.
        if (argc != command.argc) return 2;
        return command.run(argv, out);
    }
    return -1;
}

}  // namespace probe
