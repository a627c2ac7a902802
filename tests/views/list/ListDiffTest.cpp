/*
 * Tests comparing two filled lists record by record, and the diff command that runs the comparison
 * from arguments. Filled reads one file into a ShownList, CompareLists gives the record changes,
 * and Described turns each change into one line. FillPairToCompare reads both sides and names the
 * first that fails. RunDiffCommand must exit 0 for equal files, 1 when they differ and 2 on bad
 * arguments or unreadable files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/list/CommandRun.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/DiffCommand.h"
#include "views/list/FillRequest.h"
#include "views/list/ListDiff.h"
#include "views/list/ListFill.h"

namespace morvalen {
namespace {

ShownList Filled(Category category, const std::string& path) {
    ShownList shown;
    ListViewState state;
    FillList(FillRequestForFile(category, path), SessionMode{Language::English}, state, shown,
             FillOrder::ReadingOrder, ProblemCollection::Skip);
    return shown;
}

// A change as one line: kind, record, then each field "column: before -> after".
std::vector<std::string> Described(const std::vector<RecordChange>& changes) {
    std::vector<std::string> lines;
    for (const RecordChange& change : changes) {
        // "+" added, "-" removed, anything else "~" changed.
        std::string line = change.kind == RecordChangeKind::Added     ? "+ "
                           : change.kind == RecordChangeKind::Removed ? "- "
                                                                      : "~ ";
        line += change.record;
        for (const FieldChange& field : change.fields)
            line += " | " + field.column + ": " + field.before + " -> " + field.after;
        lines.push_back(line);
    }
    return lines;
}

// CAN records are keyed by message id and signal name ("0x001 A"), so a renamed message changes
// its signals rather than replacing them. A repeated first field in MSL is keyed by its place
// among its namesakes: the first is plain "1", then "1 #2", "1 #3".
TEST(ListDiff, MatchesRecordsByWhatIdentifiesThem) {
    const struct {
        const char* name;
        Category category;
        const char* extension;
        std::string before;
        std::string after;
        std::vector<std::string> expected;
    } cases[] = {
        {"a signal added, one removed, one changed",
         Category::Can,
         "dbc",
         "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"V\" X\n SG_ B : 8|8@1+ (1,0) [0|0] \"V\" X\n",
         "BO_ 1 M: 8 X\n SG_ B : 8|8@1+ (1,0) [0|0] \"mV\" X\n SG_ C : 16|8@1+ (1,0) [0|0] \"\" X\n",
         {"- 0x001 A", "~ 0x001 B | Unit: V -> mV", "+ 0x001 C"}},
        {"a renamed message changes each signal's message",
         Category::Can,
         "dbc",
         "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" X\n",
         "BO_ 1 N: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n SG_ B : 8|8@1+ (1,0) [0|0] \"\" X\n",
         {"~ 0x001 A | Message: M -> N", "~ 0x001 B | Message: M -> N"}},
        {"one signal name in two messages is two records",
         Category::Can,
         "dbc",
         "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\nBO_ 2 N: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" "
         "X\n",
         "BO_ 2 N: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" X\n",
         {"- 0x001 A"}},
        {"a multiplexer indicator is not part of the name",
         Category::Can,
         "dbc",
         "BO_ 1 M: 8 X\n SG_ A m1 : 0|8@1+ (1,0) [0|0] \"\" X\n",
         "BO_ 1 M: 8 X\n SG_ A m2 : 0|8@1+ (1,0) [0|0] \"\" X\n",
         {"~ 0x001 A | Sensor: A m1 -> A m2 | Multiplexing: m1 -> m2"}},
        {"repeated first fields match by their place among their namesakes",
         Category::Msl,
         "msl",
         "MNr\tMessstelle\n1\tX\n1\tY\n2\tZ\n",
         "MNr\tMessstelle\n2\tZ\n1\tX\n1\tW\n1\tV\n",
         {"~ 1 #2 | Messstelle: Y -> W", "+ 1 #3"}},
        {"a column only one file has reads as empty in the other",
         Category::Msl,
         "msl",
         "MNr\tMessstelle\tEinheit\n1\tX\tbar\n",
         "MNr\tMessstelle\n1\tX\n",
         {"~ 1 | Einheit: bar -> "}},
        {"equal files", Category::Msl, "msl", "MNr\tMessstelle\n1\tX\n", "MNr\tMessstelle\n1\tX\n", {}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, with files named a. and b. plus the category's extension.
        test::TempFolder folder;
        const ShownList before = Filled(c.category, folder.Write(std::string("a.") + c.extension, c.before));
        const ShownList after = Filled(c.category, folder.Write(std::string("b.") + c.extension, c.after));
        // The case name labels a failure.
        EXPECT_EQ(Described(CompareLists(before, after)), c.expected) << c.name;
    }
}

TEST(ListDiff, BothFilesAreReadAndTheFirstThatCannotBeIsNamed) {
    test::TempFolder folder;
    const std::string a = folder.Write("a.msl", "MNr\n1\n2\n");
    const std::string b = folder.Write("b.msl", "MNr\n3\n");
    const SessionMode mode{Language::English};
    ShownList before;
    ShownList after;
    std::string err;
    // On success both sides are filled; err is only printed if this fails.
    EXPECT_TRUE(FillPairToCompare({a}, {b}, Category::Msl, mode, before, after, err)) << err;
    EXPECT_EQ(before.rows.size(), 2u);
    EXPECT_EQ(after.rows.size(), 1u);

    const struct {
        std::string first;
        std::string second;
        std::string named;
    } failures[] = {
        {folder.Path("gone.msl"), b, "gone.msl"},
        {a, folder.Path("gone.msl"), "gone.msl"},
        {folder.Path("first.msl"), folder.Path("second.msl"), "first.msl"},
    };
    for (const auto& f : failures) {
        ShownList first;
        ShownList second;
        // Cleared so the search below only sees this run's message.
        err.clear();
        EXPECT_FALSE(FillPairToCompare({f.first}, {f.second}, Category::Msl, mode, first, second, err));
        EXPECT_NE(err.find(f.named), std::string::npos) << err;
    }
}

int RunDiff(const std::vector<std::string>& args, const DumpWrite& write, std::string& err) {
    // Fixes the usage text for every run.
    return RunDiffCommand(args, write, err, "usage\n");
}

TEST(DiffCommand, WritesTextOrTsvAndExitsAsTheFilesCompare) {
    test::TempFolder folder;
    const std::string before = folder.Write("a.dbc",
                                            "BO_ 1 M: 8 X\n SG_ A : 0|8@1+ (1,0) [0|0] \"V\" X\n"
                                            " SG_ B : 8|8@1+ (1,0) [0|0] \"a\\tb\" X\n");
    const std::string after = folder.Write("b.dbc", "BO_ 1 M: 8 X\n SG_ B : 8|8@1+ (1,0) [0|0] \"c\" X\n");
    const test::CommandRun text = test::RunCommand(RunDiff, {"--diff", before, after, "--lang", "en"});
    // Exit code 1 means the files differ.
    EXPECT_EQ(text.exitCode, 1) << text.err;
    // The unit text a\tb (backslash then t) has its backslash doubled and is quoted in text
    // output; TSV doubles it too but adds no quotes.
    EXPECT_EQ(text.out,
              "removed 0x001 A\n"
              "changed 0x001 B\n"
              "  Unit: \"a\\\\tb\" -> \"c\"\n"
              "2 records differ: 0 added, 1 removed, 1 changed\n");
    // Format options may come before the files.
    const test::CommandRun tsv =
        test::RunCommand(RunDiff, {"--diff", "--format", "tsv", before, after, "--lang", "en"});
    EXPECT_EQ(tsv.exitCode, 1) << tsv.err;
    EXPECT_EQ(tsv.out,
              "change\trecord\tcolumn\tbefore\tafter\n"
              "removed\t0x001 A\t\t\t\n"
              "changed\t0x001 B\tUnit\ta\\\\tb\tc\n");
    // Identical files exit 0 and print nothing, even without a language option.
    const test::CommandRun same = test::RunCommand(RunDiff, {"--diff", before, before});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.empty());

    const std::string fibex = std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample2.xml";
    EXPECT_EQ(test::RunCommand(RunDiff, {"--diff", "--cluster", "1", fibex, fibex}).exitCode, 0);
    // "0:1" gives different clusters to the two sides, so even the same file differs, while a
    // single index is used on both sides.
    EXPECT_EQ(test::RunCommand(RunDiff, {"--diff", "--cluster", "0:1", fibex, fibex}).exitCode, 1);

    const std::string list = folder.Write("m.msl", "MNr\n1\n");
    // Each exits 2 with an error and no output: one file, three files, files of two categories, a
    // missing file, an unknown format and a cluster that is not a number.
    const std::vector<std::string> failures[] = {
        {"--diff", before},
        {"--diff", before, after, after},
        {"--diff", before, list},
        {"--diff", before, folder.Path("gone.dbc")},
        {"--diff", "--format", "csv", before, after},
        {"--diff", "--cluster", "0:x", fibex, fibex},
    };
    for (const auto& args : failures) {
        const test::CommandRun run = test::RunCommand(RunDiff, args);
        // The last argument labels a failure.
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace morvalen
