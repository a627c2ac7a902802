#pragma once

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace morvalen::text {

// Runs first on a thread of its own while second runs on the calling one, and returns when both
// are done: two independent pieces of work (two files read, two lists keyed) take about as long
// as the longer one. Where no thread can be started, first runs before second. An exception of
// either is thrown again here once both are done, the first's where both throw.
template <class First, class Second>
void RunBothAtOnce(First&& first, Second&& second) {
    std::exception_ptr firstFailure;
    const auto runFirst = [&] {
        try {
            first();
        } catch (...) {
            firstFailure = std::current_exception();
        }
    };
    std::thread thread;
    try {
        thread = std::thread(runFirst);
    } catch (const std::system_error&) {
        runFirst();
    }
    std::exception_ptr secondFailure;
    try {
        second();
    } catch (...) {
        secondFailure = std::current_exception();
    }
    if (thread.joinable())
        thread.join();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

}  // namespace morvalen::text
