/*
 * Passes the arguments after the program name to RunCli and lets RunToStandardOutput deliver
 * output and messages under the name morvalen-cli.
 */
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "views/list/StandardOutput.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return morvalen::RunToStandardOutput(
        [&args](const morvalen::DumpWrite& write, std::string& err) {
            return morvalen::RunCli(args, write, err);
        },
        "morvalen-cli");
}
