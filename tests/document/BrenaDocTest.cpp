/*
 * Tests CBrenaDoc: how its catalogue text is written, read and recognised, which observer hints
 * selections, removals and clearing send and in what order, and when reading a file replaces the
 * document. A catalogue holds file lines in the order MSL, CAN, FIBEX, Sensor, then four index
 * lines in the order CAN, FIBEX, MSL, Sensor, each line ending in CR LF. An index of -2 is the
 * kNotSelected seen at the first hint in the Selection tests. Selecting a file in one category
 * resets the index of every other category. Each test builds its own document, so no state is
 * shared between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/BrenaDoc.h"

namespace morvalen {
namespace {

// Records hints together with the selection the document holds when each arrives.
class HintRecorder : public CDocumentObserver {
  public:
    // The document is held by reference, so it must outlive the recorder.
    explicit HintRecorder(const CBrenaDoc& doc) : m_doc(doc) {}
    // Storing the sensor index at each hint shows whether the selection changed before or after
    // that hint was sent.
    void OnUpdate(int hint) override {
        hints.push_back(hint);
        sensorIndexAtHint.push_back(m_doc.SelectionIndex(Category::Sensor));
    }
    std::vector<int> hints;
    std::vector<int32_t> sensorIndexAtHint;

  private:
    const CBrenaDoc& m_doc;
};

// Returns the indices in the same order as the index lines of the catalogue, so expected values
// read like the file.
std::vector<int32_t> Indices(const CBrenaDoc& doc) {
    return {doc.SelectionIndex(Category::Can), doc.SelectionIndex(Category::Fibex),
            doc.SelectionIndex(Category::Msl), doc.SelectionIndex(Category::Sensor)};
}

// With no files, only the four index lines are written, each at -2.
TEST(CatalogueFile, EmptyCatalogueWritesFourIndexLines) {
    CBrenaDoc doc;
    EXPECT_EQ(doc.SerializeCatalogue(),
              "CANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n");
}

// Lists are assigned out of order on purpose: the output order comes from the writer, not from the
// order of assignment.
TEST(CatalogueFile, WritesListsInFixedCategoryOrder) {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"C:\\can\\a.dbc"};
    doc.List(Category::Sensor).files = {"/s/x.snl"};
    doc.List(Category::Fibex).files = {"f.xml"};
    doc.List(Category::Msl).files = {"m1.msl", "m2.msl"};
    doc.SelectMslFile(1);
    EXPECT_EQ(doc.SerializeCatalogue(),
              "MSL:m1.msl\r\nMSL:m2.msl\r\nCAN:C:\\can\\a.dbc\r\nFIBEX:f.xml\r\nSensor:/s/x.snl\r\n"
              "CANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:1\r\nSensorCurrFileIdx:-2\r\n");
}

// Duplicate names and the -1 index must survive a write and a read unchanged.
TEST(CatalogueFile, ReadsWhatItWrites) {
    CBrenaDoc doc;
    doc.List(Category::Msl).files = {"a.msl", "a.msl"};
    doc.List(Category::Can).files = {"x.dbc", "y.dbc"};
    doc.SelectCanFile(-1);
    CBrenaDoc again;
    again.LoadCatalogue(doc.SerializeCatalogue());
    EXPECT_EQ(again.List(Category::Msl).files, doc.List(Category::Msl).files);
    EXPECT_EQ(again.List(Category::Can).files, doc.List(Category::Can).files);
    EXPECT_EQ(Indices(again), Indices(doc));
    EXPECT_EQ(again.SerializeCatalogue(), doc.SerializeCatalogue());
}

struct ReadCase {
    const char* name;
    std::string file;
    std::vector<std::string> msl;
    std::vector<std::string> can;
    std::vector<int32_t> indices;  // CAN, FIBEX, MSL, Sensor
};

TEST(CatalogueFile, ReadsTheDocumentedEdgeCases) {
    // The value after the first colon is taken unchanged, so a drive letter's colon stays in the
    // path. An index is checked only against its own list: 7 with three CAN files becomes 0, but 0
    // with an empty list stays 0. Keys must match in letter case and be followed at once by the
    // colon. A number is read from its leading digits after blanks, so " 1x" gives 1 and "zz"
    // gives 0.
    const ReadCase cases[] = {
        {"drive-letter colon stays in the path",
         "MSL:C:\\lists\\a.msl\r\n",
         {"C:\\lists\\a.msl"},
         {},
         {-2, -2, -2, -2}},
        {"index past the end becomes 0",
         "CAN:a\nCAN:b\nCAN:c\nCANCurrFileIdx:7\n",
         {},
         {"a", "b", "c"},
         {0, -2, -2, -2}},
        {"each index is compared with its own list",
         "MSL:a\nMSL:b\nMSLCurrFileIdx:5\nSensor:1\nSensor:2\nSensor:3\n",
         {"a", "b"},
         {},
         {-2, -2, 0, -2}},
        {"all CAN files stays -1", "CANCurrFileIdx:-1\r\n", {}, {}, {-1, -2, -2, -2}},
        {"index 0 with an empty list stays 0", "SensorCurrFileIdx:0", {}, {}, {-2, -2, -2, 0}},
        {"other letter case and a blank instead of the colon are ignored",
         "msl:a\nMsl:b\nCANCurrFileIdx 1\nCAN :x\n",
         {},
         {},
         {-2, -2, -2, -2}},
        {"duplicates are kept", "MSL:a\nMSL:a\n", {"a", "a"}, {}, {-2, -2, -2, -2}},
        {"bare LF and CR LF lines, last line without end",
         "MSL:a\r\nMSL:b\nMSL:c",
         {"a", "b", "c"},
         {},
         {-2, -2, -2, -2}},
        {"value taken unchanged, blanks included", "MSL: a b \n", {" a b "}, {}, {-2, -2, -2, -2}},
        {"empty value", "CAN:\n", {}, {""}, {-2, -2, -2, -2}},
        {"later index line overrides",
         "CAN:a\nCAN:b\nCANCurrFileIdx:0\nCANCurrFileIdx:1\n",
         {},
         {"a", "b"},
         {1, -2, -2, -2}},
        {"bad numbers read their leading digits",
         "MSL:a\nMSL:b\nMSLCurrFileIdx: 1x\nFIBEXCurrFileIdx:zz\n",
         {"a", "b"},
         {},
         {-2, 0, 1, -2}},
        {"a file of another kind reads empty",
         "BO_ 100 Msg: 8 Node\n SG_ S : 0|8@1+ (1,0) [0|0] \"\"\n",
         {},
         {},
         {-2, -2, -2, -2}},
    };
    // Each case starts from a fresh document, so nothing carries over from the case before.
    for (const auto& c : cases) {
        CBrenaDoc doc;
        doc.LoadCatalogue(c.file);
        EXPECT_EQ(doc.List(Category::Msl).files, c.msl) << c.name;
        EXPECT_EQ(doc.List(Category::Can).files, c.can) << c.name;
        EXPECT_EQ(Indices(doc), c.indices) << c.name;
    }
}

// Loading sends exactly one hint, kHintSelection, and no kHintAboutToSelect before it.
TEST(CatalogueFile, ReadingSendsHintTwo) {
    CBrenaDoc doc;
    HintRecorder recorder(doc);
    doc.AddObserver(&recorder);
    doc.LoadCatalogue("MSL:a\n");
    EXPECT_EQ(recorder.hints, std::vector<int>{kHintSelection});
}

TEST(Selection, SendsSixThenChangesThenSendsTwo) {
    CBrenaDoc doc;
    doc.List(Category::Sensor).files = {"a.snl", "b.snl"};
    // This selection happens before the recorder is attached, so its hints are not recorded; the
    // later sensor selection must reset it to -2.
    doc.SelectCanFile(0);
    HintRecorder recorder(doc);
    doc.AddObserver(&recorder);
    doc.SelectSensorFile(1);
    EXPECT_EQ(recorder.hints, (std::vector<int>{kHintAboutToSelect, kHintSelection}));
    // At the first hint the old sensor index is still in place; the new one is set before the
    // second hint.
    EXPECT_EQ(recorder.sensorIndexAtHint, (std::vector<int32_t>{kNotSelected, 1}));
    EXPECT_EQ(Indices(doc), (std::vector<int32_t>{-2, -2, -2, 1}));
}

// Each hint goes to every observer in registration order before the next hint is sent, so two
// hints give 1, 2, 1, 2.
TEST(Selection, ObserversAreToldInRegistrationOrder) {
    CBrenaDoc doc;
    std::vector<int> order;
    struct Tagged : CDocumentObserver {
        Tagged(std::vector<int>& o, int t) : out(o), tag(t) {}
        void OnUpdate(int) override { out.push_back(tag); }
        std::vector<int>& out;
        int tag;
    } tree(order, 1), list(order, 2);
    doc.AddObserver(&tree);
    doc.AddObserver(&list);
    doc.SelectMslFile(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

// The FIBEX index 4 is stored even though the FIBEX list is empty, so SelectedFile finds no file
// and returns null.
TEST(Selection, FibexStoresTheClusterAndIndexIsNotRangeTested) {
    CBrenaDoc doc;
    doc.SelectFibexCluster(4, "Powertrain", 2);
    EXPECT_EQ(Indices(doc), (std::vector<int32_t>{-2, 4, -2, -2}));
    EXPECT_EQ(doc.SelectedClusterName(), "Powertrain");
    EXPECT_EQ(doc.SelectedClusterIndex(), 2);
    EXPECT_EQ(doc.SelectedFile(Category::Fibex), nullptr);
    EXPECT_EQ(doc.GetShownCategory(), Category::Fibex);
}

// With nothing selected the shown category is CAN; selecting -1 keeps it there.
TEST(Selection, ShownCategoryFollowsTheDocumentedOrder) {
    CBrenaDoc doc;
    EXPECT_EQ(doc.GetShownCategory(), Category::Can);
    doc.SelectCanFile(-1);
    EXPECT_EQ(doc.GetShownCategory(), Category::Can);
    doc.SelectMslFile(0);
    EXPECT_EQ(doc.GetShownCategory(), Category::Msl);
    doc.SelectSensorFile(3);
    EXPECT_EQ(doc.GetShownCategory(), Category::Sensor);
}

// When an earlier file is removed the index drops by one (1 becomes 0), so it still names "1.msl".
// A later file leaves it at 1. Removing the selected file sets kNotSelected and adds
// kHintShownFileRemoved. An index past the end changes nothing and sends no hint.
TEST(Removal, TheSelectionKeepsNamingTheSameFile) {
    struct Case {
        const char* name;
        int32_t removed;
        int32_t indexAfter;
        std::vector<int> hints;
    };
    const Case cases[] = {
        {"an earlier file", 0, 0, {kHintFilesChanged}},
        {"a later file", 2, 1, {kHintFilesChanged}},
        {"the shown file", 1, kNotSelected, {kHintFilesChanged, kHintShownFileRemoved}},
        {"no such entry", 5, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrenaDoc doc;
        doc.List(Category::Msl).files = {"0.msl", "1.msl", "2.msl"};
        doc.SelectMslFile(1);
        HintRecorder recorder(doc);
        doc.AddObserver(&recorder);
        doc.RemoveMslFile(c.removed);
        EXPECT_EQ(recorder.hints, c.hints);
        EXPECT_EQ(doc.SelectionIndex(Category::Msl), c.indexAfter);
        // The file name is checked only while a file stays selected.
        if (c.indexAfter >= 0) {
            ASSERT_NE(doc.SelectedFile(Category::Msl), nullptr);
            EXPECT_EQ(*doc.SelectedFile(Category::Msl), "1.msl");
        }
    }
}

// When all CAN files are shown, a removal keeps kAllFiles and sends kHintSelection after
// kHintFilesChanged.
TEST(Removal, AllCanFilesShownRefillWithoutTheRemovedOne) {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"a.dbc", "b.dbc"};
    doc.SelectCanFile(kAllFiles);
    HintRecorder recorder(doc);
    doc.AddObserver(&recorder);
    doc.RemoveCanFile(0);
    EXPECT_EQ(recorder.hints, (std::vector<int>{kHintFilesChanged, kHintSelection}));
    EXPECT_EQ(doc.SelectionIndex(Category::Can), kAllFiles);
}

// DeleteContents empties the lists and resets every index to -2, but keeps each lastLocation and
// the FIBEX cluster name.
TEST(Clearing, EmptiesListsButKeepsLocationsAndCluster) {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"a.dbc"};
    doc.List(Category::Can).lastLocation = "/data";
    doc.SelectFibexCluster(0, "Body", 1);
    doc.DeleteContents();
    EXPECT_TRUE(doc.List(Category::Can).files.empty());
    EXPECT_EQ(doc.List(Category::Can).lastLocation, "/data");
    EXPECT_EQ(doc.SelectedClusterName(), "Body");
    EXPECT_EQ(Indices(doc), (std::vector<int32_t>{-2, -2, -2, -2}));
}

// A file that cannot be opened is reported through the status, and the lists are not touched.
TEST(CatalogueFile, MissingFileLeavesTheCatalogueAsItWas) {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"keep.dbc"};
    const auto result = doc.ReadCatalogueFile("/nonexistent-folder/Morvalen.ini");
    EXPECT_EQ(result.file.status, text::FileStatus::CannotOpen);
    EXPECT_EQ(doc.List(Category::Can).files, std::vector<std::string>{"keep.dbc"});
}

// Only a whole catalogue replaces the document, whatever the file's extension. notACatalogue is
// true only when the bytes were read but are not a catalogue; a folder or a failing read gives an
// error status with it false. Hints are sent only when the document is replaced.
TEST(CatalogueFile, OnlyACatalogueReadWholeReplacesTheDocument) {
    const auto folder = std::filesystem::temp_directory_path() / "morvalen-doc-replace";
    std::filesystem::create_directories(folder / "sub");
    struct Case {
        const char* name;
        std::string path;
        std::string bytes;  // written to path unless empty
        bool replaced;
        bool notACatalogue;
    };
    const Case cases[] = {
        {"a DBC file", (folder / "cars.dbc").string(), "VERSION \"\"\r\nBO_ 1 M: 8 X\r\n", false, true},
        {"a folder", (folder / "sub").string(), "", false, false},
        {"a failing read", "/proc/self/mem", "", false, false},
        {"a note whose line begins with a key", (folder / "note.txt").string(), "CAN: bus off at 12:00\r\n",
         false, true},
        {"a catalogue", (folder / "other.kdx").string(),
         "CAN:new.dbc\r\nCANCurrFileIdx:0\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-"
         "2\r\n",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(text::WriteFileAtomically(c.path, c.bytes).ok());
        }
        CBrenaDoc doc;
        doc.List(Category::Can).files = {"keep.dbc"};
        doc.SelectCanFile(0);
        HintRecorder recorder(doc);
        doc.AddObserver(&recorder);
        const CatalogueReadResult result = doc.ReadCatalogueFile(c.path);
        EXPECT_EQ(result.ok(), c.replaced);
        EXPECT_EQ(result.notACatalogue, c.notACatalogue);
        EXPECT_EQ(doc.List(Category::Can).files,
                  std::vector<std::string>{c.replaced ? "new.dbc" : "keep.dbc"});
        EXPECT_EQ(recorder.hints.empty(), !c.replaced);
    }
    std::filesystem::remove_all(folder);
}

// The four index lines of an empty catalogue, shared by the recognition cases below.
const std::string kFourIndexLines =
    "CANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n";

// Text counts as a catalogue only when all four index lines are present and every line that is not
// blank is a line with an exact key. Empty text and text of only line ends do not count.
TEST(CatalogueFile, CatalogueTextIsRecognisedByItsStructure) {
    struct Case {
        const char* name;
        std::string bytes;
        bool catalogue;
    };
    const Case cases[] = {
        {"the empty catalogue", kFourIndexLines, true},
        {"files and index lines in any order",
         "MSLCurrFileIdx:0\nMSL:a\n" + kFourIndexLines + "Sensor:/s.snl", true},
        {"bare LF lines, blank lines, last line without end",
         "CAN:x.dbc\n\n  \nCANCurrFileIdx:0\nFIBEXCurrFileIdx:-2\nMSLCurrFileIdx:-2\nSensorCurrFileIdx:-2",
         true},
        {"empty text", "", false},
        {"only line ends", "\r\n\r\n", false},
        {"a note of one line that begins with a key", "CAN: bus off at 12:00\r\n", false},
        {"file lines without index lines", "MSL:/m/a.msl\r\nCAN:/c/b.dbc\r\n", false},
        {"three of the four index lines", "CANCurrFileIdx:-2\nFIBEXCurrFileIdx:-2\nMSLCurrFileIdx:-2\n",
         false},
        {"a catalogue with a line of something else", "some note\n" + kFourIndexLines, false},
        {"a DBC file", "BO_ 100 Engine: 8 ECU\n SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" X\n", false},
        {"keys in other letter case",
         "can:a\ncancurrfileidx:-2\nFIBEXCurrFileIdx:-2\nMSLCurrFileIdx:-2\n"
         "SensorCurrFileIdx:-2\n",
         false},
        {"an index key with a blank instead of its colon",
         "CANCurrFileIdx -2\nFIBEXCurrFileIdx:-2\nMSLCurrFileIdx:-2\nSensorCurrFileIdx:-2\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsCatalogueText(c.bytes), c.catalogue);
    }
}

// Whatever SerializeCatalogue writes must be recognised and must read back to the same text. This
// includes values with colons, a leading blank, an empty name, duplicates and a value that itself
// looks like an index key.
TEST(CatalogueFile, EveryCatalogueWrittenReadsBack) {
    CBrenaDoc empty;
    CBrenaDoc full;
    full.List(Category::Msl).files = {"C:\\lists\\a.msl", " blank at start.msl", ""};
    full.List(Category::Can).files = {"/data/cars.dbc", "/data/cars.dbc"};
    full.List(Category::Fibex).files = {"bus: with colon.xml"};
    full.List(Category::Sensor).files = {"CANCurrFileIdx:7.snl"};
    full.SelectCanFile(-1);
    CBrenaDoc selected;
    selected.List(Category::Sensor).files = {"a.snl", "b.snl"};
    selected.SelectSensorFile(1);
    for (const CBrenaDoc* doc : {&empty, &full, &selected}) {
        const std::string written = doc->SerializeCatalogue();
        SCOPED_TRACE(written);
        EXPECT_TRUE(IsCatalogueText(written));
        CBrenaDoc again;
        again.LoadCatalogue(written);
        EXPECT_EQ(again.SerializeCatalogue(), written);
    }
}

TEST(CatalogueFile, TheCatalogueSeedsAndTheStartScriptsCatalogueAreCatalogues) {
    // The fuzz seed holds a catalogue as the program writes it; the start script writes one
    // for the example files by hand.
    std::string seed;
    // MORVALEN_SOURCE_DIR must be defined as a string literal by the build, so that it joins with
    // the relative path.
    ASSERT_TRUE(text::ReadWholeFile(MORVALEN_SOURCE_DIR "/fuzz/corpus/catalogue/full.ini", seed).ok());
    EXPECT_TRUE(IsCatalogueText(seed));
    EXPECT_TRUE(
        IsCatalogueText("MSL:/examples/Sample.msl\r\nCAN:/examples/Sample.dbc\r\n"
                        "FIBEX:/examples/Sample2.xml\r\nSensor:/examples/SampleShort.snl\r\n"
                        "CANCurrFileIdx:0\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\n"
                        "SensorCurrFileIdx:-2\r\n"));
}

// The EmptyFile argument decides whether a zero-byte file counts. With EmptyCatalogue the document
// is emptied and its selection reset; with NotACatalogue it keeps its file and its selection at 0.
TEST(CatalogueFile, AnEmptyFileIsACatalogueOnlyWhereItMayBeEmpty) {
    const auto path = (std::filesystem::temp_directory_path() / "morvalen-doc-empty.txt").string();
    ASSERT_TRUE(text::WriteFileAtomically(path, "").ok());
    struct Case {
        const char* name;
        EmptyFile empty;
        bool replaced;
    };
    const Case cases[] = {
        {"a file the user opens", EmptyFile::NotACatalogue, false},
        {"the program's own catalogue file", EmptyFile::EmptyCatalogue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrenaDoc doc;
        doc.List(Category::Msl).files = {"keep.msl"};
        doc.SelectMslFile(0);
        const CatalogueReadResult result = doc.ReadCatalogueFile(path, c.empty);
        EXPECT_EQ(result.ok(), c.replaced);
        EXPECT_EQ(result.notACatalogue, !c.replaced);
        EXPECT_EQ(doc.HoldsNoFiles(), c.replaced);
        EXPECT_EQ(doc.SelectionIndex(Category::Msl), c.replaced ? kNotSelected : 0);
    }
    std::filesystem::remove(path);
}

// ClearCatalogue sends kHintFilesChanged and then kHintShownFileRemoved, and it keeps each
// lastLocation.
TEST(CatalogueFile, ClearingForNewTellsTreeAndList) {
    CBrenaDoc doc;
    doc.List(Category::Msl).files = {"a.msl"};
    doc.List(Category::Sensor).lastLocation = "/s";
    doc.SelectMslFile(0);
    HintRecorder recorder(doc);
    doc.AddObserver(&recorder);
    ASSERT_FALSE(doc.HoldsNoFiles());
    doc.ClearCatalogue();
    EXPECT_TRUE(doc.HoldsNoFiles());
    EXPECT_EQ(Indices(doc), (std::vector<int32_t>{-2, -2, -2, -2}));
    EXPECT_EQ(doc.List(Category::Sensor).lastLocation, "/s");
    EXPECT_EQ(recorder.hints, (std::vector<int>{kHintFilesChanged, kHintShownFileRemoved}));
}

// The file is written to disk and read back. Reading replaces the CAN list that was there before,
// rather than merging into it.
TEST(CatalogueFile, WritesAndReadsAFile) {
    const auto path = (std::filesystem::temp_directory_path() / "morvalen-doc-test.ini").string();
    CBrenaDoc doc;
    doc.List(Category::Fibex).files = {"bus.xml"};
    ASSERT_TRUE(doc.WriteCatalogueFile(path).ok());
    CBrenaDoc again;
    again.List(Category::Can).files = {"replaced.dbc"};
    ASSERT_TRUE(again.ReadCatalogueFile(path).ok());
    EXPECT_TRUE(again.List(Category::Can).files.empty());
    EXPECT_EQ(again.List(Category::Fibex).files, std::vector<std::string>{"bus.xml"});
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace morvalen
