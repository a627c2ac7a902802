#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/list/Dump.h"

namespace morvalen {

// True when the command line (arguments after the program name) asks to check files: its first
// argument is "--check".
bool IsCheckCommand(const std::vector<std::string>& args);

// Reads each file as the list would and writes every problem found, one line each in the form
// compilers use (see CompilerLine), in the order of the files and of the problems in them:
//   --check FILE... [--lang de|en] [--vaskrel4]
// The kind of a file is that of its extension, as the catalogue has it; --vaskrel4 reads list
// files with the bridge columns of that mode.
// A file without problems writes nothing. Returns 0 when no file has an error, 1 when one has,
// 2 when a file cannot be opened or is of a kind not checked (its message goes to err, the
// other files are checked all the same), or for bad arguments. Needs no display.
int RunCheckCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err);
// The same for a program of another command line: usage follows a message on bad arguments.
int RunCheckCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                    std::string_view usage);

}  // namespace morvalen
