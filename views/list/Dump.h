#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// True when the command line (arguments after the program name) asks for a headless dump:
// its first argument is "--dump" or "--clusters".
bool IsDumpCommand(const std::vector<std::string>& args);

// Runs a headless dump without display or settings, through the same fills as the list:
//   --dump FILE [--columns all] [--sort COLUMN] [--lang de|en] [--cluster INDEX] [--vaskrel4]
//          [--transfer | --format csv|tsv|json]
//   --clusters FILE.xml
// --dump writes a header line of the column texts and one line per shown row (the columns
// every list of the kind has had; with --columns all also those of a signal's context), fields
// separated by one tab, tab, LF, CR and backslash inside a field written as \t, \n, \r, \\;
// rows as the list shows them after its fill, or after a click on the header of COLUMN, and
// in UTF-8 throughout, each cell decoded as the list decodes it for display. --format writes the
// same in another form (see TableFormat).
// --transfer writes instead the transfer text of all rows, raw. --clusters writes the
// names of the tree's nodes under the file one a line; --cluster -1 shows the node of a file
// without clusters. The file kind follows the extension (.dbc, .xml, .msl, .snl,
// any case). args are the arguments after the program name. The output goes to write in pieces
// as it is made, so that a list of a million rows never stands in memory twice. Returns 0, or
// 2 with a message in err for bad arguments or a file that cannot be read.
using DumpWrite = std::function<void(std::string_view bytes)>;
int RunDumpCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err);
// The same for a program of another command line: usage follows a message on bad arguments.
int RunDumpCommand(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
                   std::string_view usage);

}  // namespace morvalen
