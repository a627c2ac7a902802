/*
 * Runs the --check command through test::RunCommand on files written to a TempFolder, and checks
 * its exit code, its diagnostics in out and its complaints in err. Diagnostics take the form
 * path:line:column: severity: message: "quoted text". The tests expect exit 0 when there are only
 * warnings, 1 once any error appears, and 2 for bad arguments or files that cannot be checked.
 * kBroken has a signal line without its @1+ part and a comment naming a signal that no SG_ line
 * defines; kSuspicious has only that comment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/list/CommandRun.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/Check.h"

namespace morvalen {
namespace {

using CheckRun = test::CommandRun;

CheckRun RunCheck(const std::vector<std::string>& args) {
    return test::RunCommand(RunCheckCommand, args);
}

constexpr std::string_view kGood = "BO_ 100 Engine: 8 ECU\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\n";
constexpr std::string_view kBroken =
    "BO_ 100 Engine: 8 ECU\n SG_ Speed : 0|16 (1,0) [0|0] \"\" X\nCM_ SG_ 100 Gone \"x\";\n";
constexpr std::string_view kSuspicious = "BO_ 100 Engine: 8 ECU\nCM_ SG_ 100 Gone \"x\";\n";

TEST(CheckTest, PrintsEveryProblemAsCompilersDoAndExitsByTheWorst) {
    test::TempFolder folder;
    const std::string good = folder.Write("good.dbc", kGood);
    // The upper-case extension is still taken as a DBC file.
    const std::string broken = folder.Write("broken.DBC", kBroken);
    const std::string suspicious = folder.Write("suspicious.dbc", kSuspicious);

    // A file without problems prints nothing on either stream.
    const CheckRun clean = RunCheck({"--check", good});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");

    // Warnings alone leave exit code 0, and the good file after the suspicious one adds nothing.
    // Column 13 is where the name Gone starts in "CM_ SG_ 100 Gone", counting from 1.
    const CheckRun warned = RunCheck({"--check", suspicious, good});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.out, suspicious +
                              ":2:13: warning: names a signal that no signal line defines: "
                              "\"CM_ SG_ 100 Gone\"\n");

    // --lang de may follow the paths and switches the messages to German. The broken file's error
    // at 2:2, where SG_ starts after the leading space, comes before its warning at 3:13, in line
    // order, and that one error makes the exit code 1.
    const CheckRun failed = RunCheck({"--check", good, broken, "--lang", "de"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(
        failed.out,
        broken +
            ":2:2: error: Signalzeile nicht gelesen: sie braucht Bytereihenfolge und Vorzeichen "
            "wie @1+: \"SG_ Speed : 0|16 (1,0) [0|0] \"\" X\"\n" +
            broken +
            ":3:13: warning: nennt ein Signal, das keine Signalzeile definiert: \"CM_ SG_ 100 Gone\"\n");
}

TEST(CheckTest, FilesItCannotCheckAreNamedAndTheOthersCheckedAllTheSame) {
    test::TempFolder folder;
    const std::string broken = folder.Write("broken.dbc", kBroken);
    const std::string other = folder.Write("notes.txt", "text");
    // The missing file and the one with an unknown extension are reported in err and raise the
    // exit code to 2, yet the broken .dbc after them still gets its diagnostics in out.
    const CheckRun run = RunCheck({"--check", folder.Path("missing.dbc"), other, broken});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read " + folder.Path("missing.dbc")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(other + ": only .dbc, .xml, .msl and .snl files are checked"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find(broken + ":2:2: error:"), std::string::npos) << run.out;
}

// Every kind of file the catalogue holds is checked as the list reads it.
TEST(CheckTest, ChecksFibexAndListFilesToo) {
    test::TempFolder folder;
    const std::string list = folder.Write("points.msl", "MNr\tName\n1\tA\tmore\nx\tB\n");
    // The explicit length keeps the NUL, the third byte, which is where "not text" is reported at
    // 1:3.
    const std::string binary = folder.Write("sensors.snl", std::string("\x01\x02\0\x03", 4));
    const std::string fibex =
        folder.Write("bus.xml", "<?xml version=\"1.0\"?>\n<FIBEX VERSION=\"3.1.0\">\n  <ELEMENTS>\n");
    const CheckRun run = RunCheck({"--check", list, binary, fibex});
    // Problems in the content give exit 1, while err stays empty because every file could be read.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(list + ":2:5: warning: the line has more fields than the header names"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(list + ":3:1: warning: the column holds numbers, this field does not: \"x\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(binary + ":1:3: error: the file is not text"), std::string::npos) << run.out;
    // Cut off inside its elements: named where the file ends.
    EXPECT_NE(run.out.find(fibex + ":4:1: error: not well-formed XML: what follows is not read: "
                                   "\"end of file inside <ELEMENTS>\""),
              std::string::npos)
        << run.out;
}

TEST(CheckTest, ArgumentsItDoesNotKnow) {
    // A list led by --check is a check command; one led by --dump, or an empty one, is not.
    EXPECT_TRUE(IsCheckCommand({"--check", "a.dbc"}));
    EXPECT_FALSE(IsCheckCommand({"--dump", "a.dbc"}));
    EXPECT_FALSE(IsCheckCommand({}));
    // A --check without a file, an unknown language and an option the check does not take each
    // print the usage text and exit with 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--check"}, {"--check", "a.dbc", "--lang", "fr"}, {"--check", "--sort", "a.dbc"}}) {
        const CheckRun run = RunCheck(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: morvalen --check"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace morvalen
