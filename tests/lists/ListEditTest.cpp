#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lists/FieldEditorModel.h"
#include "lists/ListEdit.h"
#include "lists/ListFill.h"
#include "tests/lists/TempFolder.h"

namespace morvalen {
namespace {

constexpr std::string_view kMsl =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n"
    "1\tOne\tV\r\n"
    "2\tTwo\tbar\r\n"
    "3\tThree\tK\r\n"
    "4\tFour\tA\r\n";

// A list shown from a file of the document, edited the way the editing commands do it.
class ListEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = m_folder.Write("points.msl", kMsl);
        m_doc.List(Category::Msl).files.push_back(m_path);
        m_doc.SelectMslFile(0);
        Refill();
    }

    void Refill() { ReadMeasurementPointRows(m_path, false, m_view, m_rows); }

    std::string FileBytes() const { return testing::TempFolder::Read(m_path); }

    ListSaver Saver() {
        return [this] {
            ++m_saves;
            return SaveCurrentList(m_doc, false, m_view.headerNames, m_rows).file.ok();
        };
    }

    // The field editor confirmed with these typed texts.
    RowEditor Typing(std::vector<std::string> typed) {
        return [this, typed](std::size_t row) {
            FieldEditorModel model = FieldEditorModel::FromRow(m_view.headerNames, m_rows[row]);
            if (model.Accept(typed).fault != FieldEditorCheck::Fault::None)
                return false;
            model.StoreInto(m_rows[row]);
            return true;
        };
    }

    static bool Cancel(std::size_t) { return false; }

    testing::TempFolder m_folder;
    std::string m_path;
    CBrenaDoc m_doc;
    ListFileView m_view;
    RowTable m_rows;
    int m_saves = 0;
};

TEST_F(ListEditTest, CurrentListPathFollowsTheSelection) {
    EXPECT_EQ(*CurrentListPath(m_doc), m_path);
    m_doc.List(Category::Sensor).files.push_back("sensors.snl");
    m_doc.SelectSensorFile(0);
    EXPECT_EQ(*CurrentListPath(m_doc), "sensors.snl");
    m_doc.SelectSensorFile(3);  // beyond the list: nothing to write to
    EXPECT_EQ(CurrentListPath(m_doc), nullptr);
    m_doc.SelectCanFile(0);
    EXPECT_EQ(CurrentListPath(m_doc), nullptr);
    EXPECT_TRUE(SaveCurrentList(m_doc, false, m_view.headerNames, m_rows).path.empty());
}

TEST_F(ListEditTest, EditWritesTheRowAtOnce) {
    EXPECT_TRUE(EditListRow(m_rows, 1, Typing({" 22 ", "Zwei", "mbar"}), Saver()));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n22\tZwei\tmbar\r\n3\tThree\tK\r\n4\tFour"
              "\tA\r\n");
}

TEST_F(ListEditTest, CancelledEditWritesNothing) {
    EXPECT_FALSE(EditListRow(m_rows, 1, Cancel, Saver()));
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(FileBytes(), kMsl);
}

TEST_F(ListEditTest, EditAfterSortingReachesTheShownRecordAndKeepsTheOrder) {
    std::sort(m_rows.begin(), m_rows.end(), [](const ListRow& a, const ListRow& b) { return a[1] < b[1]; });
    ASSERT_EQ(m_rows[2][1], "Three");  // Four, One, Three, Two
    EXPECT_TRUE(EditListRow(m_rows, 2, Typing({"3", "Drei", "K"}), Saver()));
    EXPECT_EQ(
        FileBytes(),
        "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n4\tFour\tA\r\n1\tOne\tV\r\n3\tDrei\tK\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, NewAddsALineWhenConfirmed) {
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

TEST_F(ListEditTest, DeleteRemovesAllSelectedRowsWithOneWrite) {
    EXPECT_TRUE(DeleteListRows(m_rows, {0, 2, 3}, Saver()));
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(m_rows, (RowTable{{"2", "Two", "bar"}}));
    EXPECT_EQ(FileBytes(), "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n2\tTwo\tbar\r\n");
}

TEST_F(ListEditTest, DeleteIgnoresPositionsOutsideTheTable) {
    EXPECT_FALSE(DeleteListRows(m_rows, {-1, 4, 70000}, Saver()));
    EXPECT_EQ(m_saves, 0);
    EXPECT_TRUE(DeleteListRows(m_rows, {1, 1, 9}, Saver()));
    EXPECT_EQ(m_rows.size(), 3u);
}

TEST_F(ListEditTest, CopyAndEditThenCancelKeepsTheDuplicate) {
    EXPECT_TRUE(CopyAndEditListRow(
        m_rows, 1, Saver(), [this] { Refill(); }, Cancel));
    EXPECT_EQ(FileBytes(),
              "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n1\tOne\tV\r\n2\tTwo\tbar\r\n2\tTwo\tbar\r\n"
              "3\tThree\tK\r\n4\tFour\tA\r\n");
}

TEST_F(ListEditTest, CopyAndEditChangesTheCopy) {
    EXPECT_TRUE(CopyAndEditListRow(
        m_rows, 1, Saver(), [this] { Refill(); }, Typing({"2b", "Copy", "bar"})));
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
    EXPECT_TRUE(CopyAndEditListRow(
        m_rows, 1, Saver(), [&] { refilled = true; },
        [&](std::size_t) {
            edited = true;
            return true;
        }));
    EXPECT_FALSE(refilled);
    EXPECT_FALSE(edited);
    EXPECT_EQ(m_rows.size(), 5u);  // the rows stay as they are
}

TEST_F(ListEditTest, FieldsBeyondTheColumnsSurviveAnEdit) {
    m_folder.Write("points.msl", "\"A\"\t\"B\"\r\n1\t2\textra\t\tmore\r\n");
    Refill();
    EXPECT_TRUE(EditListRow(m_rows, 0, Typing({"x", "y"}), Saver()));
    EXPECT_EQ(FileBytes(), "\"A\"\t\"B\"\r\nx\ty\textra\t\tmore\r\n");
}

}  // namespace
}  // namespace morvalen
