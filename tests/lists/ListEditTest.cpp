/*
 * Exercises the list editing commands against a real file. The fixture writes a measurement point
 * list into a temporary folder and reads it into a ShownList the way the list view fills it. Each
 * test runs EditListRow, NewListRow, DeleteListRows or CopyAndEditListRow with a RowEditor (Typing
 * or Cancel) and a ListSaver that counts its calls and runs SaveShownList, then compares the
 * file's bytes. m_rows is the same table as m_shown.rows, so whatever a command changes there is
 * what gets saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "lists/FieldEditorModel.h"
#include "lists/ListEdit.h"
#include "lists/ListFill.h"
#include "tests/lists/TempFolder.h"

namespace morvalen {
namespace {

// The header names are quoted and the data fields are not, and every line ends in CRLF; saved
// files are expected in the same form.
constexpr std::string_view kMsl =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n"
    "1\tOne\tV\r\n"
    "2\tTwo\tbar\r\n"
    "3\tThree\tK\r\n"
    "4\tFour\tA\r\n";

// A list shown from a file of the document, edited the way the editing commands do it.
// Puts the rows in the order of their names (slot 1), as a sort by that column shows them.
void SortByName(RowTable& rows) {
    // Builds a permutation of row indices sorted by slot 1. For One, Two, Three, Four the order is
    // {3, 0, 2, 1}, which Reorder applies to the table.
    std::vector<uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return rows[a][1] < rows[b][1]; });
    rows.Reorder(order);
}

class ListEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = m_folder.Write("points.msl", kMsl);
        Refill();
    }

    // The list shows the file the way the list view fills it.
    void Refill() {
        ListFileView view;
        // The table is replaced from the file each time, so Refill also undoes changes made in
        // memory.
        ASSERT_TRUE(ReadMeasurementPointRows(m_path, false, view, m_shown.rows).ok());
        m_shown.category = Category::Msl;
        m_shown.headerNames = std::move(view.headerNames);
        m_shown.listPath = m_path;
    }

    // The list shows a sensor list file of these bytes, read in Vaskrel4 mode.
    void ShowSensorList(std::string_view bytes) {
        // Switches m_path to the sensor file, so FileBytes reads that file from here on.
        m_path = m_folder.Write("sensors.snl", bytes);
        ListFileView view;
        ASSERT_TRUE(ReadSensorRows(m_path, true, Language::German, view, m_shown.rows).ok());
        m_shown.category = Category::Sensor;
        m_shown.headerNames = std::move(view.headerNames);
        m_shown.longVariant = view.longVariant;
        m_shown.listPath = m_path;
    }

    std::string FileBytes() const { return testing::TempFolder::Read(m_path); }

    ListSaver Saver(bool vaskrel4 = false) {
        return [this, vaskrel4] {
            // Counts every attempt, failed or not, and reports only whether the file part of the
            // save succeeded.
            ++m_saves;
            return SaveShownList(m_shown, vaskrel4).file.ok();
        };
    }

    // The field editor confirmed with these typed texts.
    RowEditor Typing(std::vector<std::string> typed) {
        // typed is copied into the lambda, so the editor outlives the caller's vector.
        return [this, typed](std::size_t row) {
            // No ColumnSet is passed, so no field is checked as a number.
            FieldEditorModel model = FieldEditorModel::FromRow(m_shown.headerNames, m_rows.Row(row));
            // A refused text returns false, just as a cancelled dialog does.
            if (model.Accept(typed).fault != FieldEditorCheck::Fault::None)
                return false;
            // Storing into a copy of the full row keeps any fields beyond the header names before
            // the row is set back.
            ListRow edited = m_rows.Row(row);
            model.StoreInto(edited);
            m_rows.SetRow(row, edited);
            return true;
        };
    }

    // Stands for the editor being closed without confirming.
    static bool Cancel(std::size_t) { return false; }

    testing::TempFolder m_folder;
    std::string m_path;
    ShownList m_shown;
    // Initialized in declaration order, so this reference must stay declared after m_shown.
    RowTable& m_rows = m_shown.rows;
    int m_saves = 0;
};

TEST_F(ListEditTest, OnlyAListFileReadWholeIsSaved) {
    struct Case {
        const char* name;
        Category category;
        bool withPath;
        bool withHeader;
        bool saved;
    };
    const Case cases[] = {
        {"measurement point list", Category::Msl, true, true, true},
        {"sensor list", Category::Sensor, true, true, true},
        {"CAN rows", Category::Can, true, true, false},
        {"FIBEX rows", Category::Fibex, true, true, false},
        {"list whose read failed", Category::Msl, false, true, false},
        {"list without header names", Category::Msl, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy with one property changed, so m_shown stays intact for the next case.
        ShownList shown = m_shown;
        shown.category = c.category;
        if (!c.withPath)
            shown.listPath.clear();
        if (!c.withHeader)
            shown.headerNames.clear();
        // Dropping a row makes a real save visible as a shorter file.
        shown.rows.pop_back();
        EXPECT_EQ(shown.IsEditableListFile(), c.saved);
        // An empty result path means nothing was written.
        EXPECT_EQ(SaveShownList(shown, false).path.empty(), !c.saved);
        EXPECT_EQ(FileBytes().size() < kMsl.size(), c.saved);
        // Restores the original file before the next case.
        m_folder.Write("points.msl", kMsl);
    }
}

TEST_F(ListEditTest, ASensorListKeepsItsLayoutInVaskrel4Mode) {
    struct Case {
        const char* name;
        Category category;
        std::size_t names;
        bool tagged;
        bool sensorDialog;
        bool tagLine;
    };
    const Case cases[] = {
        {"short sensor list", Category::Sensor, 13, false, false, false},
        {"long sensor list", Category::Sensor, 19, false, true, true},
        {"tagged long sensor list", Category::Sensor, 19, true, true, true},
        {"tagged short sensor list", Category::Sensor, 13, true, false, true},
        {"tagged sensor list without bridge columns", Category::Sensor, 16, true, false, true},
        {"measurement point list", Category::Msl, 19, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownList shown;
        shown.category = c.category;
        // Only the count of header names matters here, not their text.
        shown.headerNames.assign(c.names, "N");
        shown.longVariant = c.tagged;
        // In Vaskrel4 mode only the sensor list with 19 names gets the sensor dialog, tagged or
        // not. Every case except the untagged short sensor list writes a tag line. Outside the
        // mode, neither happens in any case.
        EXPECT_EQ(UsesSensorDialog(shown, true), c.sensorDialog);
        EXPECT_EQ(WritesTagLine(shown, true), c.tagLine);
        EXPECT_FALSE(UsesSensorDialog(shown, false));
        EXPECT_FALSE(WritesTagLine(shown, false));
    }
}

TEST_F(ListEditTest, ShortSensorListSavedInVaskrel4ModeStaysShort) {
    const std::string kShort =
        "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensorsignal mV\tNennwert\tEinheit\tOffset mV\tUeVon V\t"
        "PhysVon\tUeBis V\tPhysBis\tVersorgung V\r\n"
        "P1\t7\t123\t 1.02.2024\t2\t100\tbar\t0\t\t\t\t\t10\r\n";
    ShowSensorList(kShort);
    // An untagged short list saved in Vaskrel4 mode gets no tag line, its header names come out
    // quoted, and the data line keeps its bytes, including the leading blank in the date and the
    // empty fields.
    ASSERT_TRUE(SaveShownList(m_shown, true).file.ok());
    const std::string written = FileBytes();
    EXPECT_EQ(written.find("Sen:"), std::string::npos);
    EXPECT_NE(written.find("\"Sensorsignal mV\""), std::string::npos);
    EXPECT_NE(written.find("\"Versorgung V\""), std::string::npos);
    EXPECT_NE(written.find("P1\t7\t123\t 1.02.2024\t2\t100\tbar\t0\t\t\t\t\t10\r\n"), std::string::npos);
}

// Saved in Vaskrel4 mode, a short sensor list carries the tag line like every other list.
constexpr std::string_view kTaggedShortSensors =
    "Sen:Vaskrel2\r\n"
    "\"Sensortyp\"\t\"Bezeichnung\"\t\"SN\"\t\"Kal.datum\"\t\"Sensorsignal mV\"\t\"Nennwert\"\t\"Einheit\"\t"
    "\"Offset mV\"\t\"UeVon V\"\t\"PhysVon\"\t\"UeBis V\"\t\"PhysBis\"\t\"Versorgung V\"\r\n"
    "P1\t7\t123\t 1.02.2024\t2\t100\tbar\t0\t0,5\t0\t4,5\t100\t10\r\n"
    "T2\t8\t456\t 3.04.2025\t\t\tK\t\t1\t-50\t5\t150\t24\r\n";

TEST_F(ListEditTest, ATaggedShortSensorListIsShortAndEditedWithTheFieldEditor) {
    // The tag line sets longVariant even though the list has only 13 columns, while
    // IsLongSensorList goes by the column count.
    ShowSensorList(kTaggedShortSensors);
    ASSERT_TRUE(m_shown.longVariant);
    ASSERT_EQ(m_shown.headerNames.size(), 13u);
    EXPECT_FALSE(IsLongSensorList(m_shown));
    EXPECT_FALSE(UsesSensorDialog(m_shown, true));
    EXPECT_TRUE(WritesTagLine(m_shown, true));
}

TEST_F(ListEditTest, ATaggedShortSensorListReadAndWrittenKeepsItsFields) {
    struct Case {
        const char* name;
        bool vaskrel4;
        std::string_view expected;
    };
    // Outside Vaskrel4 mode the tag line goes, as for every list; nothing else changes.
    const Case cases[] = {
        {"Vaskrel4 mode", true, kTaggedShortSensors},
        {"outside Vaskrel4 mode", false,
         kTaggedShortSensors.substr(std::string_view("Sen:Vaskrel2\r\n").size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSensorList(kTaggedShortSensors);
        ASSERT_TRUE(SaveShownList(m_shown, c.vaskrel4).file.ok());
        EXPECT_EQ(FileBytes(), c.expected);
        // Reading the written file again checks that all 13 fields of each line still sit in their
        // slots.
        ShowSensorList(FileBytes());
        ASSERT_EQ(m_rows.size(), 2u);
        for (RowView row : m_rows)
            EXPECT_EQ(row.size(), 13u);
        EXPECT_EQ(m_rows[0][6], "bar");
        EXPECT_EQ(m_rows[0][8], "0,5");
    }
}

TEST_F(ListEditTest, AFieldEditorEditOfATaggedShortSensorListChangesOnlyItsField) {
    ShowSensorList(kTaggedShortSensors);
    EXPECT_TRUE(EditListRow(
        m_rows, 0,
        Typing({"P1", "9", "123", " 1.02.2024", "2", "100", "bar", "0", "0,5", "0", "4,5", "100", "10"}),
        Saver(true)));
    std::string expected(kTaggedShortSensors);
    // Replaces the first five characters of the first data line, so the tag line and every other
    // byte must match.
    expected.replace(expected.find("P1\t7\t"), 5, "P1\t9\t");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(ListEditTest, EditWritesTheRowAtOnce) {
    // " 22 " is trimmed to 22, and the file is written as soon as the edit is confirmed.
    EXPECT_TRUE(EditListRow(m_rows, 1, Typing({" 22 ", "Zwei", "mbar"}), Saver()));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n22\tZwei\tmbar\r\n3\tThree\tK\r\n4\tFour"
              "\tA\r\n");
}

TEST_F(ListEditTest, CancelledEditWritesNothing) {
    // A cancelled edit never calls the saver.
    EXPECT_FALSE(EditListRow(m_rows, 1, Cancel, Saver()));
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(FileBytes(), kMsl);
}

TEST_F(ListEditTest, EditAfterSortingReachesTheShownRecordAndKeepsTheOrder) {
    SortByName(m_rows);
    ASSERT_EQ(m_rows[2][1], "Three");  // Four, One, Three, Two
    // Index 2 is a position in the shown, sorted order; the file is then written in that order.
    EXPECT_TRUE(EditListRow(m_rows, 2, Typing({"3", "Drei", "K"}), Saver()));
    EXPECT_EQ(
        FileBytes(),
        "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n4\tFour\tA\r\n1\tOne\tV\r\n3\tDrei\tK\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, NewAddsALineWhenConfirmed) {
    // The new row is appended after the existing ones.
    EXPECT_TRUE(NewListRow(m_rows, Typing({"5", "Five", "Hz"}), Saver()));
    EXPECT_EQ(FileBytes(), std::string(kMsl) + "5\tFive\tHz\r\n");
}

TEST_F(ListEditTest, NewThenCancelLeavesListAndFileUntouched) {
    const RowTable before = m_rows;
    EXPECT_FALSE(NewListRow(m_rows, Cancel, Saver()));
    EXPECT_EQ(m_rows, before);
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(FileBytes(), kMsl);
}

TEST_F(ListEditTest, DeleteRemovesExactlyTheSelectedRows) {
    const std::vector<std::string> lines = {"1\tOne\tV", "2\tTwo\tbar", "3\tThree\tK", "4\tFour\tA"};
    struct Case {
        const char* name;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"first", {0}},
        {"middle", {2}},
        {"last", {3}},
        {"adjacent", {1, 2}},
        {"apart", {1, 3}},
        {"all but first", {1, 2, 3}},
        {"every row", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the original file and a fresh table.
        m_folder.Write("points.msl", kMsl);
        Refill();
        ASSERT_TRUE(DeleteListRows(m_rows, c.selected, Saver()));
        std::string expected = "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (std::find(c.selected.begin(), c.selected.end(), static_cast<int>(i)) == c.selected.end())
                expected += lines[i] + "\r\n";
        }
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(ListEditTest, DeleteAfterSortingRemovesTheShownRecord) {
    SortByName(m_rows);
    ASSERT_TRUE(DeleteListRows(m_rows, {2}, Saver()));  // Four, One, [Three], Two
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n4\tFour\tA\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, DeleteRemovesAllSelectedRowsWithOneWrite) {
    // Three rows removed, one save.
    EXPECT_TRUE(DeleteListRows(m_rows, {0, 2, 3}, Saver()));
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(m_rows, (RowTable{{"2", "Two", "bar"}}));
    EXPECT_EQ(FileBytes(), "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, DeleteIgnoresPositionsOutsideTheTable) {
    // Negative and too-large positions are skipped; with none left the command returns false and
    // does not save.
    EXPECT_FALSE(DeleteListRows(m_rows, {-1, 4, 70000}, Saver()));
    EXPECT_EQ(m_saves, 0);
    // A duplicate position deletes its row only once and 9 is skipped, so one row goes and three
    // remain.
    EXPECT_TRUE(DeleteListRows(m_rows, {1, 1, 9}, Saver()));
    EXPECT_EQ(m_rows.size(), 3u);
}

TEST_F(ListEditTest, CopyAndEditThenCancelKeepsTheDuplicate) {
    // The copy is inserted right after its source and saved before the editor runs, so cancelling
    // the editor still leaves the duplicate in the file; the empty lambda is the refill callback.
    EXPECT_TRUE(CopyAndEditListRow(
        m_rows, 1, Saver(), [] {}, Cancel));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n2\tTwo\tbar\r\n"
              "3\tThree\tK\r\n4\tFour\tA\r\n");
}

TEST_F(ListEditTest, CopyAndEditChangesTheCopy) {
    EXPECT_TRUE(CopyAndEditListRow(
        m_rows, 1, Saver(), [] {}, Typing({"2b", "Copy", "bar"})));
    // The editor gets the copy at index 2, and the source row keeps its values.
    EXPECT_EQ(m_rows[1][1], "Two");
    EXPECT_EQ(m_rows[2][1], "Copy");
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n2b\tCopy\tbar\r\n"
              "3\tThree\tK\r\n4\tFour\tA\r\n");
}

TEST_F(ListEditTest, CopyAndEditStopsWhenTheFileCannotBeWritten) {
    std::filesystem::remove_all(m_folder.Path());  // the write fails: the folder is gone
    bool refilled = false;
    bool edited = false;
    // When the first save fails, neither the refill callback nor the editor runs and the command
    // returns false.
    EXPECT_FALSE(CopyAndEditListRow(
        m_rows, 1, Saver(), [&] { refilled = true; },
        [&](std::size_t) {
            edited = true;
            return true;
        }));
    EXPECT_FALSE(refilled);
    EXPECT_FALSE(edited);
    EXPECT_EQ(m_rows.size(), 4u);  // the rows stay as the file has them
}

TEST_F(ListEditTest, AFailedSaveLeavesTheRowsAsTheyWere) {
    std::filesystem::remove_all(m_folder.Path());  // every write fails: the folder is gone
    const RowTable before = m_rows;
    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"edit",
         [&] {
             return EditListRow(m_rows, 1, Typing({"9", "Nine", "V"}), Saver());
         }},
        {"new",
         [&] {
             return NewListRow(m_rows, Typing({"9", "Nine", "V"}), Saver());
         }},
        {"delete",
         [&] {
             return DeleteListRows(m_rows, {0, 2}, Saver());
         }},
        {"copy and edit",
         [&] {
             return CopyAndEditListRow(
                 m_rows, 3, Saver(), [] {}, Cancel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each command reports failure and the table equals its state before the command.
        EXPECT_FALSE(c.run());
        EXPECT_EQ(m_rows, before);
    }
}

TEST_F(ListEditTest, AByteOrderMarkSurvivesAnEdit) {
    m_folder.Write("points.msl", "\xEF\xBB\xBF\"A\"\t\"B\"\r\n1\t2\r\n");
    ListFileView view;
    ASSERT_TRUE(ReadMeasurementPointRows(m_path, false, view, m_shown.rows).ok());
    // The BOM is copied into the shown list by hand, because Refill does not carry it over; the
    // header names come without it.
    m_shown.headerNames = view.headerNames;
    m_shown.byteOrderMark = view.byteOrderMark;
    EXPECT_EQ(m_shown.headerNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(EditListRow(m_rows, 0, Typing({"x", "y"}), Saver()));
    EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF\"A\"\t\"B\"\r\nx\ty\r\n");
}

TEST_F(ListEditTest, FieldsBeyondTheColumnsSurviveAnEdit) {
    // The data line has three fields beyond the two columns, one of them empty.
    m_folder.Write("points.msl", "\"A\"\t\"B\"\r\n1\t2\textra\t\tmore\r\n");
    Refill();
    EXPECT_TRUE(EditListRow(m_rows, 0, Typing({"x", "y"}), Saver()));
    // Every extra field, the empty one included, is written back after the edit.
    EXPECT_EQ(FileBytes(), "\"A\"\t\"B\"\r\nx\ty\textra\t\tmore\r\n");
}

}  // namespace
}  // namespace morvalen
