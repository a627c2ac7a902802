/*
 * Tests the tab-separated list format in both directions. SplitListLine cuts one line into fields.
 * ParseListFile turns bytes into a ListHeader and a RowTable, and SerializeListFile writes them
 * back with quoted names and CR LF line ends. Round-trip cases parse, write, parse and write
 * again, and the two writes must be equal, so what another editor left survives one save: a byte
 * order mark, extra empty fields, a lone CR at the end. ReadListFile and WriteListFile are then
 * run against real files in a TempFolder, including a missing file and a folder that does not
 * exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/ListFile.h"
#include "tests/lists/TempFolder.h"

namespace morvalen {
namespace {

// Copies the views SplitListLine fills into owned strings, so the result can be compared with a
// std::vector<std::string> after the viewed line is gone.
std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitListLine(line, fields);
    return {fields.begin(), fields.end()};
}

// Rows compared by what they show: slots past a row's end read as empty.
ListRow Trimmed(ListRow row) {
    // Only empty fields at the end are dropped: {"a", "", ""} becomes {"a"}, while the empty
    // middle field of {"a", "", "b"} stays.
    while (!row.empty() && row.back().empty())
        row.pop_back();
    return row;
}

// Two tables that differ only in trailing empty fields compare equal after this. Writing pads
// rows, and reading drops the tab that ends a line, so rows can gain or lose such fields on a
// round trip.
RowTable TrimmedRows(const RowTable& rows) {
    RowTable trimmed;
    for (const RowView row : rows)
        trimmed.push_back(Trimmed(row.ToListRow()));
    return trimmed;
}

struct SplitCase {
    const char* name;
    std::string_view line;
    std::vector<std::string> fields;
};

TEST(SplitListLine, SplitsAtTabs) {
    // A single trailing tab ends the line without adding a field, and each further tab adds one
    // empty field. A line feed splits like a tab, but a carriage return stays inside its field.
    // Quotes and blanks are never stripped at this level.
    const SplitCase cases[] = {
        {"empty line has no field", "", {}},
        {"one field", "abc", {"abc"}},
        {"empty field between", "a\t\tb", {"a", "", "b"}},
        {"leading tab", "\ta", {"", "a"}},
        {"one trailing tab adds nothing", "a\tb\t", {"a", "b"}},
        {"two trailing tabs add one field", "a\tb\t\t", {"a", "b", ""}},
        {"lone tab", "\t", {""}},
        {"line feed separates too", "a\nb", {"a", "b"}},
        {"blanks stay", " a \t b ", {" a ", " b "}},
        {"quotes stay", "\"x\"\ty", {"\"x\"", "y"}},
        {"carriage return stays", "a\rb", {"a\rb"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Split(c.line), c.fields) << c.name;
}

TEST(SplitListLine, KeepsMoreThanTwentyFieldsOfAnyLength) {
    std::string line;
    const std::string longField(9000, 'x');
    // The first field has no tab before it, so 25 fields give 24 tabs, and the last field is the
    // 9000-byte run followed by "24".
    for (int i = 0; i < 25; ++i)
        line += (i ? "\t" : "") + longField + std::to_string(i);
    const auto fields = Split(line);
    ASSERT_EQ(fields.size(), 25u);
    EXPECT_EQ(fields[24], longField + "24");
}

struct ParseResult {
    ListHeader header;
    RowTable rows;
};

// Defaults to German with vaskrel4 off, where no bridge columns are added; cases that need them
// pass both arguments.
ParseResult Parse(std::string_view bytes, bool vaskrel4 = false, Language language = Language::German) {
    ParseResult result;
    ParseListFile(bytes, vaskrel4, language, result.header, result.rows);
    return result;
}

TEST(ParseListFile, HeaderQuotesAreRemovedAtBothEndsOnly) {
    // Quotes are stripped from both ends of a header name, even doubled ones, while a quote inside
    // a name, as in "a"b", stays. Data fields keep all their quotes.
    const auto parsed = Parse("\"MNr\"\t\"\"Messstelle\"\"\tEinheit\t\"a\"b\"\r\n\"7\"\tx\"y\r\n");
    EXPECT_EQ(parsed.header.names, (std::vector<std::string>{"MNr", "Messstelle", "Einheit", "a\"b"}));
    ASSERT_EQ(parsed.rows.size(), 1u);
    EXPECT_EQ(parsed.rows[0], (ListRow{"\"7\"", "x\"y"}));
}

TEST(ParseListFile, DataLinesLoseLeadingBlanksOnly) {
    // Blanks before the first field of a data line go, so "   12" reads as "12". Trailing blanks,
    // and blanks at the start of a later field such as "  Y", stay.
    const auto parsed = Parse("A\tB\n   12\tX  \n\t  Y\n");
    ASSERT_EQ(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[0], (ListRow{"12", "X  "}));
    EXPECT_EQ(parsed.rows[1], (ListRow{"", "  Y"}));
}

TEST(ParseListFile, EmptyLinesAreEmptyRowsAndBareLineFeedsWork) {
    // The empty line between "1\t2" and "3" becomes an empty row instead of being skipped, so row
    // indexes follow the data lines; every line here ends with a bare line feed.
    const auto parsed = Parse("A\tB\n1\t2\n\n3\n");
    ASSERT_EQ(parsed.rows.size(), 3u);
    EXPECT_TRUE(parsed.rows[1].empty());
    EXPECT_EQ(parsed.rows[2], (ListRow{"3"}));
}

TEST(ParseListFile, EmptyFileAndTagOnlyGiveNothing) {
    // A file that holds only a tag line has no header line, so it gives no names and no rows, just
    // like an empty file.
    for (const std::string_view bytes : {std::string_view(""), std::string_view("Sen:Vaskrel2\r\n")}) {
        const auto parsed = Parse(bytes);
        EXPECT_TRUE(parsed.header.names.empty());
        EXPECT_TRUE(parsed.rows.empty());
    }
}

struct TagCase {
    const char* name;
    std::string_view bytes;
    bool longVariant;
    std::vector<std::string> names;
};

TEST(ParseListFile, TagLines) {
    // A first line starting with "Sen:" is consumed as a tag, and only one starting with
    // "Sen:Vaskrel2" sets longVariant, with any text after it allowed. The lowercase "sen:" is no
    // tag and becomes the only header name.
    const TagCase cases[] = {
        {"long tag", "Sen:Vaskrel2\r\nA\tB\r\n", true, {"A", "B"}},
        {"long tag with more after it", "Sen:Vaskrel2x\r\nA\r\n", true, {"A"}},
        {"other tag is skipped", "Sen:Other\r\nA\tB\r\n", false, {"A", "B"}},
        {"bare tag is skipped", "Sen:\nA\n", false, {"A"}},
        {"tag is case-sensitive", "sen:Vaskrel2\r\nA\r\n", false, {"sen:Vaskrel2"}},
        {"no tag", "A\tB\r\n", false, {"A", "B"}},
    };
    for (const TagCase& c : cases) {
        const auto parsed = Parse(c.bytes);
        EXPECT_EQ(parsed.header.longVariant, c.longVariant) << c.name;
        EXPECT_EQ(parsed.header.names, c.names) << c.name;
    }
}

// Gives count unquoted names N0, N1, … ended by CR LF; Header(16) ends with "N15".
std::string Header(int count) {
    std::string line;
    for (int i = 0; i < count; ++i)
        line += (i ? "\tN" : "N") + std::to_string(i);
    return line + "\r\n";
}

struct BridgeCase {
    const char* name;
    std::string tag;
    int names;
    bool vaskrel4;
    Language language;
    std::size_t expectedNames;
    std::string lastName;
};

TEST(ParseListFile, BridgeColumnsForUntaggedSixteenNamesInVaskrel4Mode) {
    // Three bridge columns, making 19 names, are appended only when there are exactly 16 names,
    // vaskrel4 mode is on and there is no Sen:Vaskrel2 tag; an unrelated tag does not stop it. The
    // last added name is "Active" in both languages.
    const BridgeCase cases[] = {
        {"german", "", 16, true, Language::German, 19, "Active"},
        {"english", "", 16, true, Language::English, 19, "Active"},
        {"outside Vaskrel4 mode", "", 16, false, Language::German, 16, "N15"},
        {"long tag", "Sen:Vaskrel2\r\n", 16, true, Language::German, 16, "N15"},
        {"other tag", "Sen:x\r\n", 16, true, Language::German, 19, "Active"},
        {"fifteen names", "", 15, true, Language::German, 15, "N14"},
        {"seventeen names", "", 17, true, Language::German, 17, "N16"},
    };
    for (const BridgeCase& c : cases) {
        const auto parsed = Parse(c.tag + Header(c.names) + "a\r\n", c.vaskrel4, c.language);
        ASSERT_EQ(parsed.header.names.size(), c.expectedNames) << c.name;
        EXPECT_EQ(parsed.header.names.back(), c.lastName) << c.name;
    }
    // No data line is needed for the bridge columns; the titles at indexes 16 and 17 follow the
    // language.
    const auto german = Parse(Header(16), true, Language::German).header.names;
    EXPECT_EQ(german[16], "Br.Typ");
    EXPECT_EQ(german[17], "Br.Vers.");
    const auto english = Parse(Header(16), true, Language::English).header.names;
    EXPECT_EQ(english[16], "Br. type");
    EXPECT_EQ(english[17], "Br. pow.");
}

TEST(SerializeListFile, WritesTagQuotedHeaderAndPaddedRowsWithCrLf) {
    const std::vector<std::string> names = {"MNr", "Messstelle", "Einheit", "Polarit\xE4t", "von", "bis"};
    const RowTable rows = {{"7", "A"}, {}, {"1", "2", "3", "4", "5", "6"}};
    // Every row is padded with tabs to the header's six columns, so {"7", "A"} gets four more tabs
    // and the empty row becomes five tabs. With the flag off, no Sen: line is written.
    EXPECT_EQ(SerializeListFile(names, rows, false),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n"
              "7\tA\t\t\t\t\r\n"
              "\t\t\t\t\t\r\n"
              "1\t2\t3\t4\t5\t6\r\n");
    // With the flag set, the Sen:Vaskrel2 line is written before the quoted names.
    EXPECT_EQ(SerializeListFile({"A"}, {{"x"}}, true), "Sen:Vaskrel2\r\n\"A\"\r\nx\r\n");
}

TEST(SerializeListFile, KeepsFieldsBeyondTheColumns) {
    // Every field past the header's names is written, empty ones at the end too; one more tab
    // makes the last empty field come back, since reading drops the tab that ends a line.
    const RowTable rows = {{"a", "b", "c", "", "e", "", ""}, {"a", "", "", ""}, {"a", ""}};
    // {"a", ""} fits the two names, so it is written as "a\t" with no extra tab, since padding
    // brings its empty second field back on reading. {"a", "", "", ""} is longer than the header,
    // so it gets three joining tabs plus the extra one.
    EXPECT_EQ(SerializeListFile({"A", "B"}, rows, false),
              "\"A\"\t\"B\"\r\na\tb\tc\t\te\t\t\t\r\na\t\t\t\t\r\na\t\r\n");
}

// Gives the bytes as read, what parsing must yield, and what a write must produce.
struct KeptCase {
    const char* name;
    std::string bytes;
    bool vaskrel4;
    std::vector<std::string> names;
    RowTable rows;
    bool byteOrderMark;
    std::string written;  // empty: the bytes themselves
};

TEST(ListFileRoundTrip, KeepsWhatOtherEditorsLeave) {
    const std::string bom = "\xEF\xBB\xBF";
    // A byte order mark is remembered in the header and written again, and an unquoted name comes
    // back quoted. A CR at the very end is taken as the last line's end and written as CR LF, but
    // a CR before that final CR stays in the field, as "1\r" shows.
    const KeptCase cases[] = {
        {"empty fields past the columns",
         "\"A\"\r\n1\t\t\t\r\n\t\t\r\n",
         false,
         {"A"},
         {{"1", "", ""}, {"", ""}},
         false,
         ""},
        {"byte order mark before the header",
         bom + "\"MNr\"\t\"Name\"\r\n7\tA\r\n",
         false,
         {"MNr", "Name"},
         {{"7", "A"}},
         true,
         ""},
        {"byte order mark before an unquoted name",
         bom + "MNr\r\n7\r\n",
         false,
         {"MNr"},
         {{"7"}},
         true,
         bom + "\"MNr\"\r\n7\r\n"},
        {"byte order mark before the tag line",
         bom + "Sen:Vaskrel2\r\n\"A\"\r\nx\r\n",
         true,
         {"A"},
         {{"x"}},
         true,
         ""},
        {"CR ends the last line",
         "\"A\"\t\"B\"\r\n7\tx\r",
         false,
         {"A", "B"},
         {{"7", "x"}},
         false,
         "\"A\"\t\"B\"\r\n7\tx\r\n"},
        {"CR ends a short last line",
         "\"A\"\t\"B\"\t\"C\"\r\n7\r",
         false,
         {"A", "B", "C"},
         {{"7"}},
         false,
         "\"A\"\t\"B\"\t\"C\"\r\n7\t\t\r\n"},
        {"CR ends the header line", "\"A\"\t\"B\"\r", false, {"A", "B"}, {}, false, "\"A\"\t\"B\"\r\n"},
        {"CR ends an empty last line",
         "\"A\"\r\n1\r\n\r",
         false,
         {"A"},
         {{"1"}, {}},
         false,
         "\"A\"\r\n1\r\n\r\n"},
        {"CR before the final CR stays in the field",
         "\"A\"\r\n1\r\r",
         false,
         {"A"},
         {{"1\r"}},
         false,
         "\"A\"\r\n1\r\r\n"},
    };
    // Each case runs read, write, read, write. The second read must match the expected rows up to
    // trailing empty fields, and the second write must equal the first, so the file is stable
    // after one save.
    for (const KeptCase& c : cases) {
        const auto parsed = Parse(c.bytes, c.vaskrel4);
        EXPECT_EQ(parsed.header.names, c.names) << c.name;
        EXPECT_EQ(parsed.rows, c.rows) << c.name;
        EXPECT_EQ(parsed.header.byteOrderMark, c.byteOrderMark) << c.name;
        const std::string written = SerializeListFile(parsed.header, parsed.rows, c.vaskrel4);
        EXPECT_EQ(written, c.written.empty() ? c.bytes : c.written) << c.name;
        const auto again = Parse(written, c.vaskrel4);
        EXPECT_EQ(again.header.names, c.names) << c.name;
        EXPECT_EQ(TrimmedRows(again.rows), TrimmedRows(c.rows)) << c.name;
        EXPECT_EQ(SerializeListFile(again.header, again.rows, c.vaskrel4), written) << c.name;
    }
}

TEST(ListFileRoundTrip, ReadWriteReadKeepsEverything) {
    std::string longField(10000, 'q');
    std::string bytes = Header(24);  // more names than a column set has, one very long
    // A 300-byte name put in front makes 25 names.
    bytes.insert(0, std::string(300, 'L') + "\t");
    // This data line has leading blanks, which the read drops, then a quoted field, three bytes
    // above 0x7F and a 10000-byte field.
    bytes += "  1\t\"quoted\"\t\xE4\xF6\xFC\t" + longField + "\r\n";
    bytes += "\n";
    std::string wide;
    for (int i = 0; i < 30; ++i)
        wide += (i ? "\t" : "") + std::to_string(i);
    // The last line has no line end, yet it is still the fourth row, after the empty row from the
    // bare line feed.
    bytes += wide + "\nlast without line end";
    // Both modes give the same result, because 25 names are not 16 and so no bridge columns are
    // added.
    for (const bool vaskrel4 : {false, true}) {
        const auto first = Parse(bytes, vaskrel4);
        ASSERT_EQ(first.header.names.size(), 25u);
        EXPECT_EQ(first.header.names[0], std::string(300, 'L'));
        ASSERT_EQ(first.rows.size(), 4u);
        EXPECT_EQ(first.rows[0][3], longField);
        EXPECT_EQ(first.rows[2].size(), 30u);
        const std::string written = SerializeListFile(first.header.names, first.rows, vaskrel4);
        const auto second = Parse(written, vaskrel4);
        EXPECT_EQ(second.header.names, first.header.names);
        EXPECT_EQ(TrimmedRows(second.rows), TrimmedRows(first.rows));
        EXPECT_EQ(SerializeListFile(second.header.names, second.rows, vaskrel4), written);
    }
}

TEST(ListFileRoundTrip, NormalisedFileIsWrittenBackByteForByte) {
    // These bytes are already in the writer's form: tag, quoted names, rows padded to three
    // fields, CR LF. So the write gives them back exactly, including the all-empty row "\t\t".
    const std::string bytes = "Sen:Vaskrel2\r\n\"A\"\t\"B\"\t\"C\"\r\n1\t2\t3\r\n\t\t\r\nx\t\t\ty\r\n";
    const auto parsed = Parse(bytes, true);
    EXPECT_EQ(SerializeListFile(parsed.header.names, parsed.rows, true), bytes);
}

TEST(ListFileRoundTrip, SixteenColumnsUpgradeOnceInVaskrel4Mode) {
    // The 16 untagged names gain bridge columns. The write, with its flag set, puts the
    // Sen:Vaskrel2 tag first, so reading it back sets longVariant and adds nothing more.
    const auto first = Parse(Header(16) + "a\r\n", true);
    const std::string written = SerializeListFile(first.header.names, first.rows, true);
    EXPECT_TRUE(written.starts_with("Sen:Vaskrel2\r\n"));
    const auto second = Parse(written, true);
    EXPECT_TRUE(second.header.longVariant);
    EXPECT_EQ(second.header.names, first.header.names);
    // Saved outside Vaskrel4 mode the tag goes; read again in that mode nothing is added.
    const auto outside = Parse(SerializeListFile(second.header.names, second.rows, false), true);
    EXPECT_FALSE(outside.header.longVariant);
    // 19 names are not 16, so the upgrade does not happen a second time, even without the tag.
    EXPECT_EQ(outside.header.names.size(), 19u);
}

TEST(ReadListFile, MissingFileGivesNothing) {
    testing::TempFolder folder;
    // The header starts filled and flagged, so the test shows that a failed read clears it and
    // does not leave stale values.
    ListHeader header{{"old"}, true};
    RowTable rows;
    const auto result = ReadListFile(folder.File("missing.msl"), false, Language::German, header, rows);
    EXPECT_EQ(result.status, text::FileStatus::CannotOpen);
    EXPECT_TRUE(header.names.empty());
    EXPECT_FALSE(header.longVariant);
    EXPECT_TRUE(rows.empty());
}

TEST(WriteListFile, ReplacesTheFileAndReportsFailure) {
    testing::TempFolder folder;
    // The file already holds other bytes, so the check shows they are replaced, not appended to.
    const std::string path = folder.Write("a.msl", "old contents\r\n");
    EXPECT_TRUE(WriteListFile(path, {"A"}, {{"1"}}, false).ok());
    EXPECT_EQ(testing::TempFolder::Read(path), "\"A\"\r\n1\r\n");
    // A path inside a folder that does not exist must fail and give a non-empty reason.
    const auto failed = WriteListFile(folder.File("no-such-folder/a.msl"), {"A"}, {}, false);
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.reason.empty());
}

TEST(WriteListFile, WritesTheByteOrderMarkTheFileHad) {
    testing::TempFolder folder;
    // ReadListFile keeps the byte order mark in the header. WriteListFile, given that header
    // rather than bare names, writes the mark back before the first quoted name.
    const std::string bytes = "\xEF\xBB\xBF\"A\"\r\n1\r\n";
    const std::string path = folder.Write("bom.msl", bytes);
    ListHeader header;
    RowTable rows;
    ASSERT_TRUE(ReadListFile(path, false, Language::German, header, rows).ok());
    rows.push_back({"2"});
    ASSERT_TRUE(WriteListFile(path, header, rows, false).ok());
    EXPECT_EQ(testing::TempFolder::Read(path), bytes + "2\r\n");
}

}  // namespace
}  // namespace morvalen
