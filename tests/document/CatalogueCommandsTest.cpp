/*
 * Tests the catalogue commands around a CBrenaDoc. AddExistingFiles appends paths and sends one
 * kHintFilesChanged. NewListFileBytes turns a header into code page 1252 bytes with CR LF line
 * ends. CreateNewListFile writes those bytes and catalogues the path only when the write succeeds.
 * The tests also cover how filter text becomes a dialog filter, the table of command ids with
 * their dialogs, and how a category is found from a file extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/CatalogueCommands.h"
#include "text/FileIo.h"

namespace morvalen {
namespace {

// Records every hint it receives, in arrival order.
struct HintLog : CDocumentObserver {
    std::vector<int> hints;
    void OnUpdate(int hint) override { hints.push_back(hint); }
};

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
  public:
    // The folder name is built from the suite and test names, so tests do not share folders. A
    // folder left by an earlier run is removed first.
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("morvalen_catalogue_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    // The error_code overload keeps a failing removal from throwing out of the destructor.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

TEST(AddExistingFiles, AppendsInOrderAndKeepsTheFolderOfTheLastAsLastLocation) {
    CBrenaDoc doc;
    HintLog log;
    doc.AddObserver(&log);
    doc.List(Category::Can).files = {"C:\\old\\x.dbc"};

    // lastLocation becomes the folder of the last path added. A backslash counts as a separator,
    // so "C:\\c\\d" results.
    AddExistingFiles(doc, Category::Can, {"C:\\a\\one.dbc", "C:\\b\\two.dbc", "C:\\c\\d\\three.dbc"});
    EXPECT_EQ(doc.List(Category::Can).files,
              (std::vector<std::string>{"C:\\old\\x.dbc", "C:\\a\\one.dbc", "C:\\b\\two.dbc",
                                        "C:\\c\\d\\three.dbc"}));
    EXPECT_EQ(doc.List(Category::Can).lastLocation, "C:\\c\\d");
    EXPECT_EQ(log.hints, std::vector<int>{kHintFilesChanged});
    // Nothing else changes: no selection, other categories untouched.
    EXPECT_EQ(doc.SelectionIndex(Category::Can), kNotSelected);
    EXPECT_TRUE(doc.List(Category::Msl).files.empty());
    // The log is detached before it goes out of scope; it was declared after doc, so it is
    // destroyed first.
    doc.RemoveObserver(&log);
}

// Either separator works, and a bare file name gives an empty lastLocation.
TEST(AddExistingFiles, LastLocationPerPathForm) {
    struct Case {
        const char* path;
        const char* lastLocation;
    };
    const Case cases[] = {
        {"/home/anna/lists/a.msl", "/home/anna/lists"},
        {"C:\\data\\a.msl", "C:\\data"},
        {"a.msl", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CBrenaDoc doc;
        AddExistingFiles(doc, Category::Msl, {c.path});
        EXPECT_EQ(doc.List(Category::Msl).lastLocation, c.lastLocation);
    }
}

// Paths are not checked for duplicates, so adding the same path twice lists it twice.
TEST(AddExistingFiles, AFileAlreadyCataloguedIsAddedAgain) {
    CBrenaDoc doc;
    AddExistingFiles(doc, Category::Sensor, {"/s/x.snl"});
    AddExistingFiles(doc, Category::Sensor, {"/s/x.snl"});
    EXPECT_EQ(doc.List(Category::Sensor).files, (std::vector<std::string>{"/s/x.snl", "/s/x.snl"}));
}

// An empty path list leaves lastLocation as it was and sends no hint.
TEST(AddExistingFiles, NoPathsChangeNothingAndSendNoHint) {
    CBrenaDoc doc;
    HintLog log;
    doc.AddObserver(&log);
    doc.List(Category::Fibex).lastLocation = "/f";
    AddExistingFiles(doc, Category::Fibex, {});
    EXPECT_TRUE(doc.List(Category::Fibex).files.empty());
    EXPECT_EQ(doc.List(Category::Fibex).lastLocation, "/f");
    EXPECT_TRUE(log.hints.empty());
    doc.RemoveObserver(&log);
}

// kMslListHeader has no line end, and none is added. Each LF becomes CR LF, and the two-byte UTF-8
// umlaut becomes a single byte.
TEST(NewListFileBytes, HeadersInCodePage1252WithCrLf) {
    struct Case {
        const char* name;
        std::string header;
        std::string bytes;
    };
    const Case cases[] = {
        {"measurement point list: six names, no line end", std::string(kMslListHeader),
         "MNr\tMessstelle\tEinheit\tPolarit\xE4t\tvon\tbis"},
        {"line end becomes CR LF", "Sensortyp\tSN\n", "Sensortyp\tSN\r\n"},
        {"tag line and umlaut", "Sen:Vaskrel2\nVerst\xC3\xA4rker\tActive\n",
         "Sen:Vaskrel2\r\nVerst\xE4rker\tActive\r\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewListFileBytes(c.header), c.bytes);
    }
}

// In these cases the id depends only on the mode's flag; the language makes no difference.
TEST(SensorListHeaderId, LongLayoutInVaskrel4Mode) {
    EXPECT_EQ(SensorListHeaderId(SessionMode{Language::German, false}), 3014);
    EXPECT_EQ(SensorListHeaderId(SessionMode{Language::English, false}), 3014);
    EXPECT_EQ(SensorListHeaderId(SessionMode{Language::German, true}), 3027);
}

// Unlike AddExistingFiles, lastLocation keeps the whole new path and not just its folder. The new
// file is not selected.
TEST(CreateNewListFile, WritesTheBytesAppendsThePathAndKeepsTheWholePathAsLastLocation) {
    TempFolder folder;
    CBrenaDoc doc;
    HintLog log;
    doc.AddObserver(&log);
    const std::string path = folder.File("new.msl");
    const std::string bytes = NewListFileBytes(kMslListHeader);

    const text::FileResult result = CreateNewListFile(doc, Category::Msl, path, bytes);
    ASSERT_TRUE(result.ok()) << result.reason;
    std::string written;
    ASSERT_TRUE(text::ReadWholeFile(path, written).ok());
    EXPECT_EQ(written, bytes);
    EXPECT_EQ(doc.List(Category::Msl).files, std::vector<std::string>{path});
    EXPECT_EQ(doc.List(Category::Msl).lastLocation, path);
    EXPECT_EQ(log.hints, std::vector<int>{kHintFilesChanged});
    EXPECT_EQ(doc.SelectionIndex(Category::Msl), kNotSelected);
    doc.RemoveObserver(&log);
}

// An existing file is replaced completely, so none of its longer old content is left.
TEST(CreateNewListFile, AnExistingFileIsReplaced) {
    TempFolder folder;
    const std::string path = folder.File("old.snl");
    ASSERT_TRUE(text::WriteFileAtomically(path, "old rows\r\nmore rows\r\nand more\r\n").ok());
    CBrenaDoc doc;
    ASSERT_TRUE(CreateNewListFile(doc, Category::Sensor, path, "Sensortyp\r\n").ok());
    std::string written;
    ASSERT_TRUE(text::ReadWholeFile(path, written).ok());
    EXPECT_EQ(written, "Sensortyp\r\n");
}

// The folder does not exist, so the write fails with a reason. Nothing is catalogued, no hint is
// sent and no file appears.
TEST(CreateNewListFile, AFileThatCannotBeCreatedIsReportedAndNotCatalogued) {
    TempFolder folder;
    CBrenaDoc doc;
    HintLog log;
    doc.AddObserver(&log);
    const std::string path = folder.File("missing-folder") + "/new.msl";

    const text::FileResult result = CreateNewListFile(doc, Category::Msl, path, "MNr");
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.reason.empty());
    EXPECT_TRUE(doc.List(Category::Msl).files.empty());
    EXPECT_TRUE(log.hints.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The dialog proposes the name again, so the user can correct the folder.
    EXPECT_EQ(doc.List(Category::Msl).lastLocation, path);
    doc.RemoveObserver(&log);
}

// The trailing "||" is dropped. A description without parentheses gets its patterns appended in
// parentheses, with ";" turned into a blank. Several filters are joined with ";;". Text without
// the closing bars still works, and empty text gives an empty filter.
TEST(NameFilterFromFilterText, DescriptionsBecomeDialogFilters) {
    struct Case {
        const char* text;
        const char* filter;
    };
    const Case cases[] = {
        {"Messstellenliste (*.msl)|*.msl||", "Messstellenliste (*.msl)"},
        {"CAN dbc (*.dbc)|*.dbc||", "CAN dbc (*.dbc)"},
        {"Lists|*.msl;*.snl||", "Lists (*.msl *.snl)"},
        {"A (*.a)|*.a|B|*.b||", "A (*.a);;B (*.b)"},
        {"No closing bars (*.x)|*.x", "No closing bars (*.x)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NameFilterFromFilterText(c.text), c.filter);
    }
}

// CAN and FIBEX use a fixed filter text with filterId 0, while the MSL and Sensor commands use a
// filterId and an empty fixed filter. Only the two commands with createsFile set make a new file.
// An unknown id returns null.
TEST(FindCatalogueCommand, SixCommandsWithTheirDialogs) {
    struct Case {
        int command;
        Category category;
        bool createsFile;
        const char* extension;
        int filterId;
        const char* fixedFilter;
        int titleId;
    };
    const Case cases[] = {
        {32773, Category::Msl, false, "msl", 3002, "", 3005},
        {32782, Category::Msl, true, "msl", 3002, "", 3011},
        {32784, Category::Sensor, false, "snl", 3012, "", 3013},
        {32785, Category::Sensor, true, "snl", 3012, "", 3026},
        {32783, Category::Can, false, "dbc", 0, "CAN dbc (*.dbc)|*.dbc||", 3015},
        {32788, Category::Fibex, false, "xml", 0, "FIBEX (*.xml)|*.xml||", 3030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CatalogueCommandInfo* info = FindCatalogueCommand(c.command);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->category, c.category);
        EXPECT_EQ(info->createsFile, c.createsFile);
        EXPECT_EQ(info->defaultExtension, c.extension);
        EXPECT_EQ(info->filterId, c.filterId);
        EXPECT_EQ(info->fixedFilter, c.fixedFilter);
        EXPECT_EQ(info->titleId, c.titleId);
    }
    EXPECT_EQ(FindCatalogueCommand(32774), nullptr);
}

// Only the extension of the last path part counts, and letter case is ignored. A folder named
// "x.dbc" or a bare "dbc" with no dot does not match, and catalogue extensions give no category.
TEST(CategoryByExtension, FilesOfTheFourKindsByTheirExtension) {
    const std::pair<const char*, std::optional<Category>> cases[] = {
        {"/c/cars.dbc", Category::Can},
        {"C:\\c\\CARS.DBC", Category::Can},
        {"/f/bus.Xml", Category::Fibex},
        {"/m/points.msl", Category::Msl},
        {"/s/sensors.SNL", Category::Sensor},
        {"/k/Morvalen.ini", std::nullopt},
        {"/k/catalogue.kdx", std::nullopt},
        {"/x.dbc/noextension", std::nullopt},
        {"dbc", std::nullopt},
    };
    for (const auto& [path, category] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CategoryByExtension(path), category);
    }
}

}  // namespace
}  // namespace morvalen
