/*
 * Tests the whole-file read and the atomic save in a fresh temporary folder for each test. The
 * tests that run everywhere cover exact bytes, replacing without leftovers, and the status of
 * failed reads and writes. The POSIX-only ones check that only regular files are read, and that
 * mode, owner, group, hard links and symlinks survive a save. They also check that long names work
 * and which leftover temporaries a later save sweeps away. Death tests limit file size or switch
 * user in a child process, so the parent keeps its rights and can inspect the files afterwards.
 * The last two suites test the pure helpers ChooseSaveWay, FolderPart and FileNamePart.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "text/FileIo.h"
#include "text/SaveTemporary.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace morvalen::text {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
  protected:
    // Each test gets its own folder named from the random seed and the test name. It is removed
    // before and after the test, which also clears a folder left by an earlier run.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("morvalen-fileio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Returns name inside the test folder as a string, the form the file functions take.
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

TEST_F(FileIoTest, WritesAndReadsBytesExactly) {
    // The length is given explicitly so the string keeps its zero byte. The bytes must come back
    // unchanged, CR LF included, so no text-mode translation may happen.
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
    // Exactly one entry is left, so the save's temporary did not stay beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, MissingFileCannotBeOpened) {
    // read starts non-empty to show that a failed read clears it.
    std::string read = "stale";
    const auto result = ReadWholeFile(Path("missing"), read);
    EXPECT_EQ(result.status, FileStatus::CannotOpen);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(read.empty());
}

TEST_F(FileIoTest, FailedWriteIsReportedAndLeavesNoTemporary) {
    // A non-empty folder in the file's place cannot be replaced, whatever rights the test has.
    fs::create_directories(m_dir / "list.msl");
    // The folder is made non-empty so that no rename can put a file in its place.
    std::ofstream(m_dir / "list.msl" / "inside") << "x";
    const auto result = WriteFileAtomically(Path("list.msl"), "new");
    EXPECT_EQ(result.status, FileStatus::WriteError);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(fs::is_directory(m_dir / "list.msl"));
    // The folder is still there and nothing else is, so the failed save removed its temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, MissingFolderCannotBeWritten) {
    // Folders that do not exist give CannotOpen, not the WriteError of a failed replace.
    EXPECT_EQ(WriteFileAtomically(Path("no/such/folder.ini"), "x").status, FileStatus::CannotOpen);
}

#if !defined(_WIN32)

// The result is ignored. After a failed read the text is empty, as MissingFileCannotBeOpened
// shows.
std::string Contents(const fs::path& path) {
    std::string read;
    ReadWholeFile(path.string(), read);
    return read;
}

// A folder, a named pipe with no writer, and a device that never ends must each be refused with
// CannotOpen, and the output cleared. The test would hang if the pipe or the device were read.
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
    // With mode 0444 the save is refused with CannotOpen. The contents and mode stay as they were,
    // and no temporary is left.
    fs::permissions(Path("list.msl"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto result = WriteFileAtomically(Path("list.msl"), "new");
    EXPECT_EQ(result.status, FileStatus::CannotOpen);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(Contents(Path("list.msl")), "old");
    EXPECT_EQ(fs::status(Path("list.msl")).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, ModeIsKept) {
    // These modes include 0604, where others may read but the group may not. Each must come back
    // exactly after the save replaces the file.
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0666), fs::perms(0604)}) {
        ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
        fs::permissions(Path("list.msl"), mode);
        ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
        EXPECT_EQ(fs::status(Path("list.msl")).permissions() & fs::perms::all, mode);
        EXPECT_EQ(Contents(Path("list.msl")), "new");
    }
}

// One relative link to an existing file and one absolute link to a file not yet there. Both must
// stay links, and the saves land in their targets.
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

// The second name must see the new bytes and the link count must stay 2, so the save writes into
// the shared file.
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
    // An owner and group other than root's, so finding them after the save shows the save kept
    // them.
    ASSERT_EQ(::chown(Path("list.msl").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
    struct stat info {};
    ASSERT_EQ(::stat(Path("list.msl").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(Contents(Path("list.msl")), "new");
}

// Names up to the usual limit of 255 bytes, also those too long for a temporary named in full.
const std::string kLongNames[] = {std::string(234, 'n'), std::string(235, 'n'), std::string(246, 'n'),
                                  std::string(255, 'n'),
                                  std::string(224, 'n') + "\xC3\xA4" + std::string(29, 'n')};

TEST_F(FileIoTest, LongNamesAreSavedAndReadBack) {
    // Each name is saved twice, so the second save replaces an existing file. One entry afterwards
    // shows no temporary is left, and the file is removed before the next name.
    for (const std::string& name : kLongNames) {
        SCOPED_TRACE(name.size());
        const std::string path = (m_dir / name).string();
        ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
        ASSERT_TRUE(WriteFileAtomically(path, "new").ok());
        std::string read;
        ASSERT_TRUE(ReadWholeFile(path, read).ok());
        EXPECT_EQ(read, "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
        fs::remove(path);
    }
}

// Runs in the child process of a death test: from here on no file may grow past bytes, which
// file systems refuse with EFBIG just where a full disk refuses with ENOSPC. Unlike a small
// disk it needs neither root nor a mount, and it binds this child alone. With SIGXFSZ at its
// default the child is killed where it would pass the limit, as a crash would stop a save.
void LimitFileSize(rlim_t bytes, bool killedThere) {
    // Core dumps are turned off so that a child killed by SIGXFSZ writes no core file.
    const rlimit noCore{0, 0};
    const rlimit size{bytes, bytes};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &size);
    // With SIGXFSZ ignored, the write that passes the limit fails with EFBIG instead, and the save
    // can report it.
    std::signal(SIGXFSZ, killedThere ? SIG_DFL : SIG_IGN);
}

constexpr rlim_t kSizeLimit = 4096;
// Four times the limit, 16384 bytes, so writing it always passes the limit.
const std::string kTooBig(4 * kSizeLimit, 'n');

// Lists the folder's entries other than name, which is what a save may leave beside the file.
std::vector<std::string> NamesBeside(const fs::path& folder, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != name)
            names.push_back(entry.path().filename().string());
    return names;
}

// Sets a file's (or a symlink's own) modification time two minutes back.
void Age(const fs::path& path) {
    // UTIME_OMIT leaves the access time alone. The modification time is set to now minus 120
    // seconds, and AT_SYMLINK_NOFOLLOW ages a symlink itself rather than its target.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(FileIoTest, AnInPlaceWriteThatCannotReserveItsSizeLeavesTheFileAsItWas) {
    const std::string old = "old rows\r\nmore rows\r\n";
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), old).ok());
    // With a further hard link only the file itself can take the new bytes.
    fs::create_hard_link(m_dir / "list.msl", m_dir / "other.msl");
    // The child exits 0 only for WriteError with a reason. _Exit skips the child's atexit handlers
    // and test teardown.
    EXPECT_EXIT(
        {
            LimitFileSize(kSizeLimit, false);
            const FileResult result = WriteFileAtomically(Path("list.msl"), kTooBig);
            std::_Exit(result.status == FileStatus::WriteError && !result.reason.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Both names still read the old bytes and stay linked, so the failed reservation neither cut
    // the file nor wrote part of it.
    EXPECT_EQ(Contents(m_dir / "list.msl"), old);
    EXPECT_EQ(Contents(m_dir / "other.msl"), old);
    EXPECT_EQ(fs::hard_link_count(m_dir / "list.msl"), 2u);
}

TEST_F(FileIoTest, ATemporaryLeftByAKilledSaveGoesWithALaterSave) {
    // Besides a short name, three long ones whose temporaries cannot carry the full name are
    // tried, so shortened temporary names must be found too.
    for (const std::string& name : {std::string("list.msl"), kLongNames[2], kLongNames[3], kLongNames[4]}) {
        SCOPED_TRACE(name.size());
        const std::string path = (m_dir / name).string();
        ASSERT_TRUE(WriteFileAtomically(path, "old").ok());
        // The child is killed while writing, which leaves its temporary behind.
        EXPECT_EXIT(
            {
                LimitFileSize(kSizeLimit, true);
                WriteFileAtomically(path, kTooBig);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_EQ(Contents(path), "old");
        const std::vector<std::string> left = NamesBeside(m_dir, name);
        ASSERT_EQ(left.size(), 1u);
        // The single leftover must match this file's temporary pattern, built with the folder's
        // limit on name length.
        EXPECT_TRUE(IsTemporaryOf(left[0], TemporaryStem(name, NameMax(m_dir.string())))) << left[0];
        // Still fresh, it might belong to a save that is running.
        ASSERT_TRUE(WriteFileAtomically(path, "newer").ok());
        // The fresh temporary is kept.
        EXPECT_EQ(NamesBeside(m_dir, name), left);
        // Once it is two minutes old it counts as stale, and the next save removes it.
        Age(m_dir / left[0]);
        ASSERT_TRUE(WriteFileAtomically(path, "newest").ok());
        EXPECT_TRUE(NamesBeside(m_dir, name).empty());
        EXPECT_EQ(Contents(path), "newest");
        fs::remove(path);
    }
}

TEST_F(FileIoTest, OnlyStaleTemporariesOfTheSavedFileAreRemoved) {
    enum Kind { File, Folder, Symlink, ForeignFile };
    struct Case {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    };
    // Only old regular files of the saving user are removed, and only when named exactly as in the
    // first two cases: a dot, the file name, the marker, six lower-case hex digits and .tmp. Fresh
    // files, folders, symlinks, other owners, upper-case hex, five or seven digits, a suffix, a
    // missing dot, another file name and a missing marker are all kept.
    const Case cases[] = {
        {".list.msl.morvalen-0a1b2c.tmp", File, true, true},
        {".list.msl.morvalen-ffffff.tmp", File, true, true},
        {".list.msl.morvalen-0a1b2d.tmp", File, false, false},
        {".list.msl.morvalen-0a1b2e.tmp", Folder, true, false},
        {".list.msl.morvalen-0a1b2f.tmp", Symlink, true, false},
        {".list.msl.morvalen-0a1b30.tmp", ForeignFile, true, false},
        {".list.msl.morvalen-0A1B2C.tmp", File, true, false},
        {".list.msl.morvalen-0a1b2.tmp", File, true, false},
        {".list.msl.morvalen-0a1b2cd.tmp", File, true, false},
        {".list.msl.morvalen-0a1b2c.tmp~", File, true, false},
        {"list.msl.morvalen-0a1b2c.tmp", File, true, false},
        {".alist.msl.morvalen-0a1b2c.tmp", File, true, false},
        {".list.msl.0a1b2c.tmp", File, true, false},
        {"list.msl.0a1b2c.tmp", File, true, false},
    };
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
    for (const Case& c : cases) {
        const fs::path path = m_dir / c.name;
        if (c.kind == Folder)
            fs::create_directory(path);
        else if (c.kind == Symlink)
            fs::create_symlink("list.msl", path);
        else
            std::ofstream(path) << "rows";
        // Only root can give a file away; elsewhere the case has nothing to show.
        if (c.kind == ForeignFile && ::lchown(path.c_str(), 65534, 65534) != 0)
            fs::remove(path);
        // symlink_status checks a symlink itself, and skips a foreign file that was removed above.
        if (c.old && fs::exists(fs::symlink_status(path)))
            Age(path);
    }
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "new").ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without root the foreign file was removed during setup, so its outcome shows nothing and
        // is not checked.
        if (c.kind != ForeignFile || ::geteuid() == 0) {
            EXPECT_EQ(!fs::exists(fs::symlink_status(m_dir / c.name)), c.removed);
        }
    }
    EXPECT_EQ(Contents(Path("list.msl")), "new");
}

constexpr uid_t kNobody = 65534;

// Goes on as the user nobody, in nobody's group alone.
void BecomeNobody() {
    // Extra groups are dropped first. The group is set before the user, because after setuid a
    // non-root process can no longer change its group. Exit code 2 marks a failed switch, apart
    // from the test's 0 and 1.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        std::_Exit(2);
}

// If stat fails, the zeroed struct is returned.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// The folder belongs to nobody, and the file belongs to nobody but to group 0, which nobody leaves
// in BecomeNobody. The save must still replace the file: a new inode, the group falls back to
// nobody's, and mode 0640 is kept.
TEST_F(FileIoTest, AnOwnFileWhoseGroupCannotBeKeptIsStillReplaced) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file in a group its owner is not in needs root to make";
    ASSERT_EQ(::chown(m_dir.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
    ASSERT_EQ(::chown(Path("list.msl").c_str(), kNobody, 0), 0);
    fs::permissions(Path("list.msl"), fs::perms(0640));
    const struct stat before = StatOf(Path("list.msl"));
    EXPECT_EXIT(
        {
            BecomeNobody();
            std::_Exit(WriteFileAtomically(Path("list.msl"), "new").ok() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    const struct stat after = StatOf(Path("list.msl"));
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(Path("list.msl")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// The file belongs to root with mode 0666, so nobody can write it but cannot give a new file to
// root. The save must write in place: same inode, root still owns it, and no temporary is left.
TEST_F(FileIoTest, SomeoneElsesFileThatANewFileCannotKeepIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user in one's own folder needs root to make";
    ASSERT_EQ(::chown(m_dir.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(WriteFileAtomically(Path("list.msl"), "old").ok());
    fs::permissions(Path("list.msl"), fs::perms(0666));
    const struct stat before = StatOf(Path("list.msl"));
    EXPECT_EXIT(
        {
            BecomeNobody();
            std::_Exit(WriteFileAtomically(Path("list.msl"), "new and longer").ok() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    const struct stat after = StatOf(Path("list.msl"));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(Contents(Path("list.msl")), "new and longer");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

#endif

TEST(SaveWay, ANewFileTakesThePlaceWhereverItKeepsTheFile) {
    struct Case {
        SaveFacts facts;
        SaveWay way;
    };
    // The facts are folderWritable, links, ownedByUser and ownerRefused, in the order the trace
    // prints them. In these cases Replace is chosen only for a writable folder and a single link,
    // when the file is the user's own or its owner was not refused; every other case is InPlace.
    const Case cases[] = {
        {{true, 1, true, false}, SaveWay::Replace},
        {{true, 1, true, true}, SaveWay::Replace},  // an own file whatever becomes of its group
        {{true, 1, false, false}, SaveWay::Replace},
        {{true, 1, false, true}, SaveWay::InPlace},
        {{false, 1, true, false}, SaveWay::InPlace},
        {{true, 2, true, false}, SaveWay::InPlace},
        {{true, 3, false, false}, SaveWay::InPlace},
        {{false, 2, false, true}, SaveWay::InPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.facts.folderWritable << c.facts.links << c.facts.ownedByUser
                                          << c.facts.ownerRefused);
        EXPECT_EQ(ChooseSaveWay(c.facts), c.way);
    }
}

// The split is at the last slash or backslash, and the separator belongs to neither part. A name
// with neither gives an empty folder and the whole name.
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
