#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/list/Dump.h"

namespace morvalen {

// True when the command line (arguments after the program name) asks to compare two files: its
// first argument is "--diff".
bool IsDiffCommand(const std::vector<std::string>& args);

// Compares two files of one kind as the list shows them, every column (see CompareLists):
//   --diff A B [--format text|tsv] [--cluster INDEX | --cluster INDEX:INDEX] [--lang de|en]
//              [--vaskrel4]
// --cluster names the FIBEX cluster of both files, or of A and of B. text writes each record
// that differs ("added", "removed" or "changed" and the record, a changed one's fields under it
// with their values before and after) and a count at the end; tsv writes a header line and one
// line per added or removed record and per changed field: change, record, column, before, after,
// escaped as the dump escapes fields. Equal files write nothing. Returns 0 when the files hold
// the same records, 1 when they differ, 2 with a message in err for bad arguments or a file that
// cannot be read (usage follows a message on bad arguments).
int RunDiffCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                   std::string_view usage);

}  // namespace morvalen
