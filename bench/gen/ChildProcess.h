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

// Each figure at its best: a run disturbed by another process on the machine only loses.
ChildCost Best(const ChildCost& a, const ChildCost& b);

// Worse than any run, for Best to start from.
inline constexpr ChildCost kNoRunYet{1e30, 1e30, static_cast<std::size_t>(-1), 0};

// A generated file in the temporary folder, removed with the object.
class TempFile {
  public:
    TempFile(const char* name, const std::string& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return m_path; }
    bool Written() const { return m_written; }

  private:
    std::string m_path;
    bool m_written;
};

}  // namespace morvalen::bench
