#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "views/list/CellText.h"

namespace morvalen {
namespace {

// A row whose slot 0 holds the cell and whose encoding slot holds the file's mark.
ListRow RowWithMark(std::string_view cell, std::string_view mark) {
    ListRow row(kFileEncodingSlot + 1);
    row[0] = cell;
    row[kFileEncodingSlot] = mark;
    return row;
}

TEST(CellText, PerFileDecisionOverridesTheCellsOwnBytes) {
    struct Case {
        const char* name;
        std::string_view cell;
        std::string_view mark;
        CellEncoding encoding;
        std::string_view shown;
    };
    const Case cases[] = {
        // "Maß“" in 1252 is valid UTF-8 (U+07D3) when the cell is judged alone.
        {"1252 file, cell valid UTF-8", "Ma\xDF\x93", kCp1252FileMark, CellEncoding::Utf8OrCp1252,
         "Ma\xC3\x9F\xE2\x80\x9C"},
        {"UTF-8 file", "Ma\xC3\x9F", "", CellEncoding::Utf8OrCp1252, "Ma\xC3\x9F"},
        {"no decision: the cell alone, valid", "Ma\xDF\x93", "", CellEncoding::Utf8OrCp1252, "Ma\xDF\x93"},
        {"no decision: the cell alone, not UTF-8",
         "\xB0"
         "C",
         "", CellEncoding::Utf8OrCp1252,
         "\xC2\xB0"
         "C"},
        {"list encoding fixed: the mark is not read", "\xC3\xA4", kCp1252FileMark, CellEncoding::Utf8,
         "\xC3\xA4"},
        {"1252 list", "\xE4", "", CellEncoding::Cp1252, "\xC3\xA4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellUtf8(RowWithMark(c.cell, c.mark), 0, c.encoding), c.shown) << c.name;
}

TEST(CellText, ShortRowsReadAsUndecided) {
    const ListRow row = {"Ma\xDF\x93"};
    EXPECT_EQ(CellUtf8(row, 0, CellEncoding::Utf8OrCp1252), "Ma\xDF\x93");
    EXPECT_EQ(CellUtf8(row, 5, CellEncoding::Utf8OrCp1252), "");
}

}  // namespace
}  // namespace morvalen
