/*
 * Tests the checks that report problems in list files. CheckListFileBytes and CheckListFile fill a
 * ProblemList whose entries give a kind, a line, a column, the quoted text and a row.
 * ParseAndCheckListFile, and ParseListFile given a list, report the same problems while appending
 * rows. One table of single-fault files drives both the plain check and the combined pass; the
 * combined pass must match a plain parse and shift rows by the rows already present. Further cases
 * cover binary bytes, text in the encodings list files come in, and the example files in the
 * source folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lists/ListFile.h"
#include "lists/ListProblems.h"
#include "tests/lists/TempFolder.h"
#include "tests/support/FoundProblems.h"

namespace morvalen {
namespace {

using namespace std::string_literals;

// Problems that belong to no row carry this value, and it must not be shifted when rows are
// offset.
constexpr std::size_t kNoRow = Problem::kNoRow;

using test::Found;

std::vector<Found> Listed(const ProblemList& problems) {
    return test::ListedWithRows(problems);
}

// Checks bytes without a file and returns the problems as Found values that include each problem's
// row.
std::vector<Found> ProblemsOf(std::string_view bytes, Category category, bool vaskrel4 = false) {
    ProblemList problems;
    CheckListFileBytes(bytes, category, vaskrel4, problems);
    return Listed(problems);
}

std::string Names(int count) {
    std::string line;
    for (int i = 0; i < count; ++i)
        line += (i ? "\tN" : "N") + std::to_string(i);
    return line + "\r\n";
}

// A line of count fields, each "7" but those given.
std::string Line(int count, std::vector<std::pair<int, std::string>> fields = {}) {
    std::vector<std::string> all(static_cast<std::size_t>(count), "7");
    // Each index must be below count; the given text replaces the "7" there.
    for (auto& [index, text] : fields)
        all[static_cast<std::size_t>(index)] = text;
    std::string line;
    for (std::size_t i = 0; i < all.size(); ++i)
        line += (i ? "\t" : "") + all[i];
    return line + "\r\n";
}

// A line without its CR LF, as a problem quotes it.
std::string Text(std::string_view line) {
    // Assumes the line ends in CR LF, two bytes.
    return std::string(line.substr(0, line.size() - 2));
}

const std::string kMslHeader = "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n";
// The literal is split after \xFC because a hex escape runs on through hex digits, and the c of
// "cklauf" would otherwise be read as part of it.
const std::string kMslLine =
    "1\tDruck R\xFC"
    "cklauf\tbar\tpositiv\t-40\t16\r\n";
// Thirteen names are the short sensor layout, twelve the older one without an offset, and a tagged
// nineteen the long one.
const std::string kShortSensorHeader = Names(13);
const std::string kOldSensorHeader = Names(12);
const std::string kLongSensorHeader = "Sen:Vaskrel2\r\n" + Names(19);

struct Case {
    const char* name;
    Category category;
    bool vaskrel4;
    std::string file;
    std::vector<Found> expected;
};

// One fault a file, each with the exact problem expected: kind, line, column, text, row.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a good list", Category::Msl, false, kMslHeader + kMslLine + kMslLine, {}},
        {"a header without rows", Category::Msl, false, kMslHeader, {}},
        {"an empty file", Category::Sensor, false, "", {}},
        {"a line with a field past the header",
         Category::Msl,
         false,
         kMslHeader + kMslLine + "2\tB\tbar\tp\t0\t16\textra\r\n",
         {{ProblemKind::MoreFieldsThanHeader, 3, 16, "2\tB\tbar\tp\t0\t16\textra", 1}}},
        {"two trailing tabs are one field more",
         Category::Msl,
         false,
         kMslHeader + "2\tB\tbar\tp\t0\t16\t\t\r\n",
         {{ProblemKind::MoreFieldsThanHeader, 2, 16, "2\tB\tbar\tp\t0\t16\t\t", 0}}},
        {"data lines under an empty header line",
         Category::Msl,
         false,
         "\r\n\r\n  1\r\n",
         {{ProblemKind::MoreFieldsThanHeader, 3, 3, "  1", 1}}},
        {"a measurement point number that is a word",
         Category::Msl,
         false,
         kMslHeader + kMslLine + "one\tB\tbar\tp\t0\t16\r\n",
         {{ProblemKind::NotANumber, 3, 1, "one", 1}}},
        {"columns are counted from the line's start, blanks before the first field too",
         Category::Msl,
         false,
         kMslHeader + "   1a\tB\r\n",
         {{ProblemKind::NotANumber, 2, 4, "1a", 0}}},
        {"a decimal comma sorts as the number before it",
         Category::Msl,
         false,
         kMslHeader + "1\tA\tbar\tp\t0\t1,5\r\n",
         {{ProblemKind::NotANumber, 2, 13, "1,5", 0}}},
        {"an integer column sorts by the part before the point",
         Category::Msl,
         false,
         kMslHeader + "1.5\tA\r\n",
         {{ProblemKind::NotANumber, 2, 1, "1.5", 0}}},
        {"an integer column sorts beyond 32 bits as another number",
         Category::Msl,
         false,
         kMslHeader + "2147483648\tA\r\n",
         {{ProblemKind::NotANumber, 2, 1, "2147483648", 0}}},
        {"a real without digits",
         Category::Msl,
         false,
         kMslHeader + "1\tA\t\t\t-\r\n",
         {{ProblemKind::NotANumber, 2, 7, "-", 0}}},
        {"an exponent without digits",
         Category::Msl,
         false,
         kMslHeader + "1\tA\t\t\t1e\r\n",
         {{ProblemKind::NotANumber, 2, 7, "1e", 0}}},
        {"numbers as the list sorts them, empty fields and blanks around them",
         Category::Msl,
         false,
         kMslHeader + "-2147483648\tA\tbar\tp\t .5\t1e-3 \r\n+7\t\t\t\t5.\t-1.25E+2\r\n \t\t\t\t \t\r\n",
         {}},
        {"the text columns hold anything", Category::Msl, false, kMslHeader + "1\t2,5\t%\t-\t0\t0\r\n", {}},
        {"the two columns past the standard ones hold integers",
         Category::Msl,
         false,
         Names(9) + Line(9, {{6, "x"}, {7, "2.5"}, {8, "free text"}}),
         {{ProblemKind::NotANumber, 2, 13, "x", 0}, {ProblemKind::NotANumber, 2, 15, "2.5", 0}}},
        {"columns only where the header names them",
         Category::Msl,
         false,
         Names(1) + Line(1) + "1\tx\r\n",
         {{ProblemKind::MoreFieldsThanHeader, 3, 3, "1\tx", 1}}},
        {"a problem's line is counted over empty lines and long files",
         Category::Msl,
         false,
         kMslHeader + "\r\n\n" +
             [] {
                 std::string lines;
                 for (int i = 0; i < 1000; ++i)
                     lines += kMslLine;
                 return lines;
             }() +
             "x\r\n",
         {{ProblemKind::NotANumber, 1004, 1, "x", 1002}}},
        {"a sensor's designation and its numbers",
         Category::Sensor,
         false,
         kShortSensorHeader + Line(13, {{0, "DA-250"}, {1, "A"}, {2, "SN-1"}, {3, "1.1.2025"}, {6, "bar"}}) +
             Line(13, {{12, "24 V"}}),
         {{ProblemKind::NotANumber, 2, 8, "A", 0}, {ProblemKind::NotANumber, 3, 25, "24 V", 1}}},
        {"an old sensor header's fields move past the offset column",
         Category::Sensor,
         false,
         kOldSensorHeader + Line(12, {{6, "bar"}, {7, "x"}}) + Line(13, {{6, "bar"}}),
         {{ProblemKind::NotANumber, 2, 17, "x", 0},
          {ProblemKind::MoreFieldsThanHeader, 3, 27, Text(Line(13, {{6, "bar"}})), 1}}},
        {"the long layout's words stand where the short one has numbers",
         Category::Sensor,
         true,
         kLongSensorHeader + Line(19, {{1, "Vorlauf"}, {4, "Spannung"}, {7, "bar"}, {13, "DC"}}) +
             Line(19, {{5, "x"}, {9, "y"}}),
         {{ProblemKind::NotANumber, 4, 11, "x", 1}, {ProblemKind::NotANumber, 4, 19, "y", 1}}},
        {"an untagged long header gets its bridge columns in Vaskrel4 mode",
         Category::Sensor,
         true,
         Names(16) + Line(19) + Line(20),
         {{ProblemKind::MoreFieldsThanHeader, 3, 39, Text(Line(20)), 1}}},
        {"and none outside it",
         Category::Sensor,
         false,
         Names(16) + Line(17),
         {{ProblemKind::MoreFieldsThanHeader, 2, 33, Text(Line(17)), 0}}},
        {"a NUL byte in a data line",
         Category::Msl,
         false,
         kMslHeader + kMslLine + "1\tA\0B\r\n"s,
         {{ProblemKind::NotText, 3, 4, ""}}},
        {"a NUL byte after a byte order mark",
         Category::Msl,
         false,
         "\xEF\xBB\xBFMNr\0"s,
         {{ProblemKind::NotText, 1, 4, ""}}},
        {"a control byte in the header",
         Category::Sensor,
         false,
         "Typ\tSN\x01\r\n1\t2\r\n",
         {{ProblemKind::NotText, 1, 7, ""}}},
        {"a control byte in the header after the tag line",
         Category::Sensor,
         true,
         "Sen:Vaskrel2\r\n\x1B[0m\r\n",
         {{ProblemKind::NotText, 2, 1, ""}}},
        {"UTF-16 with its byte order mark",
         Category::Msl,
         false,
         "\xFF\xFEM\0N\0r\0"s,
         {{ProblemKind::Utf16Text, 1, 1, ""}}},
        {"UTF-16 without it", Category::Msl, false, "M\0N\0r\0"s, {{ProblemKind::Utf16Text, 1, 1, ""}}},
    };
    return cases;
}

TEST(ListProblems, EachFaultIsNamedWhereItStands) {
    // The problems must match exactly and in order, so an extra or a missing one fails the case.
    for (const Case& c : Cases())
        EXPECT_EQ(ProblemsOf(c.file, c.category, c.vaskrel4), c.expected) << c.name;
}

// Shown and checked at once, a list gets the rows of a parse and the problems of a check, their
// rows counted from the rows there before.
TEST(ListProblems, ParsedAndCheckedInOnePass) {
    // Both tables start with a "before" row. The combined pass must leave the same names and rows
    // as a plain parse, and each problem that has a row must name it one higher.
    for (const Case& c : Cases()) {
        ListHeader parsedHeader;
        RowTable parsedRows = {{"before"}};
        ParseListFile(c.file, c.vaskrel4, Language::English, parsedHeader, parsedRows);
        ListHeader header;
        RowTable rows = {{"before"}};
        ProblemList problems;
        ParseAndCheckListFile(c.file, c.category, c.vaskrel4, Language::English, header, rows, problems);
        EXPECT_EQ(header.names, parsedHeader.names) << c.name;
        ASSERT_EQ(rows.size(), parsedRows.size()) << c.name;
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_TRUE(rows[r] == parsedRows[r]) << c.name << " row " << r;
        std::vector<Found> expected = c.expected;
        for (Found& found : expected)
            found.row += found.row == kNoRow ? 0 : 1;
        EXPECT_EQ(Listed(problems), expected) << c.name;
    }
}

struct Parsed {
    ListHeader header;
    RowTable rows;
    ProblemList problems;
};

// Parsed after a row that was there before, with or without a problem list.
Parsed Parse(std::string_view bytes, bool withProblems) {
    Parsed parsed;
    parsed.rows.push_back({"before"});
    // With nullptr nothing is reported, but binary input must still be refused, as the next test
    // checks.
    ParseListFile(bytes, false, Language::German, parsed.header, parsed.rows,
                  withProblems ? &parsed.problems : nullptr);
    return parsed;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Binary bytes never become rows, whether problems are asked for or not: the list then has no
// header and cannot be edited.
TEST(ParseListFile, BytesThatAreNotTextGiveNoHeaderAndNoRows) {
    // Random bytes, a binary signature, a good list followed by 512 NUL bytes, and UTF-16 with its
    // mark all give no names, no byte order mark and only the row that was there before. With a
    // list, they give exactly one problem, and it counts as an error.
    const std::string files[] = {
        RandomBytes(4096, 1),
        RandomBytes(4096, 2),
        "\x89PNG\r\n\x1A\n"s + RandomBytes(200, 3),
        kMslHeader + kMslLine + std::string(512, '\0'),  // the end of a file lost in a crash
        "\xFF\xFE\x4D\x00\x4E\x00"s,
    };
    for (const std::string& file : files) {
        for (const bool withProblems : {false, true}) {
            const Parsed parsed = Parse(file, withProblems);
            EXPECT_TRUE(parsed.header.names.empty());
            EXPECT_FALSE(parsed.header.byteOrderMark);
            EXPECT_EQ(parsed.rows.size(), 1u);
            if (withProblems) {
                ASSERT_EQ(parsed.problems.size(), 1u);
                EXPECT_TRUE(parsed.problems.HasErrors());
            }
        }
    }
}

// Text in any of the encodings list files come in stays text, with what editors leave in it.
TEST(ParseListFile, TextStaysText) {
    const struct {
        const char* name;
        std::string file;
        std::size_t rows;
    } cases[] = {
        {"code page 1252 umlauts", kMslHeader + kMslLine + "2\t\xC4\xD6\xDC\xDF\xB0\xB2\xB5\t\t\t\t\r\n", 2},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF" + Names(6) +
             "1\tDruck R\xC3\xBC"
             "cklauf\t\xC2\xB0"
             "C\r\n",
         1},
        {"a form feed in the header and control bytes in a data line", "MNr\f\tName\r\n1\tA\x01\x1A\r\n\x1A",
         2},
        {"lines ended by CR only read as one header line", "MNr\tName\r1\tA\r2\tB\r", 0},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.file, true);
        EXPECT_FALSE(parsed.header.names.empty()) << c.name;
        EXPECT_EQ(parsed.rows.size(), 1 + c.rows) << c.name;
        // The message, and with it front(), is evaluated only when the expectation fails, that is
        // when the list is not empty.
        EXPECT_TRUE(parsed.problems.empty()) << c.name << ": " << Listed(parsed.problems).front();
    }
}

// Rows are appended, so a problem names the row's index in the table it was appended to.
TEST(ParseListFile, ProblemsNameTheRowsAppended) {
    const Parsed parsed = Parse(Names(2) + "a\tb\r\na\tb\tc\r\n", true);
    ASSERT_EQ(parsed.rows.size(), 3u);
    EXPECT_EQ(Listed(parsed.problems),
              (std::vector<Found>{{ProblemKind::MoreFieldsThanHeader, 3, 5, "a\tb\tc", 2}}));
    EXPECT_EQ(parsed.rows[2][2], "c");
}

std::string Example(const std::string& name) {
    // Paths start from MORVALEN_SOURCE_DIR, so the examples are found wherever the tests run.
    return std::string(MORVALEN_SOURCE_DIR) + "/examples/" + name;
}

TEST(CheckListFile, ExamplesHaveNoProblems) {
    std::size_t checked = 0;
    // Only .msl and .snl files are checked, each in both modes. At least three must be found, so
    // an empty or moved folder does not pass unnoticed.
    for (const auto& entry : std::filesystem::directory_iterator(Example(""))) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".msl" && extension != ".snl")
            continue;
        const Category category = extension == ".msl" ? Category::Msl : Category::Sensor;
        for (const bool vaskrel4 : {false, true}) {
            ProblemList problems;
            ASSERT_TRUE(CheckListFile(entry.path().string(), category, vaskrel4, problems).ok());
            EXPECT_EQ(Listed(problems), std::vector<Found>{}) << entry.path().filename() << " " << vaskrel4;
        }
        ++checked;
    }
    EXPECT_GE(checked, 3u);
}

TEST(CheckListFile, ReadsTheFileAndAddsToTheProblemsThere) {
    testing::TempFolder folder;
    ProblemList problems;
    // This problem is already in the list. The failed read must leave the list as it was, and the
    // later check appends after it.
    problems.Add(ProblemKind::FileMissing, 0, 0, "other.msl");
    EXPECT_FALSE(CheckListFile(folder.File("gone.msl"), Category::Msl, false, problems).ok());
    EXPECT_EQ(problems.size(), 1u);
    const std::string path = folder.Write("list.msl", kMslHeader + "x\r\n1\tA\tbar\tp\t0\t1\t2\r\n");
    ASSERT_TRUE(CheckListFile(path, Category::Msl, false, problems).ok());
    EXPECT_EQ(Listed(problems),
              (std::vector<Found>{{ProblemKind::FileMissing, 0, 0, "other.msl"},
                                  {ProblemKind::NotANumber, 2, 1, "x", 0},
                                  {ProblemKind::MoreFieldsThanHeader, 3, 15, "1\tA\tbar\tp\t0\t1\t2", 1}}));
}

}  // namespace
}  // namespace morvalen
