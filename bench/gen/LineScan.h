#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <string_view>

namespace morvalen::bench {

// Wall and CPU time of a piece of work, in seconds.
struct Times {
    double wall = 0;
    double cpu = 0;

    Times& operator+=(const Times& other) {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

template <class Work>
Times Measure(Work&& work) {
    const std::clock_t cpuStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

// How often byte occurs in bytes, found with memchr.
std::size_t CountByte(std::string_view bytes, char byte);

// The lines of a text (a last line without its line feed counts), found with memchr: the
// yardstick for anything that reads a text line by line.
std::size_t CountLines(std::string_view bytes);

// The best wall and the best CPU time of five line scans of bytes, so that a cold cache does
// not flatter a ratio to them.
Times LineScanTimes(std::string_view bytes);

}  // namespace morvalen::bench
