/*
 * Runs a headless command of the RunCheckCommand or RunDumpCommand form with its output gathered
 * in memory, so that tests can compare what it wrote and what it returned.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "views/list/Dump.h"

namespace morvalen::test {

// What a headless command printed and returned.
struct CommandRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

using HeadlessCommand = int (*)(const std::vector<std::string>&, const DumpWrite&, std::string&);

inline CommandRun RunCommand(HeadlessCommand command, const std::vector<std::string>& args) {
    CommandRun run;
    // Each piece handed to the DumpWrite lambda is appended to out, err is passed by reference for
    // the command to write into, and the return value becomes exitCode.
    run.exitCode = command(
        args, [&run](std::string_view bytes) { run.out += bytes; }, run.err);
    return run;
}

}  // namespace morvalen::test
