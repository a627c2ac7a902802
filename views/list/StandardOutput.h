#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "views/list/Dump.h"

namespace morvalen {

// A headless command: writes its output to write and its messages to err, returns the exit code.
using HeadlessRun = std::function<int(const DumpWrite& write, std::string& err)>;

// Runs the command with its output going to standard output, byte for byte, and its messages to
// standard error. Output that could not be written (a full disk, a closed pipe) is said so under
// the program's name and makes the exit code 2 unless it is not 0 already.
int RunToStandardOutput(const HeadlessRun& run, std::string_view program);

}  // namespace morvalen
