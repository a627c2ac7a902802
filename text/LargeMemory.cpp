#include "text/LargeMemory.h"

#include <cstdint>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sys/mman.h>
#endif

namespace morvalen::text {
namespace {

// AddressSanitizer puts redzones only around blocks of the heap it checks, never into a mapping
// of our own: there an overflow of a big table would go unseen, so its builds take every block
// from that heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFromCheckedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFromCheckedHeap = true;
#else
constexpr bool kFromCheckedHeap = false;
#endif
#else
constexpr bool kFromCheckedHeap = false;
#endif

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kLargeBlock || kFromCheckedHeap)
        return ::operator new(bytes);
#if defined(__linux__)
    // Mapped with a huge page to spare, then cut to the 2 MB-aligned part.
    const std::size_t size = RoundUp(bytes, kHugePage);
    void* mapped =
        ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
#elif defined(_WIN32)
    // Reserved and committed at once; Windows gives pages physical memory only when touched.
    void* data = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!data)
        throw std::bad_alloc();
    return data;
#else
    return ::operator new(bytes);
#endif
}

void FreeLarge(void* data, std::size_t bytes) noexcept {
    if (!data)
        return;
    if (bytes < kLargeBlock || kFromCheckedHeap) {
        ::operator delete(data);
        return;
    }
#if defined(__linux__)
    ::munmap(data, RoundUp(bytes, kHugePage));
#elif defined(_WIN32)
    ::VirtualFree(data, 0, MEM_RELEASE);
#else
    ::operator delete(data);
#endif
}

void AdviseHugePages(const void* data, std::size_t bytes) {
#if defined(__linux__)
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = RoundUp(start, kHugePage);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (bytes >= 2 * kHugePage && end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace morvalen::text
