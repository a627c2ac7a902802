/*
 * Checks that edits made through a list session rewrite the shown list file at once, and only
 * where asked. The fixture writes a tab-separated list into a temporary folder and fills a
 * ListSession from it. It then edits the way the commands do: a FieldEditorModel built from the
 * header names and a row accepts typed texts and stores them into the row. The session's EditRow,
 * AppendRow, DeleteRows or CopyRow then gets that row together with the session's current
 * Generation. Tests compare the file's bytes and the shown rows afterwards, and m_saves counts the
 * outcomes that reported a save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/FieldEditorModel.h"
#include "lists/ListEdit.h"
#include "tests/lists/TempFolder.h"
#include "views/list/ListSession.h"

namespace morvalen {
namespace {

// A quoted header of three names and four rows, all with CRLF ends. Tests that expect the file
// untouched compare against exactly these bytes, and a delete that saved leaves the file shorter
// than this.
constexpr std::string_view kMsl =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n"
    "1\tOne\tV\r\n"
    "2\tTwo\tbar\r\n"
    "3\tThree\tK\r\n"
    "4\tFour\tA\r\n";

// A list file shown in a list session and edited the way the editing commands do it: the
// field editor's typed texts make the finished row that the session writes.
class ListEditTest : public ::testing::Test {
  protected:
    // Every test starts from kMsl written as points.msl and shown as a measurement point list
    // outside Vaskrel4 mode.
    void SetUp() override {
        m_path = m_folder.Write("points.msl", kMsl);
        Show(Category::Msl, false);
    }

    // Each call builds a new session, so the history and sort of the session before go with it.
    // The mode carries the language and the Vaskrel4 flag that later decides tag lines and the
    // sensor dialog.
    void Show(Category category, bool vaskrel4) {
        m_session = std::make_unique<ListSession>(SessionMode{Language::German, vaskrel4});
        ListViewState state;
        // A fresh ListViewState is used, so no sort kept from an earlier fill applies to this one.
        m_session->Fill(FillRequestForFile(category, m_path), state);
        ASSERT_TRUE(m_session->Shown().IsEditableListFile());
    }

    // The list shows the file again.
    void Refill() { Show(Category::Msl, false); }

    // The list shows a sensor list file of these bytes, in Vaskrel4 mode or not.
    void ShowSensorList(std::string_view bytes, bool vaskrel4 = true) {
        // m_path moves to the sensor file, so FileBytes reads that file from now on.
        m_path = m_folder.Write("sensors.snl", bytes);
        Show(Category::Sensor, vaskrel4);
    }

    // Column 1 holds the names; a first click sorts ascending, which gives Four, One, Three, Two
    // for kMsl.
    void SortByName() {
        ListViewState state;
        m_session->SortBy(1, state);
    }

    std::string FileBytes() const { return testing::TempFolder::Read(m_path); }
    const ShownList& Shown() const { return m_session->Shown(); }
    const RowTable& Rows() const { return m_session->Shown().rows; }

    // Adds one for each outcome that reports a save and zero otherwise, so a test can count
    // writes, for example exactly one for a delete of three rows.
    bool Saved(const EditOutcome& outcome) {
        m_saves += outcome.Saved() ? 1 : 0;
        return outcome.Saved();
    }

    // The field editor over record, confirmed with these typed texts; none when it refuses them.
    std::optional<ListRow> Typed(ListRow record, const std::vector<std::string>& typed) const {
        // The model pairs each header name with the record's field at the same position.
        FieldEditorModel model = FieldEditorModel::FromRow(Shown().headerNames, record);
        // Any fault other than None means the editor keeps the dialog open, so nothing reaches the
        // session; a blank number such as " " is refused this way.
        if (model.Accept(typed).fault != FieldEditorCheck::Fault::None)
            return std::nullopt;
        // Only the edited fields are overwritten; fields past the header columns stay in the
        // record, as FieldsBeyondTheColumnsSurviveAnEdit shows.
        model.StoreInto(record);
        return record;
    }

    bool Edit(std::size_t row, const std::vector<std::string>& typed) {
        // The record as shown goes along with the edited one; the session compares it with what it
        // holds and answers Stale when they differ.
        const ListRow before = Rows().Row(row);
        const std::optional<ListRow> after = Typed(before, typed);
        // Short-circuit: a refused editor never calls EditRow, so it writes nothing and adds
        // nothing to m_saves.
        return after && Saved(m_session->EditRow(m_session->Generation(), row, before, *after));
    }

    bool New(const std::vector<std::string>& typed) {
        // A new record starts from an empty row, so all of its fields come from the typed texts.
        const std::optional<ListRow> row = Typed(ListRow(), typed);
        return row && Saved(m_session->AppendRow(m_session->Generation(), *row));
    }

    bool Delete(const std::vector<std::size_t>& rows) {
        // Positions are shown row indices; after a sort they name the rows as shown, not the lines
        // of the file.
        return Saved(m_session->DeleteRows(m_session->Generation(), rows));
    }

    // Copy & edit: the copy is saved first; typed texts, when given, then edit it.
    bool CopyAndEdit(std::size_t row, const std::optional<std::vector<std::string>>& typed) {
        // The duplicate is written before any editing, so cancelling the editor afterwards still
        // keeps it. copied.current is the copy's shown position, the row right after the original.
        const EditOutcome copied = m_session->CopyRow(m_session->Generation(), row);
        if (!Saved(copied))
            return false;
        // The edit's own result is ignored: true reports that the copy was saved, whatever the
        // editor did afterwards.
        if (typed)
            Edit(*copied.current, *typed);
        return true;
    }

    testing::TempFolder m_folder;
    std::string m_path;
    std::unique_ptr<ListSession> m_session;
    int m_saves = 0;
};

// A list counts as editable only with an Msl or Sensor category, a list path and header names.
// Each case tampers with the freshly shown list and checks that IsEditableListFile, a delete of
// row 3 and a shorter file all agree.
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
        // Reads the file anew, so each case starts from an untampered shown list.
        Refill();
        ShownList& shown = m_session->Shown();
        shown.category = c.category;
        if (!c.withPath)
            shown.listPath.clear();
        if (!c.withHeader)
            shown.headerNames.clear();
        EXPECT_EQ(shown.IsEditableListFile(), c.saved);
        EXPECT_EQ(Delete({3}), c.saved);
        EXPECT_EQ(FileBytes().size() < kMsl.size(), c.saved);
        // A saved delete shortened the file, so kMsl is written again for the next case.
        m_folder.Write("points.msl", kMsl);
    }
}

// No file is read; only the category, a count of header names and the tag flag are set. In
// Vaskrel4 mode the sensor dialog serves only 19-name sensor lists, and the tag line is written
// for every case except the untagged 13-name sensor list. Outside the mode neither applies.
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
        shown.headerNames.assign(c.names, "N");
        // longVariant stands here for a list read with its tag line, as the "tagged" column of the
        // cases has it.
        shown.longVariant = c.tagged;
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
    // The same row given as before and after forces a write that changes nothing. The written file
    // must then have no "Sen:" line, quoted header names, and a data line with its empty fields
    // kept.
    ASSERT_TRUE(Saved(m_session->EditRow(m_session->Generation(), 0, Rows().Row(0), Rows().Row(0))));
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
    // Read in Vaskrel4 mode, the "Sen:" line sets longVariant even though the list has only the 13
    // short columns.
    ShowSensorList(kTaggedShortSensors);
    ASSERT_TRUE(Shown().longVariant);
    ASSERT_EQ(Shown().headerNames.size(), 13u);
    EXPECT_FALSE(IsLongSensorList(Shown()));
    EXPECT_FALSE(UsesSensorDialog(Shown(), true));
    EXPECT_TRUE(WritesTagLine(Shown(), true));
}

// Outside the mode, the expected bytes are kTaggedShortSensors without its first line: the
// substring starts at the length of that line.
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
        ShowSensorList(kTaggedShortSensors, c.vaskrel4);
        // An edit that changes nothing writes the list as it was read.
        ASSERT_TRUE(Saved(m_session->EditRow(m_session->Generation(), 1, Rows().Row(1), Rows().Row(1))));
        EXPECT_EQ(FileBytes(), c.expected);
        // The written file is read back in Vaskrel4 mode. Each row must still have 13 fields, with
        // "bar" and "0,5" in their columns, so the decimal commas come through as text.
        ShowSensorList(FileBytes());
        ASSERT_EQ(Rows().size(), 2u);
        for (RowView row : Rows())
            EXPECT_EQ(row.size(), 13u);
        EXPECT_EQ(Rows()[0][6], "bar");
        EXPECT_EQ(Rows()[0][8], "0,5");
    }
}

TEST_F(ListEditTest, AFieldEditorEditOfATaggedShortSensorListChangesOnlyItsField) {
    ShowSensorList(kTaggedShortSensors);
    EXPECT_TRUE(
        Edit(0, {"P1", "9", "123", " 1.02.2024", "2", "100", "bar", "0", "0,5", "0", "4,5", "100", "10"}));
    std::string expected(kTaggedShortSensors);
    // "P1\t7\t" is five bytes, replaced by "P1\t9\t"; the rest of the file must stay byte for
    // byte, the tag line included.
    expected.replace(expected.find("P1\t7\t"), 5, "P1\t9\t");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(ListEditTest, EditWritesTheRowAtOnce) {
    // The number " 22 " is written as "22", so surrounding spaces are trimmed; the file keeps its
    // order, and only the second row changes.
    EXPECT_TRUE(Edit(1, {" 22 ", "Zwei", "mbar"}));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n22\tZwei\tmbar\r\n3\tThree\tK\r\n4\tFour"
              "\tA\r\n");
}

TEST_F(ListEditTest, EditAfterSortingReachesTheShownRecordAndKeepsTheOrder) {
    // After the sort, shown row 2 is Three.
    SortByName();
    ASSERT_EQ(Rows()[2][1], "Three");  // Four, One, Three, Two
    // The edit reaches Three through its shown position, and the file is written in the shown
    // order, starting with 4 Four.
    EXPECT_TRUE(Edit(2, {"3", "Drei", "K"}));
    EXPECT_EQ(
        FileBytes(),
        "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n4\tFour\tA\r\n1\tOne\tV\r\n3\tDrei\tK\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, NewAddsALineWhenConfirmed) {
    // The new line is appended after the last one in kMsl, with the same CRLF end.
    EXPECT_TRUE(New({"5", "Five", "Hz"}));
    EXPECT_EQ(FileBytes(), std::string(kMsl) + "5\tFive\tHz\r\n");
}

// A refused field must leave the rows, the count of saves and the file bytes all as they were.
TEST_F(ListEditTest, AFieldTheEditorRefusesWritesNothing) {
    const RowTable before = Rows();
    EXPECT_FALSE(New({" ", "Five", "Hz"}));  // no number for the record
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(FileBytes(), kMsl);
}

// Each case writes kMsl and refills first, so deletes don't pile up. The expected file is the
// header plus every data line whose index isn't selected; for example, {1, 3} leaves 1 One and 3
// Three.
TEST_F(ListEditTest, DeleteRemovesExactlyTheSelectedRows) {
    const std::vector<std::string> lines = {"1\tOne\tV", "2\tTwo\tbar", "3\tThree\tK", "4\tFour\tA"};
    struct Case {
        const char* name;
        std::vector<std::size_t> selected;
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
        m_folder.Write("points.msl", kMsl);
        Refill();
        ASSERT_TRUE(Delete(c.selected));
        std::string expected = "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (std::find(c.selected.begin(), c.selected.end(), i) == c.selected.end())
                expected += lines[i] + "\r\n";
        }
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(ListEditTest, DeleteAfterSortingRemovesTheShownRecord) {
    SortByName();
    ASSERT_TRUE(Delete({2}));  // Four, One, [Three], Two
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n4\tFour\tA\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, DeleteRemovesAllSelectedRowsWithOneWrite) {
    // Rows 0, 2 and 3 are removed with one write and one undo step covering three rows, leaving
    // only 2 Two.
    EXPECT_TRUE(Delete({0, 2, 3}));
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(m_session->NextUndo()->rowCount, 3u);
    EXPECT_EQ(Rows(), (RowTable{{"2", "Two", "bar"}}));
    EXPECT_EQ(FileBytes(), "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, DeleteIgnoresPositionsOutsideTheTable) {
    // Every position is past the four rows, including the largest size_t, so nothing is saved.
    EXPECT_FALSE(Delete({4, 70000, std::size_t(-1)}));
    EXPECT_EQ(m_saves, 0);
    // A duplicated position deletes its row once and the out-of-range 9 is dropped, so four rows
    // become three.
    EXPECT_TRUE(Delete({1, 1, 9}));
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(ListEditTest, CopyAndEditThenCancelKeepsTheDuplicate) {
    // No typed texts stands for a cancelled editor: the saved duplicate stays right after the
    // original.
    EXPECT_TRUE(CopyAndEdit(1, std::nullopt));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n2\tTwo\tbar\r\n"
              "3\tThree\tK\r\n4\tFour\tA\r\n");
}

TEST_F(ListEditTest, CopyAndEditChangesTheCopy) {
    // The original stays at row 1 and the edited copy is at row 2.
    EXPECT_TRUE(CopyAndEdit(1, std::vector<std::string>{"2b", "Copy", "bar"}));
    EXPECT_EQ(Rows()[1][1], "Two");
    EXPECT_EQ(Rows()[2][1], "Copy");
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n2b\tCopy\tbar\r\n"
              "3\tThree\tK\r\n4\tFour\tA\r\n");
}

TEST_F(ListEditTest, AFailedSaveLeavesTheRowsAsTheyWere) {
    // Every write fails: the file has no write permission, which is refused even to root.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read);
    const RowTable before = Rows();
    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    // Each case must report no save and leave the shown rows equal to the rows before. CopyAndEdit
    // already fails at the copy, so its edit never runs.
    const Case cases[] = {
        {"edit",
         [&] {
             return Edit(1, {"9", "Nine", "V"});
         }},
        {"new",
         [&] {
             return New({"9", "Nine", "V"});
         }},
        {"delete",
         [&] {
             return Delete({0, 2});
         }},
        {"copy and edit",
         [&] {
             return CopyAndEdit(3, std::vector<std::string>{"9", "Nine", "V"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(Rows(), before);
    }
    // After all four attempts, the file still has exactly its first bytes.
    EXPECT_EQ(FileBytes(), kMsl);
}

TEST_F(ListEditTest, AByteOrderMarkSurvivesAnEdit) {
    // The file starts with the UTF-8 byte order mark. The header names are read without it, and
    // the written file must keep it in front.
    m_folder.Write("points.msl", "\xEF\xBB\xBF\"A\"\t\"B\"\r\n1\t2\r\n");
    Refill();
    EXPECT_EQ(Shown().headerNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Edit(0, {"x", "y"}));
    EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF\"A\"\t\"B\"\r\nx\ty\r\n");
}

TEST_F(ListEditTest, FieldsBeyondTheColumnsSurviveAnEdit) {
    // The row has five fields for two columns, one of them empty; the edit changes only the first
    // two and keeps the rest as they were.
    m_folder.Write("points.msl", "\"A\"\t\"B\"\r\n1\t2\textra\t\tmore\r\n");
    Refill();
    EXPECT_TRUE(Edit(0, {"x", "y"}));
    EXPECT_EQ(FileBytes(), "\"A\"\t\"B\"\r\nx\ty\textra\t\tmore\r\n");
}

}  // namespace
}  // namespace morvalen
