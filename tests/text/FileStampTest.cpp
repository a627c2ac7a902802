/*
 * Checks that StampOf gives an equal stamp for an untouched file and a different one after each
 * kind of change: a moved write time, a rewrite, and a same-size replacement by rename. Each test
 * works in its own folder under the system temporary directory, which the constructor makes and
 * the destructor removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "text/FileStamp.h"

namespace morvalen::text {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Truncating means a shorter rewrite leaves no old bytes behind. The temporary stream is
    // flushed and closed at the end of the statement, before the caller stamps the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FileStampTest : public testing::Test {
  protected:
    FileStampTest()
        : m_folder(fs::temp_directory_path() / ("morvalen-stamp-" + std::to_string(std::random_device()()))) {
        fs::create_directories(m_folder);
    }
    ~FileStampTest() override {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    fs::path m_folder;
};

TEST_F(FileStampTest, TellsEveryKindOfChange) {
    const fs::path path = m_folder / "list.msl";
    WriteFile(path, "\"A\"\r\n1\r\n");
    const FileStamp first = StampOf(path.string());
    ASSERT_TRUE(first.exists);
    EXPECT_EQ(StampOf(path.string()), first);

    // Same size, written again: the time moves on.
    const auto earlier = fs::last_write_time(path) - std::chrono::seconds(5);
    // The time moves back 5 seconds, not forward, so the rewrite that follows, stamped with the
    // current time, lies at least 5 seconds from it even where file times are coarse.
    fs::last_write_time(path, earlier);
    const FileStamp backdated = StampOf(path.string());
    EXPECT_NE(backdated, first);
    WriteFile(path, "\"A\"\r\n2\r\n");
    EXPECT_NE(StampOf(path.string()), backdated);

    // Replaced by renaming, with the same size and time: another inode.
    const FileStamp before = StampOf(path.string());
    const fs::path other = m_folder / "other";
    WriteFile(other, "\"A\"\r\n3\r\n");
    // Copying the time makes size and time match, so only the file's identity can tell the two
    // stamps apart.
    fs::last_write_time(other, fs::last_write_time(path));
    fs::rename(other, path);
    const FileStamp replaced = StampOf(path.string());
    EXPECT_EQ(replaced.size, before.size);
    EXPECT_NE(replaced, before);

    fs::remove(path);
    EXPECT_FALSE(StampOf(path.string()).exists);
}

}  // namespace
}  // namespace morvalen::text
