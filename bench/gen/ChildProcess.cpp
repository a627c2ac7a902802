/*
 * Runs a program and measures what it cost: RunChild spawns it with standard output on /dev/null,
 * waits for that one child and reads wall time, CPU time, peak resident size and exit status from
 * the kernel's usage record. Builds without `__unix__` return a default cost. Best merges two runs
 * figure by figure. TempFile writes its bytes when built and removes the file when destroyed.
 */
#include "bench/gen/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#if defined(__unix__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "text/FileIo.h"

namespace morvalen::bench {

#if defined(__unix__)
ChildCost RunChild(const std::string& program, const std::vector<std::string>& args) {
    // The argv entries point into program and args, so both must outlive the spawn. posix_spawn
    // wants `char*`, hence the const_cast. The trailing null ends the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens /dev/null write-only as descriptor 1 in the child only; descriptor 2 is left as
    // inherited.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    ChildCost cost;
    // Taken before the spawn, so wall time includes starting the process.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn returns the default cost: zero figures and exitCode -1.
    if (spawned != 0)
        return cost;
    int status = 0;
    rusage usage{};
    // wait4 gives this child's own usage, whatever other children the caller has had.
    if (wait4(pid, &status, 0, &usage) != pid)
        return cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // ru_maxrss is scaled by 1024, that is, read as kilobytes.
    cost.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    // A child ended by a signal gets -1.
    cost.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}
#else
ChildCost RunChild(const std::string&, const std::vector<std::string>&) {
    return {};
}
#endif

ChildCost Best(const ChildCost& a, const ChildCost& b) {
    // Times and bytes take the smaller value, the exit code the larger. Runs that exited 0 and 2
    // give 2.
    return {std::min(a.wallSeconds, b.wallSeconds), std::min(a.cpuSeconds, b.cpuSeconds),
            std::min(a.peakBytes, b.peakBytes), std::max(a.exitCode, b.exitCode)};
}

// m_path is initialised first because it is declared first, and the write needs it. The path is
// kept even when the write fails.
TempFile::TempFile(const char* name, const std::string& bytes)
    : m_path((std::filesystem::temp_directory_path() / name).string()),
      m_written(text::WriteFileAtomically(m_path, bytes).ok()) {}

TempFile::~TempFile() {
    // The result of remove is ignored, so a file that was never written costs nothing here.
    std::remove(m_path.c_str());
}

}  // namespace morvalen::bench
