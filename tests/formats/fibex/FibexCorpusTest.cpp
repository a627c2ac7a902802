#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/fibex/FibexCheck.h"
#include "formats/fibex/FibexReader.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    const std::filesystem::path folder = std::filesystem::path(MORVALEN_CORPUS_DIR) / "fibex";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    }
    return files;
}

TEST(FibexCorpus, EveryFileReadsWithoutProblem) {
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no FIBEX corpus";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CFibexReader reader;
        reader.Reset();
        const XmlParseResult result = reader.ParseFile(file);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(result.problem, "");
        const int32_t signals = reader.ResolveSignals(0);
        EXPECT_EQ(signals, reader.Version() < 200 ? 0 : static_cast<int32_t>(reader.Model().signals.size()));
        // Rows are only ever signals of the file, never more.
        EXPECT_LE(reader.SignalRows().size(), reader.Model().signals.size());

        // The scan reads only the head of a file, and finds the same clusters as the full read.
        CFibexReader scanner;
        const FibexClusterScan scan = scanner.ScanClusters(file);
        ASSERT_EQ(scan.nodes.size(),
                  std::max<std::size_t>(reader.Model().clusters.size(), reader.Model().clusters.empty() &&
                                                                            !reader.Model().signals.empty() &&
                                                                            reader.Version() >= 200));
        for (std::size_t i = 0; i < reader.Model().clusters.size(); ++i)
            EXPECT_EQ(scan.nodes[i].name, reader.Model().clusters[i].shortName);
        EXPECT_EQ(scan.problem, "");
    }
}

// The element a problem of this kind stands at, by its local name; empty for one that stands
// anywhere.
std::string ElementOf(const Problem& problem) {
    switch (problem.kind) {
        case ProblemKind::UnknownReference:
            return problem.text.substr(0, problem.text.find(' '));
        case ProblemKind::ClusterWithoutSignals:
            return "CLUSTER";
        case ProblemKind::SignalWithoutCoding:
            return "SIGNAL";
        case ProblemKind::NoClusters:
        case ProblemKind::FibexVersionTooOld:
            return "FIBEX";
        default:
            return {};
    }
}

// The public files are well-formed and read; what the check finds in them stands where it says,
// at the element that the problem names.
TEST(FibexCorpus, EveryProblemStandsAtItsElement) {
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no FIBEX corpus";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string bytes;
        ASSERT_TRUE(text::ReadWholeFile(file, bytes).ok());
        ProblemList problems;
        ASSERT_TRUE(CheckFibexFile(file, problems).ok());
        for (const Problem& problem : problems.Items()) {
            SCOPED_TRACE(problem.text);
            EXPECT_NE(problem.kind, ProblemKind::XmlNotWellFormed);
            EXPECT_NE(problem.kind, ProblemKind::EncodingNotSupported);
            std::size_t lineStart = 0;
            for (std::size_t line = 1; line < problem.line && lineStart != std::string::npos; ++line)
                lineStart = bytes.find('\n', lineStart) + 1;
            ASSERT_LT(lineStart + problem.column - 1, bytes.size());
            const std::string_view tag = std::string_view(bytes).substr(lineStart + problem.column - 1);
            ASSERT_TRUE(tag.starts_with('<'));
            const std::string_view name = tag.substr(1, tag.find_first_of(" \t\r\n/>") - 1);
            EXPECT_EQ(name.substr(name.find(':') + 1), ElementOf(problem));
            if (problem.kind == ProblemKind::UnknownReference) {
                // The tag holds the reference as the text gives it.
                EXPECT_NE(tag.substr(0, tag.find('>')).find(problem.text.substr(problem.text.find(' ') + 1)),
                          std::string_view::npos);
            }
        }
    }
}

TEST(FibexCorpus, ConversionToolOutputHasSignalsInPduLayout) {
    const std::string file = std::string(MORVALEN_CORPUS_DIR) + "/fibex/canmatrix/from_dbc__test.xml";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no FIBEX corpus";
    CFibexReader reader;
    reader.Reset();
    ASSERT_TRUE(reader.ParseFile(file).opened);
    // Without VERSION the content decides: its frames place PDUs, and its channel, named by its
    // SHORT-NAME only, still belongs to the cluster.
    EXPECT_EQ(reader.Version(), 200);
    EXPECT_FALSE(reader.FrameLayout());
    EXPECT_FALSE(reader.Model().clusters.empty());
    EXPECT_FALSE(reader.Model().signals.empty());
    reader.ResolveSignals(0);
    EXPECT_EQ(reader.SignalRows().size(), reader.Model().signals.size());
}

}  // namespace
}  // namespace morvalen
