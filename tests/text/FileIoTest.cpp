#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "text/FileIo.h"

namespace morvalen::text {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("morvalen-fileio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(FileIoTest, WritesAndReadsBytesExactly) {
    const std::string bytes("a\r\nb\0c\xE4", 7);
    ASSERT_TRUE(WriteFileAtomically(Path("f.bin"), bytes).ok());
    std::string read;
    ASSERT_TRUE(ReadWholeFile(Path("f.bin"), read).ok());
    EXPECT_EQ(read, bytes);
}

TEST_F(FileIoTest, ReplacesTheOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(WriteFileAtomically(Path("f.txt"), "old").ok());
    ASSERT_TRUE(WriteFileAtomically(Path("f.txt"), "new").ok());
    std::string read;
    ASSERT_TRUE(ReadWholeFile(Path("f.txt"), read).ok());
    EXPECT_EQ(read, "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, MissingFileCannotBeOpened) {
    std::string read = "stale";
    const auto result = ReadWholeFile(Path("missing"), read);
    EXPECT_EQ(result.status, FileStatus::CannotOpen);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(read.empty());
}

TEST_F(FileIoTest, FailedWriteIsReportedAndLeavesNoTemporary) {
    // A non-empty folder in the file's place cannot be replaced, whatever rights the test has.
    fs::create_directories(m_dir / "list.msl");
    std::ofstream(m_dir / "list.msl" / "inside") << "x";
    const auto result = WriteFileAtomically(Path("list.msl"), "new");
    EXPECT_EQ(result.status, FileStatus::WriteError);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(fs::is_directory(m_dir / "list.msl"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, MissingFolderCannotBeWritten) {
    EXPECT_EQ(WriteFileAtomically(Path("no/such/folder.ini"), "x").status, FileStatus::CannotOpen);
}

TEST(PathParts, SplitAtTheLastSlashOrBackslash) {
    EXPECT_EQ(FolderPart("C:\\data\\cars.dbc"), "C:\\data");
    EXPECT_EQ(FileNamePart("C:\\data\\cars.dbc"), "cars.dbc");
    EXPECT_EQ(FolderPart("/home/u/cars.dbc"), "/home/u");
    EXPECT_EQ(FileNamePart("/home/u/cars.dbc"), "cars.dbc");
    EXPECT_EQ(FolderPart("cars.dbc"), "");
    EXPECT_EQ(FileNamePart("cars.dbc"), "cars.dbc");
}

}  // namespace
}  // namespace morvalen::text
