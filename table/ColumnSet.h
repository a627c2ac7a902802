#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvalen {

// How a column compares when the list is sorted by it.
enum class SortKind : int {
    Text = 0,           // bytes compared unsigned
    Integer = 1,        // integer read of the text
    IdAndStartBit = 2,  // message id x 1000 + start bit, in 64 bits
    Real = 3,           // real read of the text: for columns of decimal numbers
    Hex = 4,            // the hexadecimal number after "0x"
};

// A column showing the row slot of its own number.
inline constexpr std::size_t kOwnSlot = static_cast<std::size_t>(-1);

struct ColumnSpec {
    ColumnSpec() = default;
    ColumnSpec(std::string titleText, SortKind kind = SortKind::Text, std::size_t shownSlot = kOwnSlot,
               std::string profileKey = {})
        : title(std::move(titleText)), sortKind(kind), slot(shownSlot), key(std::move(profileKey)) {}

    std::string title;  // header text as shown (UTF-8)
    SortKind sortKind = SortKind::Text;
    std::size_t slot = kOwnSlot;  // the row slot the column shows
    // The column's name in the profile; empty for the columns every category has always had,
    // whose widths are kept by number.
    std::string key;
    // What the column holds and in which unit (UTF-8), the header's tool tip; empty for none.
    std::string tip;
};

// How the bytes of a list's cells are decoded for display (rows always keep the bytes).
enum class CellEncoding : int {
    // Decided once per file: a row whose source is SourceEncoding::Cp1252File came from a file
    // that is not UTF-8 as a whole and shows as code page 1252; any other cell shows as UTF-8
    // when its bytes are valid UTF-8, else as code page 1252.
    Utf8OrCp1252,
    Utf8,
    Cp1252,
    Latin1,
};

// The columns a category shows, in order; widths are kept per category by the list view.
using ColumnSet = std::vector<ColumnSpec>;

// The row slot column shows.
inline std::size_t SlotOfColumn(const ColumnSet& columns, std::size_t column) {
    const std::size_t slot = column < columns.size() ? columns[column].slot : kOwnSlot;
    return slot == kOwnSlot ? column : slot;
}

// Widths exist for columns 0 to 18.
inline constexpr int kStoredColumnWidths = 19;
inline constexpr int kDefaultColumnWidth = 60;

}  // namespace morvalen
