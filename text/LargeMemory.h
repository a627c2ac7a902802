#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace morvalen::text {

// Memory for big tables (row cells, text stores, read buffers). A block of a megabyte or more
// is mapped on its own, aligned to 2 MB and backed by huge pages where the system allows
// (Linux): filling it then costs one page fault per 2 MB instead of one per 4 KB, which on a
// virtual machine is most of the time a big file takes to read. Pages that are never written
// cost no memory, so a generous reservation is cheap. Smaller blocks come from the heap, and
// so does every block in a build with AddressSanitizer, which checks only the heap's blocks.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* data, std::size_t bytes) noexcept;

// Asks the system to back the 2 MB-aligned part of a large, not yet touched block with huge
// pages where it can (Linux). A hint only; nothing changes where it is not taken.
void AdviseHugePages(const void* data, std::size_t bytes);

template <class T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* data, std::size_t n) noexcept { FreeLarge(data, n * sizeof(T)); }

    friend bool operator==(LargeAllocator, LargeAllocator) { return true; }
};

template <class T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

// Bytes from AllocateLarge, freed with it.
struct LargeBytesFree {
    std::size_t bytes = 0;
    void operator()(char* data) const noexcept { FreeLarge(data, bytes); }
};
using LargeBytes = std::unique_ptr<char[], LargeBytesFree>;

inline LargeBytes AllocateLargeBytes(std::size_t bytes) {
    return LargeBytes(static_cast<char*>(AllocateLarge(bytes)), LargeBytesFree{bytes});
}

}  // namespace morvalen::text
