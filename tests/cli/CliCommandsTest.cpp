/*
 * Tests the morvalen-cli entry point RunCli by running it through test::RunCommand, which captures
 * the exit code, standard output and standard error. The tests check that help and version answer
 * at once, that dump, export, clusters, check and diff give the same output as the program's
 * headless commands (RunDumpCommand, RunCheckCommand), that failures name morvalen-cli, and that
 * command lines it cannot parse exit with 2. Input files are written into a TempFolder that each
 * test creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "tests/views/list/CommandRun.h"
#include "tests/views/list/ListTestFiles.h"
#include "views/list/Check.h"

namespace morvalen {
namespace {

// Runs RunCli on args and hands back what test::RunCommand captured from that run.
test::CommandRun RunCliWith(const std::vector<std::string>& args) {
    return test::RunCommand(RunCli, args);
}

// Each argument is followed by a space, so {"dump", "m.msl"} becomes "dump m.msl "; the result is
// used only to label a failed expectation.
std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args)
        joined += arg + " ";
    return joined;
}

TEST(Cli, HelpAndVersionAnswerAtOnce) {
    const test::CommandRun version = RunCliWith({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "morvalen-cli " MORVALEN_VERSION "\n");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"-h"},
                                               {"dump", "--help"},
                                               {"export", "x.dbc", "--help"},
                                               {"clusters", "-h"},
                                               {"check", "--help"},
                                               {"diff", "--help"}}) {
        const test::CommandRun help = RunCliWith(args);
        EXPECT_EQ(help.exitCode, 0) << Joined(args);
        // An argument list led by an option ("--help", "-h") expects the general usage "usage:
        // morvalen-cli COMMAND"; one led by a command expects that command's usage. So {"export",
        // "x.dbc", "--help"} must print "usage: morvalen-cli export", which means --help is
        // honoured even after a file argument.
        const std::string expected =
            "usage: morvalen-cli " + (args.front().starts_with("-") ? std::string("COMMAND") : args.front());
        EXPECT_TRUE(help.out.starts_with(expected)) << help.out;
        EXPECT_TRUE(help.err.empty()) << Joined(args);
    }
}

// Each command gives what the program's own headless command gives.
TEST(Cli, CommandsDoWhatTheProgramsHeadlessCommandsDo) {
    // Each case pairs a CLI line with the headless command line it must equal. The pairs show
    // export becoming --dump with "--columns all", with csv as its format when --format is not
    // given.
    test::TempFolder folder;
    const std::string list = folder.Write("m.msl", test::kMeasurementPointList);
    const std::string dbc = folder.Write("c.dbc", test::kTwoMessageDbc);
    const std::string fibex = std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample2.xml";
    const struct {
        std::vector<std::string> cli;
        std::vector<std::string> program;
    } cases[] = {
        {{"dump", list}, {"--dump", list}},
        {{"dump", "--sort", "1", dbc, "--lang", "en"}, {"--dump", dbc, "--sort", "1", "--lang", "en"}},
        {{"dump", "--transfer", dbc}, {"--dump", dbc, "--transfer"}},
        {{"export", list}, {"--dump", list, "--columns", "all", "--format", "csv"}},
        {{"export", "--format", "json", dbc}, {"--dump", dbc, "--columns", "all", "--format", "json"}},
        {{"export", "--format", "tsv", "--cluster", "1", fibex},
         {"--dump", fibex, "--columns", "all", "--format", "tsv", "--cluster", "1"}},
        {{"clusters", fibex}, {"--clusters", fibex}},
    };
    for (const auto& c : cases) {
        const test::CommandRun cli = RunCliWith(c.cli);
        const test::CommandRun program = test::RunCommand(RunDumpCommand, c.program);
        EXPECT_EQ(cli.exitCode, 0) << Joined(c.cli) << cli.err;
        // Guards against both sides printing nothing, which would otherwise pass the equality
        // check below.
        EXPECT_FALSE(cli.out.empty()) << Joined(c.cli);
        EXPECT_EQ(cli.out, program.out) << Joined(c.cli);
    }
    const std::string broken =
        folder.Write("b.dbc", "BO_ 1 M: 1 X\n SG_ Wide : 0|16@1+ (1,0) [0|0] \"\" X\n");
    const test::CommandRun check = RunCliWith({"check", "--lang", "en", list, broken});
    const test::CommandRun programCheck =
        test::RunCommand(RunCheckCommand, {"--check", "--lang", "en", list, broken});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, programCheck.out);
    EXPECT_NE(check.out.find("b.dbc:2:2: error:"), std::string::npos) << check.out;

    // Diffing a file against itself must succeed with exit code 0 and print nothing.
    const test::CommandRun same = RunCliWith({"diff", dbc, dbc});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_TRUE(same.out.empty());
    const test::CommandRun diff = RunCliWith({"diff", "--lang", "en", dbc, broken});
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    // Only the closing summary line is compared, so the lines listing the single records may
    // change without breaking this test.
    EXPECT_TRUE(diff.out.ends_with("4 records differ: 1 added, 3 removed, 0 changed\n")) << diff.out;
}

// The commands the window program shares name this program in their messages.
TEST(Cli, MessagesNameTheCommandLineProgram) {
    // Each case fails in a different command, and every message on stderr must start with the
    // morvalen-cli prefix and never contain the "morvalen: " prefix.
    test::TempFolder folder;
    const std::string list = folder.Write("m.msl", test::kMeasurementPointList);
    const std::string text = folder.Write("notes.txt", "no list\n");
    const std::string missing = folder.Path("missing.dbc");
    const std::vector<std::string> cases[] = {
        {"dump", missing},
        {"dump", "--sort", "99", list},
        {"check", text, missing},
        {"diff", list, missing},
    };
    for (const auto& args : cases) {
        const test::CommandRun run = RunCliWith(args);
        EXPECT_NE(run.exitCode, 0) << Joined(args);
        EXPECT_TRUE(run.err.starts_with("morvalen-cli: ")) << Joined(args) << run.err;
        EXPECT_EQ(run.err.find("morvalen: "), std::string::npos) << Joined(args) << run.err;
    }
}

TEST(Cli, CommandLinesItDoesNotUnderstandExitWith2AndShowTheUsage) {
    test::TempFolder folder;
    const std::string list = folder.Write("m.msl", test::kMeasurementPointList);
    // Covers no command, an unknown command, missing or surplus file arguments, a sort column that
    // is not a number, unknown options and unknown formats. Each must give exit code 2, nothing on
    // stdout, and the usage on stderr.
    const std::vector<std::string> cases[] = {
        {},
        {"frob", list},
        {"dump"},
        {"dump", list, list},
        {"dump", "--sort", "x", list},
        {"dump", "--verbose", list},
        {"export", "--format", "xml", list},
        {"clusters"},
        {"check"},
        {"check", "--frob", list},
        {"diff", list},
        {"diff", "--format", "csv", list, list},
    };
    for (const auto& args : cases) {
        const test::CommandRun run = RunCliWith(args);
        EXPECT_EQ(run.exitCode, 2) << Joined(args);
        EXPECT_TRUE(run.out.empty()) << Joined(args);
        EXPECT_NE(run.err.find("usage: morvalen-cli"), std::string::npos) << Joined(args) << run.err;
    }
}

}  // namespace
}  // namespace morvalen
