/*
 * Checks how CellUtf8 turns a row's cell bytes into UTF-8, given the list's CellEncoding and the
 * SourceEncoding recorded for the file the row came from. RowFrom builds a one-row RowTable whose
 * row is tied to a source of the given encoding, and each case compares the decoded cell with the
 * expected bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "views/list/CellText.h"

namespace morvalen {
namespace {

// A table of one row whose slot 0 holds the cell, from a file of the given encoding.
RowTable RowFrom(std::string_view cell, SourceEncoding file) {
    RowTable rows;
    // AddSource registers the file's encoding and its result goes to AppendRow, so the row carries
    // that file's decision when CellUtf8 reads it.
    rows.AppendRow(ListRow{std::string(cell)}, rows.AddSource(file));
    return rows;
}

TEST(CellText, PerFileDecisionOverridesTheCellsOwnBytes) {
    struct Case {
        const char* name;
        std::string_view cell;
        SourceEncoding file;
        CellEncoding encoding;
        std::string_view shown;
    };
    // The same bytes stay as they are under PerCell but are re-read as 1252 under Cp1252File, so
    // the file's decision wins over the cell being valid UTF-8 alone; with CellEncoding::Utf8 the
    // file's mark is ignored and the bytes pass unchanged.
    const Case cases[] = {
        // "Maß“" in 1252 is valid UTF-8 (U+07D3) when the cell is judged alone.
        {"1252 file, cell valid UTF-8", "Ma\xDF\x93", SourceEncoding::Cp1252File, CellEncoding::Utf8OrCp1252,
         "Ma\xC3\x9F\xE2\x80\x9C"},
        {"UTF-8 file", "Ma\xC3\x9F", SourceEncoding::PerCell, CellEncoding::Utf8OrCp1252, "Ma\xC3\x9F"},
        {"no decision: the cell alone, valid", "Ma\xDF\x93", SourceEncoding::PerCell,
         CellEncoding::Utf8OrCp1252, "Ma\xDF\x93"},
        {"no decision: the cell alone, not UTF-8",
         "\xB0"
         "C",
         SourceEncoding::PerCell, CellEncoding::Utf8OrCp1252,
         "\xC2\xB0"
         "C"},
        {"list encoding fixed: the mark is not read", "\xC3\xA4", SourceEncoding::Cp1252File,
         CellEncoding::Utf8, "\xC3\xA4"},
        {"1252 list", "\xE4", SourceEncoding::PerCell, CellEncoding::Cp1252, "\xC3\xA4"},
    };
    // The case name is streamed into the failure message to tell which entry failed.
    for (const Case& c : cases)
        EXPECT_EQ(CellUtf8(RowFrom(c.cell, c.file)[0], 0, c.encoding), c.shown) << c.name;
}

TEST(CellText, ShortRowsReadAsUndecided) {
    // The row is built without AddSource and is expected to read as undecided: the cell that is
    // valid UTF-8 comes back unchanged, and slot 5, past the row's only slot, yields an empty
    // string.
    const RowTable rows = {{"Ma\xDF\x93"}};
    const RowView row = rows[0];
    EXPECT_EQ(CellUtf8(row, 0, CellEncoding::Utf8OrCp1252), "Ma\xDF\x93");
    EXPECT_EQ(CellUtf8(row, 5, CellEncoding::Utf8OrCp1252), "");
}

}  // namespace
}  // namespace morvalen
