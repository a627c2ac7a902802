// List files: read, write, read again must give the same header names and rows, and writing
// those again the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lists/ListFile.h"

namespace {

using morvalen::RowTable;

// Slots past a row's end read as empty, so trailing empty fields carry no meaning.
bool SameRows(const RowTable& a, const RowTable& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        const std::size_t slots = std::max(a[r].size(), b[r].size());
        for (std::size_t s = 0; s < slots; ++s) {
            if (morvalen::SlotText(a[r], s) != morvalen::SlotText(b[r], s))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the mode and the UI language.
    const bool vaskrel4 = data[0] & 1;
    const auto language = data[0] & 2 ? morvalen::Language::English : morvalen::Language::German;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    morvalen::ListHeader first;
    RowTable firstRows;
    morvalen::ParseListFile(bytes, vaskrel4, language, first, firstRows);
    const std::string written = morvalen::SerializeListFile(first, firstRows, vaskrel4);
    morvalen::ListHeader second;
    RowTable secondRows;
    morvalen::ParseListFile(written, vaskrel4, language, second, secondRows);
    if (second.names != first.names || second.byteOrderMark != first.byteOrderMark ||
        !SameRows(firstRows, secondRows))
        std::abort();
    if (morvalen::SerializeListFile(second, secondRows, vaskrel4) != written)
        std::abort();
    return 0;
}
