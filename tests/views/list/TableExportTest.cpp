/*
 * Tests WriteTable, which writes the header and rows of a ShownList as CSV, TSV, JSON or a dump
 * form through a DumpOutput, and TableFormatNamed, which maps a lower-case name to a format.
 * Written gathers every byte passed to the output's write callback into one string. The expected
 * texts fix each form's rules. CSV quotes fields with commas, quotes or line breaks and doubles
 * the quotes. TSV quotes on tabs, quotes or line breaks but not on commas. JSON writes one object
 * per row keyed by the column titles, with backslash escapes. The dump form escapes tab, CR and LF
 * without quoting. In every form the code page 1252 byte comes out as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/list/TableExport.h"

namespace morvalen {
namespace {

// Two columns, the second showing slot 0; cells holding every character the forms must quote or
// escape, and a code page 1252 byte (0xB0, the degree sign) that the list shows decoded.
ShownList TrickyList() {
    ShownList shown;
    shown.encoding = CellEncoding::Cp1252;
    shown.columns = {ColumnSpec("Name, \"quoted\""), ColumnSpec("Again", SortKind::Text, 0)};
    shown.rows.AppendRow(ListRow{"a,b", "x"});
    shown.rows.AppendRow(ListRow{"say \"hi\"", "y"});
    shown.rows.AppendRow(ListRow{"tab\there", "z"});
    shown.rows.AppendRow(ListRow{"two\nlines\r", "w"});
    shown.rows.AppendRow(
        ListRow{"40 \xB0"
                "C",
                "v"});
    return shown;
}

// A null rows pointer writes every row. Otherwise the listed row indices are written in the order
// given.
std::string Written(const ShownList& shown, TableFormat format,
                    const std::vector<std::size_t>* rows = nullptr) {
    std::string text;
    const DumpWrite write = [&text](std::string_view bytes) { text += bytes; };
    DumpOutput out(write);
    WriteTable(shown, format, out, rows);
    // Flush passes on what the output still holds, so the string is complete before it is
    // returned.
    out.Flush();
    return text;
}

// The second column repeats slot 0, so each row's first cell appears twice, and the header title
// itself needs quoting in CSV and TSV.
TEST(TableExport, EachFormQuotesWhatItMust) {
    const ShownList shown = TrickyList();
    const struct {
        TableFormat format;
        std::string expected;
    } cases[] = {
        {TableFormat::Csv,
         "\"Name, \"\"quoted\"\"\",Again\r\n"
         "\"a,b\",\"a,b\"\r\n"
         "\"say \"\"hi\"\"\",\"say \"\"hi\"\"\"\r\n"
         "tab\there,tab\there\r\n"
         "\"two\nlines\r\",\"two\nlines\r\"\r\n"
         "40 \xC2\xB0"
         "C,40 \xC2\xB0"
         "C\r\n"},
        {TableFormat::Tsv,
         "\"Name, \"\"quoted\"\"\"\tAgain\r\n"
         "a,b\ta,b\r\n"
         "\"say \"\"hi\"\"\"\t\"say \"\"hi\"\"\"\r\n"
         "\"tab\there\"\t\"tab\there\"\r\n"
         "\"two\nlines\r\"\t\"two\nlines\r\"\r\n"
         "40 \xC2\xB0"
         "C\t40 \xC2\xB0"
         "C\r\n"},
        {TableFormat::Json,
         "[\n"
         "{\"Name, \\\"quoted\\\"\": \"a,b\", \"Again\": \"a,b\"},\n"
         "{\"Name, \\\"quoted\\\"\": \"say \\\"hi\\\"\", \"Again\": \"say \\\"hi\\\"\"},\n"
         "{\"Name, \\\"quoted\\\"\": \"tab\\there\", \"Again\": \"tab\\there\"},\n"
         "{\"Name, \\\"quoted\\\"\": \"two\\nlines\\r\", \"Again\": \"two\\nlines\\r\"},\n"
         "{\"Name, \\\"quoted\\\"\": \"40 \xC2\xB0"
         "C\", \"Again\": \"40 \xC2\xB0"
         "C\"}\n"
         "]\n"},
        {TableFormat::Dump,
         "Name, \"quoted\"\tAgain\n"
         "a,b\ta,b\n"
         "say \"hi\"\tsay \"hi\"\n"
         "tab\\there\ttab\\there\n"
         "two\\nlines\\r\ttwo\\nlines\\r\n"
         "40 \xC2\xB0"
         "C\t40 \xC2\xB0"
         "C\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(shown, c.format), c.expected) << static_cast<int>(c.format);
}

TEST(TableExport, WritesTheRowsNamedInTheirOrder) {
    const ShownList shown = TrickyList();
    // Row 4 comes out before row 0 because the list orders the output, and index 99 lies past the
    // five rows.
    const std::vector<std::size_t> rows = {4, 0, 99};  // a row past the list is passed over
    EXPECT_EQ(Written(shown, TableFormat::Csv, &rows),
              "\"Name, \"\"quoted\"\"\",Again\r\n"
              "40 \xC2\xB0"
              "C,40 \xC2\xB0"
              "C\r\n"
              "\"a,b\",\"a,b\"\r\n");
    const std::vector<std::size_t> none;
    // With no rows, JSON still writes the brackets that open and close the array.
    EXPECT_EQ(Written(shown, TableFormat::Json, &none), "[\n]\n");
}

TEST(TableExport, FormatsByName) {
    EXPECT_EQ(TableFormatNamed("csv"), TableFormat::Csv);
    EXPECT_EQ(TableFormatNamed("tsv"), TableFormat::Tsv);
    EXPECT_EQ(TableFormatNamed("json"), TableFormat::Json);
    // Only lower-case names match, and the dump form has no name here, so both calls give an empty
    // result.
    EXPECT_FALSE(TableFormatNamed("CSV"));
    EXPECT_FALSE(TableFormatNamed("dump"));
}

}  // namespace
}  // namespace morvalen
