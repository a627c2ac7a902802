/*
 * Peak resident size from getrusage, taking ru_maxrss as kilobytes; 0 off Unix or when the call
 * fails.
 */
#include "bench/gen/PeakMemory.h"

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace morvalen::bench {

std::size_t PeakResidentBytes() {
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
#endif
    return 0;
}

}  // namespace morvalen::bench
