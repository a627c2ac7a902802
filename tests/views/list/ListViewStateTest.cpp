/*
 * Checks that ListViewState keeps each category's column widths and sort choice in a profile.
 * MapProfile records the values, the texts and the order of every write. Load reads the keys and
 * Save writes them back, and several tests load a saved profile again to prove the round trip.
 * ChooseFill and ListTitle are checked for picking the list's content and title from a CBrenaDoc
 * selection. Further tests cover the by-name widths and visibility choices of added columns, and
 * how malformed profile texts are passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/fibex/FibexClusterScan.h"
#include "tests/support/MapProfile.h"
#include "views/list/ListViewState.h"

namespace morvalen {
namespace {

using test::MapProfile;

// An empty profile gives width 60 in every one of the kStoredColumnWidths slots of every category,
// and a default-constructed SortChoice for each sort.
TEST(ListViewStateTest, FirstStartHasDefaults) {
    MapProfile profile;
    ListViewState state;
    state.Load(profile);
    for (int category = 0; category < kCategoryCount; ++category) {
        for (int n = 0; n < kStoredColumnWidths; ++n)
            EXPECT_EQ(state.Width(static_cast<Category>(category), n), 60);
        EXPECT_EQ(state.Sort(static_cast<Category>(category)), SortChoice{});
    }
}

// Each category has a section of its own (the sections are spelled "ColumWidth..."), with one key
// "colN" for each numbered column.
TEST(ListViewStateTest, ReadsAndWritesTheDocumentedKeys) {
    MapProfile profile;
    profile.values[{"ColumWidthCAN", "col3"}] = 120;
    profile.values[{"ColumWidthMSL", "col18"}] = 33;
    profile.values[{"ColumWidthSEN", "col0"}] = 44;
    profile.values[{"ColumWidthFIBEX", "col16"}] = 55;
    // The shared "SortColumn" sets every category's sort. "SortColumnCAN" does not change the
    // loaded sort, but its value is kept and written back as it was read.
    profile.values[{"Einstellung", "SortColumn"}] = 5;
    profile.values[{"Einstellung", "SortColumnCAN"}] = 7;
    ListViewState state;
    state.Load(profile);
    EXPECT_EQ(state.Width(Category::Can, 3), 120);
    // A width given for CAN column 3 does not reach MSL column 3, which keeps 60.
    EXPECT_EQ(state.Width(Category::Msl, 3), 60);
    EXPECT_EQ(state.Width(Category::Msl, 18), 33);
    EXPECT_EQ(state.Width(Category::Sensor, 0), 44);
    EXPECT_EQ(state.Width(Category::Fibex, 16), 55);
    // Every category starts from the shared sort column of earlier versions, ascending.
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(state.Sort(static_cast<Category>(category)), (SortChoice{5, false}));

    // The profile is fresh, so every value checked below came from the state.
    MapProfile saved;
    state.Save(saved);
    EXPECT_EQ(saved.values.at({"ColumWidthCAN", "col3"}), 120);
    EXPECT_EQ(saved.values.at({"Einstellung", "SortColumnCAN"}), 7);
    // "SortColumnSEN" had no value when loaded and is written as 0.
    EXPECT_EQ(saved.values.at({"Einstellung", "SortColumnSEN"}), 0);
    EXPECT_EQ(saved.values.at({"Einstellung", "SortColumn"}), 5);
}

// Save on a default state makes exactly 88 writes: 4 sections of 19 widths (76 writes), then the
// four "Einstellung" sort keys at 76 to 79, then a SortColumn and SortDescending pair for each
// section at 80 to 87.
TEST(ListViewStateTest, WritesInTheDocumentedOrder) {
    MapProfile profile;
    ListViewState().Save(profile);
    ASSERT_EQ(profile.writes.size(), 88u);
    const char* sections[] = {"ColumWidthMSL", "ColumWidthSEN", "ColumWidthCAN", "ColumWidthFIBEX"};
    for (int s = 0; s < 4; ++s) {
        for (int n = 0; n < 19; ++n) {
            // Widths come section by section. For example, s = 2 and n = 3 give write 41, which is
            // ColumWidthCAN/col3.
            const auto& write = profile.writes[static_cast<std::size_t>(s * 19 + n)];
            EXPECT_EQ(write.first, sections[s]);
            EXPECT_EQ(write.second, "col" + std::to_string(n));
        }
    }
    const std::pair<std::string, std::string> last[] = {{"Einstellung", "SortColumn"},
                                                        {"Einstellung", "SortColumnSEN"},
                                                        {"Einstellung", "SortColumnCAN"},
                                                        {"Einstellung", "SortColumnFIBEX"}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(profile.writes[static_cast<std::size_t>(76 + k)], last[k]);
    // The pairs follow the same section order as the widths. For example, s = 3 gives writes 86
    // and 87 in ColumWidthFIBEX.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(profile.writes[static_cast<std::size_t>(80 + 2 * s)],
                  std::make_pair(std::string(sections[s]), std::string("SortColumn")));
        EXPECT_EQ(profile.writes[static_cast<std::size_t>(81 + 2 * s)],
                  std::make_pair(std::string(sections[s]), std::string("SortDescending")));
    }
}

// A category whose own SortColumn and SortDescending keys are in its width section takes them. Any
// category without them falls back to the shared key, read as ascending.
TEST(ListViewStateTest, EachCategoryKeepsItsOwnSortBetweenRuns) {
    MapProfile profile;
    profile.values[{"Einstellung", "SortColumn"}] = 3;
    profile.values[{"ColumWidthFIBEX", "SortColumn"}] = 9;
    profile.values[{"ColumWidthFIBEX", "SortDescending"}] = 1;
    ListViewState state;
    state.Load(profile);
    EXPECT_EQ(state.Sort(Category::Fibex), (SortChoice{9, true}));
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{3, false}));  // from the shared key
    state.SetSort(Category::Can, SortChoice{4, true});
    state.SetSort(Category::Msl, SortChoice{1, false});
    EXPECT_EQ(state.Sort(Category::Can), (SortChoice{4, true}));
    // Setting the sort of CAN and MSL leaves Sensor at the loaded shared value.
    EXPECT_EQ(state.Sort(Category::Sensor), (SortChoice{3, false}));

    MapProfile saved;
    state.Save(saved);
    EXPECT_EQ(saved.values.at({"ColumWidthCAN", "SortColumn"}), 4);
    EXPECT_EQ(saved.values.at({"ColumWidthCAN", "SortDescending"}), 1);
    EXPECT_EQ(saved.values.at({"ColumWidthMSL", "SortColumn"}), 1);
    EXPECT_EQ(saved.values.at({"ColumWidthMSL", "SortDescending"}), 0);
    EXPECT_EQ(saved.values.at({"ColumWidthFIBEX", "SortColumn"}), 9);
    // The shared key holds the column sorted by last, for earlier versions.
    EXPECT_EQ(saved.values.at({"Einstellung", "SortColumn"}), 1);
    // The per-category keys alone carry every sort back, whatever the shared key holds.
    ListViewState again;
    again.Load(saved);
    for (int category = 0; category < kCategoryCount; ++category)
        EXPECT_EQ(again.Sort(static_cast<Category>(category)), state.Sort(static_cast<Category>(category)));
}

// CaptureColumnWidths stores the given widths from column 0 on. Slots past the end of the vector
// read 60, and other categories are not touched.
TEST(ListViewStateTest, CaptureFillsColumnsBeyondTheShownOnesWith60) {
    ListViewState state;
    std::vector<int> canWidths;
    for (int n = 0; n < 12; ++n)
        canWidths.push_back(100 + n);
    state.CaptureColumnWidths(Category::Can, canWidths);
    EXPECT_EQ(state.Width(Category::Can, 0), 100);
    EXPECT_EQ(state.Width(Category::Can, 11), 111);
    EXPECT_EQ(state.Width(Category::Can, 12), 60);
    EXPECT_EQ(state.Width(Category::Msl, 0), 60);

    // Nothing shown: the document names CAN and every CAN width falls back to 60.
    state.CaptureColumnWidths(Category::Can, {});
    for (int n = 0; n < 19; ++n)
        EXPECT_EQ(state.Width(Category::Can, n), 60);

    // More than 19 shown columns: only 0 to 18 have a place.
    state.CaptureColumnWidths(Category::Msl, std::vector<int>(25, 70));
    EXPECT_EQ(state.Width(Category::Msl, 18), 70);
    EXPECT_EQ(state.Width(Category::Msl, 19), 60);
    // A negative column index reads the default 60.
    EXPECT_EQ(state.Width(Category::Msl, -1), 60);
}

// ResetSortColumnOutside puts a category's sort back to column 0, ascending, when its column is
// not in 0 to columnCount - 1. Otherwise the sort stays as it was. For example, {12, 12} is one
// past the last column and becomes {0, false}, while {16, 17} keeps {16, true}.
TEST(ListViewStateTest, SortColumnOutsideTheSetIsReset) {
    struct Case {
        int sortColumn;
        int columnCount;
        int expected;
    } const cases[] = {{15, 12, 0}, {11, 12, 11}, {12, 12, 0}, {-3, 17, 0}, {18, 17, 0}, {16, 17, 16}};
    for (const auto& c : cases) {
        ListViewState state;
        state.SetSort(Category::Fibex, SortChoice{c.sortColumn, true});
        state.SetSort(Category::Can, SortChoice{c.sortColumn, true});
        state.ResetSortColumnOutside(Category::Fibex, c.columnCount);
        // The descending flag survives only when the column is kept.
        const SortChoice expected{c.expected, c.expected == c.sortColumn};
        EXPECT_EQ(state.Sort(Category::Fibex), expected) << c.sortColumn << " of " << c.columnCount;
        EXPECT_EQ(state.Sort(Category::Can), (SortChoice{c.sortColumn, true}));  // another category
    }
}

// The CAN category has two files so that index 1 differs from the first file. The MSL path is
// Windows style to show that the title takes a path as it stands.
CBrenaDoc CatalogueWithOneFileEach() {
    CBrenaDoc doc;
    doc.List(Category::Can).files = {"/data/a.dbc", "/data/b.dbc"};
    doc.List(Category::Fibex).files = {"/data/f.xml"};
    doc.List(Category::Msl).files = {"C:\\lists\\m.msl"};
    doc.List(Category::Sensor).files = {"/data/s.snl"};
    return doc;
}

// The kind of selection alone decides the fill kind, even for an index out of range. The title is
// "Morvalen", followed by " All" for CAN -1, " All FIBEX" for FIBEX -1, or the chosen file's path.
// MSL and sensor -1 and any index past the end add nothing.
TEST(ListViewStateTest, FillAndTitleFollowTheSelection) {
    struct Case {
        const char* name;
        void (*select)(CBrenaDoc&);
        FillKind fill;
        const char* title;
    } const cases[] = {
        {"nothing selected", [](CBrenaDoc&) {}, FillKind::None, "Morvalen"},
        {"all CAN files", [](CBrenaDoc& d) { d.SelectCanFile(-1); }, FillKind::Can, "Morvalen All"},
        {"one CAN file", [](CBrenaDoc& d) { d.SelectCanFile(1); }, FillKind::Can, "Morvalen /data/b.dbc"},
        {"CAN index past the end", [](CBrenaDoc& d) { d.SelectCanFile(5); }, FillKind::Can, "Morvalen"},
        {"FIBEX cluster", [](CBrenaDoc& d) { d.SelectFibexCluster(0, "C", 2); }, FillKind::Fibex,
         "Morvalen /data/f.xml"},
        {"FIBEX -1 is every FIBEX file", [](CBrenaDoc& d) { d.SelectFibexCluster(-1, "", kNoCluster); },
         FillKind::Fibex, "Morvalen All FIBEX"},
        {"MSL file", [](CBrenaDoc& d) { d.SelectMslFile(0); }, FillKind::Msl, "Morvalen C:\\lists\\m.msl"},
        {"MSL -1", [](CBrenaDoc& d) { d.SelectMslFile(-1); }, FillKind::Msl, "Morvalen"},
        {"MSL past the end", [](CBrenaDoc& d) { d.SelectMslFile(3); }, FillKind::Msl, "Morvalen"},
        {"sensor file", [](CBrenaDoc& d) { d.SelectSensorFile(0); }, FillKind::Sensor,
         "Morvalen /data/s.snl"},
        {"sensor -1", [](CBrenaDoc& d) { d.SelectSensorFile(-1); }, FillKind::Sensor, "Morvalen"},
    };
    // Each case gets a new catalogue, so no selection carries over to the next case.
    for (const auto& c : cases) {
        CBrenaDoc doc = CatalogueWithOneFileEach();
        c.select(doc);
        EXPECT_EQ(ChooseFill(doc), c.fill) << c.name;
        EXPECT_EQ(ListTitle(doc, c.fill), c.title) << c.name;
    }
}

// Widths and visibility choices of added columns are kept by name for each category. Both give no
// value until they have been set.
TEST(ListViewStateTest, AddedColumnsKeepWidthsAndChoicesByName) {
    ListViewState state;
    EXPECT_FALSE(state.AddedWidth(Category::Can, "Message"));
    EXPECT_FALSE(state.ChosenVisibility(Category::Can, "Message"));
    state.CaptureAddedWidth(Category::Can, "Message", 140);
    state.CaptureAddedWidth(Category::Can, "Bad,Key", 90);  // would break the list in the profile
    state.CaptureAddedWidth(Category::Fibex, "Frame", 0);   // a hidden column's size
    state.ChooseVisibility(Category::Can, "col3", false);
    state.ChooseVisibility(Category::Can, "CycleTime", true);
    state.ChooseVisibility(Category::Can, "Receivers", false);
    state.ChooseVisibility(Category::Can, "Receivers", true);  // the later choice holds

    // In the texts, widths are "name:width" entries joined by commas. A name holding a comma is
    // dropped, and so is a width of 0, which leaves FIBEX's text empty. A later choice moves
    // "Receivers" from the hidden list to the shown list.
    MapProfile profile;
    state.Save(profile);
    // The numbered widths are written as they always were (and each category's sort), the rest
    // as texts of their own.
    EXPECT_EQ(profile.writes.size(), 88u);
    EXPECT_EQ(profile.texts.at({"ColumWidthCAN", "ColumnWidths"}), "Message:140");
    EXPECT_EQ(profile.texts.at({"ColumWidthCAN", "HiddenColumns"}), "col3");
    EXPECT_EQ(profile.texts.at({"ColumWidthCAN", "ShownColumns"}), "CycleTime,Receivers");
    EXPECT_EQ(profile.texts.at({"ColumWidthFIBEX", "ColumnWidths"}), "");

    // Loading the saved texts restores the names for CAN only. MSL and FIBEX have no entries of
    // their own.
    ListViewState loaded;
    loaded.Load(profile);
    EXPECT_EQ(loaded.AddedWidth(Category::Can, "Message"), 140);
    EXPECT_FALSE(loaded.AddedWidth(Category::Fibex, "Message"));
    EXPECT_EQ(loaded.ChosenVisibility(Category::Can, "col3"), false);
    EXPECT_EQ(loaded.ChosenVisibility(Category::Can, "Receivers"), true);
    EXPECT_FALSE(loaded.ChosenVisibility(Category::Msl, "col3"));
}

// Empty entries, a width that is not a number, an empty name, a negative width and an entry
// without a colon are all skipped. Of the width entries, only "Minimum:88" survives.
TEST(ListViewStateTest, MalformedChoicesInTheProfileArePassedOver) {
    MapProfile profile;
    profile.texts[{"ColumWidthCAN", "ColumnWidths"}] = ",Message:abc,:70,IdHex:-5,Minimum:88,,Maximum";
    profile.texts[{"ColumWidthCAN", "HiddenColumns"}] = ",,col2,";
    ListViewState state;
    state.Load(profile);
    EXPECT_FALSE(state.AddedWidth(Category::Can, "Message"));
    EXPECT_FALSE(state.AddedWidth(Category::Can, "IdHex"));
    EXPECT_EQ(state.AddedWidth(Category::Can, "Minimum"), 88);
    EXPECT_FALSE(state.AddedWidth(Category::Can, "Maximum"));
    // The empty entries of the hidden list give no name. Only "col2" is read.
    EXPECT_EQ(state.ChosenVisibility(Category::Can, "col2"), false);
    EXPECT_FALSE(state.ChosenVisibility(Category::Can, ""));
}

}  // namespace
}  // namespace morvalen
