#pragma once

#include <cstddef>

namespace morvalen::text {

// Asks the system to back the 2 MB-aligned part of a large, not yet touched block with huge
// pages where it can (Linux): a big file or row table then costs one page fault per 2 MB instead
// of one per 4 KB as it fills. A hint only; nothing changes where it is not taken.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace morvalen::text
