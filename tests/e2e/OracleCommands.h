// OracleCommands.h: the probe's subcommands that answer from the test oracle (slide, layout, the
// save record on disk), so that the shell cases restate no rule of the game themselves.
#pragma once

#include <cstdint>
#include <string>

namespace probe {

using PrintLine = void (*)(const std::string& line);

// Runs the subcommand argv[1] if it is one of these and gives its exit code: 0 done, 1 a file
// could not be read or written or is not 37 bytes, 2 bad arguments. -1 when argv[1] is none of
// them.
int32_t RunOracleCommand(int32_t argc, wchar_t** argv, PrintLine out);

}  // namespace probe
