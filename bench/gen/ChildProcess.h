#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace morvalen::bench {

// What a finished child process cost, as the kernel counted it.
struct ChildCost {
    double wallSeconds = 0;
    double cpuSeconds = 0;      // user + system time
    std::size_t peakBytes = 0;  // peak resident set size
    int exitCode = -1;          // -1 when it could not be started or did not exit normally
};

// Runs program with args (argv[0] is program), its standard output going to /dev/null, and
// waits for it. Standard error stays the caller's, so a failing child is seen.
ChildCost RunChild(const std::string& program, const std::vector<std::string>& args);

}  // namespace morvalen::bench
