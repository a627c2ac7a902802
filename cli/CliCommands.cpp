/*
 * Maps morvalen-cli's command lines onto the program's own headless commands. RunCli handles the
 * program-level help and version and finds the command named by the first argument in kCommands.
 * RunCommand splits the remaining arguments into options with their values and files. The
 * command's translate function rebuilds these as the headless command's argument list, which is
 * then run. An empty translation means the file count does not fit and ends in exit code 2 with
 * the command's synopsis; messages in err have the shared program name replaced afterwards.
 */
#include "cli/CliCommands.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "views/list/Check.h"
#include "views/list/DiffCommand.h"

namespace morvalen {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;

constexpr std::string_view kProgramUsage =
    "usage: morvalen-cli COMMAND [OPTION...] FILE...\n"
    "       morvalen-cli COMMAND --help\n"
    "       morvalen-cli --help | --version\n"
    "\n"
    "Reads CAN databases (.dbc), FIBEX files (.xml), measurement point lists (.msl) and sensor\n"
    "lists (.snl) as the window shows them, without a display.\n"
    "\n"
    "Commands:\n"
    "  dump      the rows of a file as the list shows them, tab-separated\n"
    "  export    every column of every row of a file, as CSV, TSV or JSON\n"
    "  clusters  the clusters of a FIBEX file, one a line\n"
    "  check     every problem of the files, one a line, as compilers write them\n"
    "  diff      the records two files of one kind hold differently\n";

using HeadlessCommand = int (*)(const std::vector<std::string>& args, const DumpWrite& write,
                                std::string& err, std::string_view usage);

// One entry of kCommands: the name matched exactly against the first argument, the full help text,
// and the two functions RunCommand calls in turn, run only when translate gave a non-empty list.
struct Command {
    std::string_view name;
    std::string_view usage;
    // The arguments of the program's own headless command that does the work, from the command's
    // options and files; empty when these do not fit.
    std::vector<std::string> (*translate)(const std::vector<std::string>& options,
                                          const std::vector<std::string>& files);
    HeadlessCommand run;
};

// Forwards to the headless dump command; dump, export and clusters all run through it, their
// translated arguments beginning with --dump or --clusters.
int Dump(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
         std::string_view usage) {
    return RunDumpCommand(args, write, err, usage);
}

int Check(const std::vector<std::string>& args, const DumpWrite& write, std::string& err,
          std::string_view usage) {
    return RunCheckCommand(args, write, err, usage);
}

// head is taken by value and tail appended to that copy, so nested calls build one list front to
// back.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The arguments of a command that takes one file: flag, the file, then the options.
std::vector<std::string> OneFileArguments(std::string flag, const std::vector<std::string>& options,
                                          const std::vector<std::string>& files) {
    // Zero or several files give the empty list that RunCommand reports as a usage error.
    if (files.size() != 1)
        return {};
    return Joined({std::move(flag), files.front()}, options);
}

std::vector<std::string> DumpArguments(const std::vector<std::string>& options,
                                       const std::vector<std::string>& files) {
    return OneFileArguments("--dump", options, files);
}

std::vector<std::string> ExportArguments(const std::vector<std::string>& options,
                                         const std::vector<std::string>& files) {
    if (files.size() != 1)
        return {};
    // Only an option entry exactly equal to --format counts; its value is the entry after it,
    // which RunCommand left in place.
    const bool formatGiven = std::find(options.begin(), options.end(), "--format") != options.end();
    // Example: export a.dbc becomes --dump a.dbc --columns all --format csv, while export --format
    // json a.dbc becomes --dump a.dbc --columns all --format json.
    return Joined(
        Joined({"--dump", files.front(), "--columns", "all"},
               formatGiven ? std::vector<std::string>() : std::vector<std::string>{"--format", "csv"}),
        options);
}

std::vector<std::string> ClustersArguments(const std::vector<std::string>& options,
                                           const std::vector<std::string>& files) {
    return OneFileArguments("--clusters", options, files);
}

std::vector<std::string> CheckArguments(const std::vector<std::string>& options,
                                        const std::vector<std::string>& files) {
    // Any number of files from one upward, placed after the options: check --lang en a.dbc b.xml
    // becomes --check --lang en a.dbc b.xml.
    if (files.empty())
        return {};
    return Joined(Joined({"--check"}, options), files);
}

std::vector<std::string> DiffArguments(const std::vector<std::string>& options,
                                       const std::vector<std::string>& files) {
    if (files.size() != 2)
        return {};
    return Joined(Joined({"--diff"}, files), options);
}

const std::array<Command, 5> kCommands = {{
    {"dump",
     "usage: morvalen-cli dump [--columns all] [--sort COLUMN] [--lang de|en] [--cluster INDEX]\n"
     "                         [--vaskrel4] [--transfer | --format csv|tsv|json] FILE\n"
     "Writes a header line of the column names and one line per row, as the list shows the file\n"
     "(the columns every list of its kind has; --columns all adds a signal's context), in reading\n"
     "order or sorted as a click on column COLUMN (from 0) sorts; fields between tabs, a tab, line\n"
     "feed, carriage return or backslash inside a field written as \\t, \\n, \\r, \\\\. --cluster\n"
     "names the FIBEX cluster by its position (see clusters; -1 for a file without clusters),\n"
     "--transfer writes the transfer records a drag carries instead.\n",
     DumpArguments, Dump},
    {"export",
     "usage: morvalen-cli export [--format csv|tsv|json] [--sort COLUMN] [--lang de|en]\n"
     "                           [--cluster INDEX] [--vaskrel4] FILE\n"
     "Writes every column of every row in UTF-8: CSV (the default) or TSV with a header line, as\n"
     "spreadsheets read it (a field holding the separator, a quote or a line break in quotes), or\n"
     "JSON, an array of one object per row keyed by the column names.\n",
     ExportArguments, Dump},
    {"clusters",
     "usage: morvalen-cli clusters FILE.xml\n"
     "Writes the names of the clusters of a FIBEX file in their order, one a line; the position of\n"
     "a name (from 0) is what dump and export take with --cluster.\n",
     ClustersArguments, Dump},
    {"check",
     "usage: morvalen-cli check [--lang de|en] [--vaskrel4] FILE...\n"
     "Writes every problem of the files as FILE:LINE:COLUMN: error|warning: MESSAGE, nothing for a\n"
     "file without problems. Exits with 0 when no file has an error, 1 when one has, 2 when a file\n"
     "cannot be opened.\n",
     CheckArguments, Check},
    {"diff",
     "usage: morvalen-cli diff [--format text|tsv] [--cluster INDEX | --cluster INDEX:INDEX]\n"
     "                         [--lang de|en] [--vaskrel4] FILE FILE\n"
     "Compares two files of one kind, every column as the list shows it. Records are matched by\n"
     "what identifies them: a CAN signal by its message id and name, a FIBEX signal by its name in\n"
     "the cluster --cluster names (of both files, or INDEX:INDEX of each), a list line by its first\n"
     "field; a repeated one by its place among its namesakes. text writes each added, removed and\n"
     "changed record, under a changed one each field that differs with its value before and after,\n"
     "and a count; tsv one line per added or removed record and per changed field: change, record,\n"
     "column, before, after. Exits with 0 when the files hold the same records, 1 when they\n"
     "differ, 2 when a file cannot be read.\n",
     DiffArguments, RunDiffCommand},
}};

// Options that take the next argument as their value.
bool TakesValue(std::string_view option) {
    // Only these five consume the following argument, whatever it looks like, so --sort --help
    // passes --help as the sort value instead of asking for help; any other --option stands alone.
    return option == "--columns" || option == "--sort" || option == "--lang" || option == "--cluster" ||
           option == "--format";
}

// The headless commands are the window program's too and begin their messages with its name;
// here they begin with this program's.
std::string WithCliName(std::string_view messages) {
    constexpr std::string_view kShared = "morvalen: ";
    std::string renamed;
    for (std::size_t start = 0; start < messages.size();) {
        // When no further line feed exists, find gives npos and the minimum clamps the end to the
        // text's end, so a last line without a line feed is still taken whole.
        const std::size_t end = std::min(messages.find('\n', start), messages.size() - 1) + 1;
        std::string_view line = messages.substr(start, end - start);
        // Only a prefix at the very start of a line is replaced: morvalen: cannot open a.dbc
        // becomes morvalen-cli: cannot open a.dbc.
        if (line.starts_with(kShared)) {
            renamed += "morvalen-cli: ";
            line.remove_prefix(kShared.size());
        }
        renamed += line;
        start = end;
    }
    return renamed;
}

int RunCommand(const Command& command, const std::vector<std::string>& args, const DumpWrite& write,
               std::string& err) {
    std::vector<std::string> options;
    std::vector<std::string> files;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Help anywhere among the arguments wins at once, before the file count is judged, unless
        // it was taken as an option's value.
        if (arg == "--help" || arg == "-h") {
            write(command.usage);
            return kExitOk;
        }
        // Anything not starting with two dashes counts as a file, single-dash arguments other than
        // -h included.
        if (!arg.starts_with("--")) {
            files.push_back(arg);
            continue;
        }
        options.push_back(arg);
        // A value-taking option at the end of the line is passed on alone, for the headless
        // command to judge.
        if (TakesValue(arg) && k + 1 < args.size())
            options.push_back(args[++k]);
    }
    const std::vector<std::string> translated = command.translate(options, files);
    // The synopsis runs to the end of the line holding the first FILE: the first two lines for
    // dump, only the first for check. This shorter text is what errors print and what the headless
    // command receives.
    const std::string usage(
        command.usage.substr(0, command.usage.find("\n", command.usage.find("FILE")) + 1));
    if (translated.empty()) {
        // translate fails only on the file count, so the message names it: dump given two files
        // reports that dump does not take 2 files.
        err = "morvalen-cli: " + std::string(command.name) + " does not take " +
              std::to_string(files.size()) + (files.size() == 1 ? " file\n" : " files\n");
        err += usage;
        return kExitUsage;
    }
    const int exitCode = command.run(translated, write, err, usage);
    err = WithCliName(err);
    return exitCode;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const DumpWrite& write, std::string& err) {
    // No arguments at all put the program usage in err, not through write, with exit code 2.
    if (args.empty()) {
        err = kProgramUsage;
        return kExitUsage;
    }
    // Only the first argument is tested here; help after a command name is handled by RunCommand
    // with that command's usage.
    if (args.front() == "--help" || args.front() == "-h") {
        write(kProgramUsage);
        return kExitOk;
    }
    if (args.front() == "--version") {
        write("morvalen-cli " MORVALEN_VERSION "\n");
        return kExitOk;
    }
    for (const Command& command : kCommands)
        if (args.front() == command.name)
            return RunCommand(command, args, write, err);
    err = "morvalen-cli: no command " + args.front() + "\n";
    err += kProgramUsage;
    return kExitUsage;
}

}  // namespace morvalen
