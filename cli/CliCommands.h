#pragma once

#include <string>
#include <vector>

#include "views/list/Dump.h"

namespace morvalen {

// Runs the command line of morvalen-cli (the arguments after the program name): a command with
// its options and files (dump, export, clusters, check), the command's --help, or the program's
// --help or --version. The commands read files as the window's lists and the program's own
// headless commands do. Output goes to write, messages to err; returns the exit code (2 for a
// command line it does not understand).
int RunCli(const std::vector<std::string>& args, const DumpWrite& write, std::string& err);

}  // namespace morvalen
