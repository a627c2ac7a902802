#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/dbc/DbcReader.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorpusDbcFiles() {
    std::vector<std::string> files;
    const fs::path folder = fs::path(MORVALEN_CORPUS_DIR) / "dbc";
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".dbc")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Whether the bytes hold a byte order and sign pair, i.e. a signal line can make a row.
bool HasSignalPair(const std::string& bytes) {
    for (const char* pair : {"@1+", "@1-", "@0+", "@0-"})
        if (bytes.find(pair) != std::string::npos)
            return true;
    return false;
}

// The corpus lies beside the repository on a developer's machine and in CI. Without it the
// tests skip, but never in CI, which must run them.
class DbcCorpus : public ::testing::Test {
  protected:
    void SetUp() override {
        files = CorpusDbcFiles();
        if (!files.empty())
            return;
        if (std::getenv("CI") != nullptr)
            FAIL() << "no DBC corpus at " << MORVALEN_CORPUS_DIR << " in CI";
        GTEST_SKIP() << "no DBC corpus";
    }

    std::vector<std::string> files;
};

TEST_F(DbcCorpus, EveryFileReadsIntoRows) {
    for (const std::string& path : files) {
        RowTable rows;
        CanRowIndex index;
        const text::FileResult result = ReadDbcFile(path, rows, index);
        EXPECT_TRUE(result.ok()) << path << ": " << result.reason;
        std::string bytes;
        ASSERT_TRUE(text::ReadWholeFile(path, bytes).ok()) << path;
        if (HasSignalPair(bytes)) {
            EXPECT_FALSE(rows.empty()) << path;
        }
        // Files larger than a piece are read on a thread ahead of their statements.
        RowTable fromBytes;
        CanRowIndex bytesIndex;
        ReadDbcBytes(bytes, fromBytes, bytesIndex);
        EXPECT_TRUE(rows == fromBytes) << path;
        for (const RowView row : rows) {
            ASSERT_EQ(row.size(), kCanRowSlots) << path;
            EXPECT_TRUE(SlotText(row, kCanSlotFormat).ends_with("Intel") ||
                        SlotText(row, kCanSlotFormat).ends_with("Motorola"))
                << path;
        }
    }
}

TEST_F(DbcCorpus, AllFilesInOneFillKeepEveryFilesRows) {
    std::size_t separately = 0;
    RowTable all;
    CanRowIndex index;
    for (const std::string& path : files) {
        RowTable rows;
        CanRowIndex own;
        ASSERT_TRUE(ReadDbcFile(path, rows, own).ok()) << path;
        separately += rows.size();
        ASSERT_TRUE(ReadDbcFile(path, all, index).ok()) << path;
    }
    EXPECT_EQ(all.size(), separately);
    EXPECT_GT(all.size(), 0u);
}

}  // namespace
}  // namespace morvalen
