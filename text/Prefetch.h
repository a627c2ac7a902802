#pragma once

namespace morvalen::text {

// Asks for memory that is read soon, so that reads from all over memory overlap instead of
// waiting one after the other. Never faults, whatever the address.
inline void Prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

}  // namespace morvalen::text
