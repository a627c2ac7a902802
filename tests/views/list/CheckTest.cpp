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
    const std::string broken = folder.Write("broken.DBC", kBroken);
    const std::string suspicious = folder.Write("suspicious.dbc", kSuspicious);

    const CheckRun clean = RunCheck({"--check", good});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");

    const CheckRun warned = RunCheck({"--check", suspicious, good});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.out, suspicious +
                              ":2:13: warning: names a signal that no signal line defines: "
                              "\"CM_ SG_ 100 Gone\"\n");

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
    const std::string list = folder.Write("points.msl", test::kMeasurementPointList);
    const CheckRun run = RunCheck({"--check", folder.Path("missing.dbc"), list, broken});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read " + folder.Path("missing.dbc")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(list + ": only .dbc files are checked"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(broken + ":2:2: error:"), std::string::npos) << run.out;
}

TEST(CheckTest, ArgumentsItDoesNotKnow) {
    EXPECT_TRUE(IsCheckCommand({"--check", "a.dbc"}));
    EXPECT_FALSE(IsCheckCommand({"--dump", "a.dbc"}));
    EXPECT_FALSE(IsCheckCommand({}));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--check"}, {"--check", "a.dbc", "--lang", "fr"}, {"--check", "--sort", "a.dbc"}}) {
        const CheckRun run = RunCheck(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: morvalen --check"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace morvalen
