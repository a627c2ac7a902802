/*
 * Chooses what the program does from its command line: --dump and --check run without a window and
 * write to standard output, --help and --version print a line, --close-request goes to its own
 * command, and everything else opens the application with argc and argv unchanged.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "views/list/Check.h"
#include "views/list/Dump.h"
#include "views/list/StandardOutput.h"

namespace {

constexpr const char* kUsage =
    "usage: morvalen [FILE...]\n"
    "         opens the window; .dbc, .xml, .msl and .snl files join the catalogue, another file\n"
    "         is opened as the catalogue\n"
    "       morvalen --dump FILE [--columns all] [--sort COLUMN] [--lang de|en] [--cluster INDEX]\n"
    "                [--vaskrel4] [--transfer | --format csv|tsv|json]\n"
    "       morvalen --clusters FILE.xml\n"
    "       morvalen --check FILE... [--lang de|en] [--vaskrel4]\n"
    "       morvalen --close-request\n"
    "       morvalen --help | --version\n"
    "The same without a window and without Qt: morvalen-cli --help\n";

}  // namespace

int main(int argc, char** argv) {
    // Headless commands run before any QApplication exists.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The dump and check tests come before --help, so a dump or check line is never taken for help
    // or version.
    if (morvalen::IsDumpCommand(args)) {
        return morvalen::RunToStandardOutput(
            [&args](const morvalen::DumpWrite& write, std::string& err) {
                return morvalen::RunDumpCommand(args, write, err);
            },
            "morvalen");
    }
    if (morvalen::IsCheckCommand(args)) {
        return morvalen::RunToStandardOutput(
            [&args](const morvalen::DumpWrite& write, std::string& err) {
                return morvalen::RunCheckCommand(args, write, err);
            },
            "morvalen");
    }
    // Help and version count only as the sole argument; with more arguments they fall through to
    // the application.
    if (args.size() == 1 && (args.front() == "--help" || args.front() == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args.front() == "--version") {
        std::fputs("morvalen " MORVALEN_VERSION "\n", stdout);
        return 0;
    }
    // Only the first argument must be --close-request; whatever follows is left to that command.
    if (!args.empty() && args.front() == "--close-request") {
        return morvalen::RunCloseRequestCommand(argc, argv);
    }
    return morvalen::RunApplication(argc, argv);
}
