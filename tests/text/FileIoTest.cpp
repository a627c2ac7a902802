#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "text/FileIo.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#if !defined(_WIN32)

std::string Contents(const fs::path& path) {
    std::string read;
    ReadWholeFile(path.string(), read);
    return read;
}

TEST_F(FileIoTest, OnlyRegularFilesAreRead) {
    fs::create_directories(m_dir / "folder");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    for (const std::string& path : {Path("folder"), Path("pipe"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        std::string read = "stale";
        const auto result = ReadWholeFile(path, read);
        EXPECT_EQ(result.status, FileStatus::CannotOpen);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_TRUE(read.empty());
    }
}

TEST_F(FileIoTest, AReadOnlyFileIsRefusedAndKept) {
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
    fs::permissions(Path("list.msl"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto result = WriteFileAtomically(Path("list.msl"), "new");
    EXPECT_EQ(result.status, FileStatus::CannotOpen);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(Contents(Path("list.msl")), "old");
    EXPECT_EQ(fs::status(Path("list.msl")).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, ModeIsKept) {
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0666), fs::perms(0604)}) {
        ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
        fs::permissions(Path("list.msl"), mode);
        ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
        EXPECT_EQ(fs::status(Path("list.msl")).permissions() & fs::perms::all, mode);
        EXPECT_EQ(Contents(Path("list.msl")), "new");
    }
}

TEST_F(FileIoTest, ASymlinkIsWrittenThroughToItsTarget) {
    fs::create_directories(m_dir / "real");
    ASSERT_TRUE(WriteFileAtomically(Path("real/list.msl"), "old").ok());
    fs::create_symlink("real/list.msl", m_dir / "link.msl");
    fs::create_symlink(m_dir / "real" / "new.msl", m_dir / "dangling.msl");
    ASSERT_TRUE(WriteFileAtomically(Path("link.msl"), "new").ok());
    ASSERT_TRUE(WriteFileAtomically(Path("dangling.msl"), "created").ok());
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.msl"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.msl"));
    EXPECT_EQ(Contents(m_dir / "real" / "list.msl"), "new");
    EXPECT_EQ(Contents(m_dir / "real" / "new.msl"), "created");
}

TEST_F(FileIoTest, HardLinksStayLinked) {
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old and longer").ok());
    fs::create_hard_link(m_dir / "list.msl", m_dir / "other.msl");
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
    EXPECT_EQ(Contents(m_dir / "other.msl"), "new");
    EXPECT_EQ(fs::hard_link_count(m_dir / "list.msl"), 2u);
}

TEST_F(FileIoTest, OwnerAndGroupAreKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
    ASSERT_EQ(::chown(Path("list.msl").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
    struct stat info {};
    ASSERT_EQ(::stat(Path("list.msl").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(Contents(Path("list.msl")), "new");
}

#endif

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
