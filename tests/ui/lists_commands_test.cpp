// The list editing commands: the context menu and its enable rules, and what Edit, Delete,
// New and Copy & edit leave in the list file.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "lists/ui/FieldEditorDialog.h"
#include "lists/ui/SensorDialog.h"
#include "resources/ui/Texts.h"
#include "tests/lists/TempFolder.h"
#include "tests/support/MapProfile.h"
#include "tests/ui/RecordedMessages.h"
#include "views/list/ui/ListEditCommands.h"
#include "views/list/ui/ViewCANList.h"

using namespace morvalen;

namespace {

constexpr std::string_view kHeader = "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n";
constexpr std::string_view kList =
    "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\r\n"
    "1\tOne\tV\r\n"
    "2\tTwo\tbar\r\n"
    "3\tThree\tK\r\n"
    "4\tFour\tA\r\n";

// Runs act on the next modal dialog once it is open.
void WhenDialogOpens(std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            WhenDialogOpens(act);
    });
}

// Types texts into the field editor and confirms it.
void TypeAndConfirm(QStringList texts) {
    WhenDialogOpens([texts](QDialog* dialog) {
        auto* editor = qobject_cast<CFieldEditorDialog*>(dialog);
        QVERIFY(editor);
        for (int i = 0; i < texts.size(); ++i)
            editor->Edit(i)->setText(texts[i]);
        editor->accept();
    });
}

void Cancel() {
    WhenDialogOpens([](QDialog* dialog) { dialog->reject(); });
}

}  // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_messages.shown.clear();
        m_messages.answer = [] { return true; };
        m_folder = std::make_unique<testing::TempFolder>();
        m_path = m_folder->Write("points.msl", kList);
        m_doc = std::make_unique<CBrenaDoc>();
        m_doc->List(Category::Msl).files = {m_path};
        m_doc->List(Category::Sensor).files = {m_folder->Write("sensors.snl", kHeader)};
        Open(SessionMode{});
        m_doc->SelectMslFile(0);
    }

    void cleanup() {
        m_commands.reset();
        m_window.reset();
        m_list.reset();
        m_doc.reset();
        m_folder.reset();
    }

    void noMenuForCanFibexOrNothing() {
        QWidget window;
        CBrenaDoc empty;
        CViewCANList list(empty, m_profile, SessionMode{});
        ListEditCommands commands(list, SessionMode{}, &window);
        QVERIFY(!commands.PrepareMenu(QPoint(1, 1)));
        m_doc->SelectCanFile(0);
        QVERIFY(!m_commands->PrepareMenu(QPoint(1, 1)));
    }

    void menuTextsAndEnableRules() {
        QVERIFY(m_commands->PrepareMenu(QPoint(5, 2000)));
        QCOMPARE(m_commands->ContextRow(), -1);
        const auto actions = m_commands->Menu()->actions();
        QCOMPARE(actions.size(), 5);
        // The labels as they have always been; the keys stand in the menu's key column.
        QCOMPARE(actions[0]->text().section(QLatin1Char('\t'), 0, 0), QString("&Edit"));
        QCOMPARE(actions[1]->text().section(QLatin1Char('\t'), 0, 0), QString::fromUtf8("Löschen"));
        QCOMPARE(actions[2]->text().section(QLatin1Char('\t'), 0, 0), QString("Neu"));
        QVERIFY(actions[3]->isSeparator());
        QCOMPARE(actions[4]->text(), QString("&Kopieren && edit"));
        QVERIFY(!actions[0]->isEnabled());
        QVERIFY(!actions[1]->isEnabled());
        QVERIFY(actions[2]->isEnabled());
        QVERIFY(!actions[4]->isEnabled());
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        QCOMPARE(m_commands->ContextRow(), 1);
        QVERIFY(actions[0]->isEnabled());
        QVERIFY(actions[1]->isEnabled());
        QVERIFY(actions[4]->isEnabled());
    }

    void newAddsALineOnOk() {
        QVERIFY(m_commands->PrepareMenu(QPoint(5, 2000)));
        WhenDialogOpens([](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Messstelle definieren"));
            auto* editor = qobject_cast<CFieldEditorDialog*>(dialog);
            QCOMPARE(editor->Label(1)->text(), QString("Messstelle"));
            editor->Edit(0)->setText("5");
            editor->Edit(1)->setText("Five");
            editor->Edit(2)->setText(" Hz ");
            editor->accept();
        });
        m_commands->OnNew();
        QCOMPARE(File(), std::string(kList) + "5\tFive\tHz\r\n");
        QCOMPARE(m_list->model()->rowCount(), 5);
    }

    void newThenCancelChangesNothing() {
        Cancel();
        m_commands->OnNew();
        QCOMPARE(File(), std::string(kList));
        QCOMPARE(m_list->model()->rowCount(), 4);
    }

    void deleteRemovesTheSelectedRows() {
        auto* selection = m_list->selectionModel();
        for (const int row : {0, 2, 3})
            selection->select(m_list->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));  // the context row does not matter
        m_commands->OnDelete();
        QCOMPARE(File(), std::string(kHeader) + "2\tTwo\tbar\r\n");
        QCOMPARE(m_list->model()->rowCount(), 1);
    }

    void deleteAnsweredNoChangesNothing() {
        m_list->SelectRow(0);
        m_messages.answer = [] { return false; };
        m_commands->OnDelete();
        QCOMPARE(m_messages.Texts(), QStringList{Text(Language::German, kIdsDeleteSelectedQuestion)});
        QCOMPARE(File(), std::string(kList));
        QCOMPARE(m_list->model()->rowCount(), 4);
    }

    void copyAndEditThenCancelKeepsTheDuplicate() {
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        Cancel();
        m_commands->OnCopyAndEdit();
        QCOMPARE(File(), std::string(kHeader) +
                             "1\tOne\tV\r\n2\tTwo\tbar\r\n2\tTwo\tbar\r\n3\tThree\tK\r\n4\tFour\tA\r\n");
        QCOMPARE(m_list->model()->rowCount(), 5);
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{2});
    }

    void editAfterSortingReachesTheShownRecord() {
        m_list->SortByColumn(1);  // Four, One, Three, Two
        QVERIFY(m_commands->PrepareMenu(RowPoint(2)));
        TypeAndConfirm({"3", "Drei", "K"});
        m_commands->OnEdit();
        QCOMPARE(File(), std::string(kHeader) + "4\tFour\tA\r\n1\tOne\tV\r\n3\tDrei\tK\r\n2\tTwo\tbar\r\n");
    }

    void sensorDialogOnlyForLongSensorListsInVaskrel4Mode() {
        QFETCH(QString, header);
        QFETCH(bool, sensorDialog);
        m_doc->List(Category::Sensor).files = {m_folder->Write("sensors.snl", header.toStdString())};
        Open(SessionMode{Language::English, true});
        m_doc->SelectSensorFile(0);
        bool opened = false;
        WhenDialogOpens([&](QDialog* dialog) {
            opened = qobject_cast<CSensorDialog*>(dialog) != nullptr;
            dialog->reject();
        });
        m_commands->OnNew();
        QCOMPARE(opened, sensorDialog);
    }

    void sensorDialogOnlyForLongSensorListsInVaskrel4Mode_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("sensorDialog");
        QString longHeader;
        for (int i = 0; i < 19; ++i)
            longHeader += QString("N%1").arg(i) + (i < 18 ? "\t" : "\r\n");
        QTest::newRow("tagged") << "Sen:Vaskrel2\r\n" + longHeader << true;
        QTest::newRow("19 columns") << longHeader << true;
        QTest::newRow("short list") << QString::fromStdString(std::string(kHeader)) << false;
    }

    void noMenuWhenTheListShowsCanRowsWhileAListIsIndexed() {
        // Both indices 0 in a catalogue: the CAN rows are shown, and must never reach the list file.
        m_doc->List(Category::Can).files = {
            m_folder->Write("a.dbc", "BO_ 1 M: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n")};
        m_doc->LoadCatalogue("CANCurrFileIdx:0\r\nMSLCurrFileIdx:0\r\n");
        QCOMPARE(m_list->Shown().category, Category::Can);
        QVERIFY(!m_commands->PrepareMenu(RowPoint(0)));
        QCOMPARE(File(), std::string(kList));
    }

    void noMenuForAListThatCouldNotBeRead() {
        m_doc->List(Category::Msl).files = {m_folder->File("missing.msl"), m_folder->Path().string()};
        for (const int index : {0, 1}) {
            m_doc->SelectMslFile(index);
            QVERIFY(!m_commands->PrepareMenu(QPoint(5, 2000)));
        }
        QVERIFY(!std::filesystem::exists(m_folder->File("missing.msl")));
    }

    void removingTheShownFileEmptiesTheList() {
        m_doc->List(Category::Msl).files.insert(m_doc->List(Category::Msl).files.begin(), "earlier.msl");
        m_doc->SelectMslFile(1);
        m_doc->RemoveMslFile(0);  // an earlier file: the list stays with its file
        QCOMPARE(m_list->model()->rowCount(), 4);
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        m_doc->RemoveMslFile(0);  // the shown file
        QCOMPARE(m_list->model()->rowCount(), 0);
        QCOMPARE(m_list->model()->columnCount(), 0);
        QVERIFY(!m_commands->PrepareMenu(QPoint(5, 2000)));
        QCOMPARE(File(), std::string(kList));
    }

    void sensorRowsUseTheFieldEditorOutsideVaskrel4Mode() {
        m_doc->SelectSensorFile(0);
        QString title;
        WhenDialogOpens([&](QDialog* dialog) {
            title = dialog->windowTitle();
            dialog->reject();
        });
        m_commands->OnNew();
        QCOMPARE(title, QString("Sensor definieren"));
    }

    void failedWriteIsReportedAndTheRowsStay() {
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_read);
        TypeAndConfirm({"5", "Five", "Hz"});
        m_commands->OnNew();
        QCOMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts()[0].startsWith(
            Text(Language::German, kIdsFileWriteFailed).arg(QString::fromStdString(m_path), QString())));
        QCOMPARE(m_list->model()->rowCount(), 4);  // as the file still has them
        QCOMPARE(File(), std::string(kList));
    }

    void aFileGoneUnderTheDialogIsNotWrittenAgain() {
        WhenDialogOpens([this](QDialog* dialog) {
            std::filesystem::remove(m_path);
            qobject_cast<CFieldEditorDialog*>(dialog)->Edit(1)->setText("Changed");
            dialog->accept();
        });
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        m_commands->OnEdit();
        QCOMPARE(m_messages.Texts(),
                 QStringList{Text(Language::German, kIdsChangeFileGone).arg(QString::fromStdString(m_path))});
        QVERIFY(!std::filesystem::exists(m_path));
        QCOMPARE(m_list->model()->rowCount(), 0);
    }

    // Another program appends a line while the dialog is open: OK keeps it and edits the record.
    void anOutsideAppendUnderTheDialogIsKept() {
        WhenDialogOpens([this](QDialog* dialog) {
            std::ofstream(m_path, std::ios::binary | std::ios::app) << "5\tFive\tHz\r\n";
            qobject_cast<CFieldEditorDialog*>(dialog)->Edit(1)->setText("Zwei");
            dialog->accept();
        });
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        m_commands->OnEdit();
        QCOMPARE(File(), std::string(kHeader) +
                             "1\tOne\tV\r\n2\tZwei\tbar\r\n3\tThree\tK\r\n4\tFour\tA\r\n5\tFive\tHz\r\n");
        QCOMPARE(m_list->model()->rowCount(), 5);
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{1});
        QVERIFY(m_messages.Texts().isEmpty());
    }

    // A second start hands over a catalogue that selects another list while the dialog is open:
    // the edit still goes to the list it was opened on, and the other list is shown after it.
    void aRefillUnderTheDialogWaitsForIt() {
        const std::string other = m_folder->Write("other.msl", std::string(kHeader) + "9\tNine\tV\r\n");
        m_doc->List(Category::Msl).files.push_back(other);
        WhenDialogOpens([this](QDialog* dialog) {
            m_doc->SelectMslFile(1);
            QCOMPARE(m_list->Shown().listPath, m_path);
            qobject_cast<CFieldEditorDialog*>(dialog)->Edit(1)->setText("Zwei");
            dialog->accept();
        });
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        m_commands->OnEdit();
        QCOMPARE(File(), std::string(kHeader) + "1\tOne\tV\r\n2\tZwei\tbar\r\n3\tThree\tK\r\n4\tFour\tA\r\n");
        QCOMPARE(testing::TempFolder::Read(other), std::string(kHeader) + "9\tNine\tV\r\n");
        QTRY_COMPARE(m_list->Shown().listPath, other);
    }

    // Delete after a sort removes the record the user picked, not the one at its old position;
    // Ctrl+Z brings the file back byte for byte, Ctrl+Shift+Z deletes it again.
    void deleteAfterSortThenUndoAndRedo() {
        m_list->SelectRow(0);     // "1 One V"
        m_list->SortByColumn(1);  // Four, One, Three, Two
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{1});
        m_commands->OnDelete();
        const std::string deleted = std::string(kHeader) + "4\tFour\tA\r\n3\tThree\tK\r\n2\tTwo\tbar\r\n";
        QCOMPARE(File(), deleted);
        m_list->Undo();
        QCOMPARE(File(), std::string(kList));
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{1});  // what came back
        m_list->Redo();
        QCOMPARE(File(), deleted);
    }

    // With the filter "t" the list shows Two and Three (table rows 1 and 2); every command
    // reaches the record shown and writes the whole list, never only the rows shown.
    void filteredCommandsWriteTheWholeList_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("written");
        QTest::newRow("edit shown row 1") << "edit"
                                          << "1\tOne\tV\r\n2\tTwo\tbar\r\n3\tDrei\tK\r\n4\tFour\tA\r\n";
        QTest::newRow("delete shown row 1") << "delete"
                                            << "1\tOne\tV\r\n2\tTwo\tbar\r\n4\tFour\tA\r\n";
        QTest::newRow("copy shown row 1")
            << "copy"
            << "1\tOne\tV\r\n2\tTwo\tbar\r\n3\tThree\tK\r\n3\tDrei\tK\r\n4\tFour\tA\r\n";
        QTest::newRow("new row") << "new"
                                 << "1\tOne\tV\r\n2\tTwo\tbar\r\n3\tThree\tK\r\n4\tFour\tA\r\n3\tDrei\tK\r\n";
    }

    void filteredCommandsWriteTheWholeList() {
        QFETCH(QString, command);
        QFETCH(QString, written);
        m_list->SetFilterText("t");
        QCOMPARE(m_list->model()->rowCount(), 2);
        m_list->selectRow(1);
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        QCOMPARE(m_commands->ContextRow(), 2);
        if (command != "delete")
            TypeAndConfirm({"3", "Drei", "K"});
        if (command == "edit")
            m_commands->OnEdit();
        else if (command == "delete")
            m_commands->OnDelete();
        else if (command == "copy")
            m_commands->OnCopyAndEdit();
        else
            m_commands->OnNew();
        QCOMPARE(File(), std::string(kHeader) + written.toStdString());
        // The row edited, copied or added is selected and current, shown whatever the filter; after
        // a delete the row that followed is.
        const int expected = command == "new" ? 4 : command == "copy" ? 3 : 2;
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{expected});
        QCOMPARE(m_list->model()->data(m_list->currentIndex().siblingAtColumn(1)).toString(),
                 QString::fromStdString(m_list->Shown().rows.Row(static_cast<std::size_t>(expected))[1]));
    }

    // Return or F2 edits the current row, Insert adds a row, Delete deletes the selected rows
    // after the question; the menu shows the keys beside its entries.
    void keysEditTheListWhereItHasTheFocus() {
        QVERIFY(m_commands->PrepareMenu(RowPoint(1)));
        const auto actions = m_commands->Menu()->actions();
        QCOMPARE(actions[0]->text(), QStringLiteral("&Edit\tReturn"));
        QCOMPARE(actions[1]->text(), QStringLiteral("L\u00f6schen\tDel"));
        QCOMPARE(actions[2]->text(), QStringLiteral("Neu\tIns"));

        FocusList();
        m_list->SelectRow(1);
        TypeAndConfirm({"2", "Zwei", "bar"});
        QTest::keyClick(m_list.get(), Qt::Key_F2);
        QCOMPARE(File(), std::string(kHeader) + "1\tOne\tV\r\n2\tZwei\tbar\r\n3\tThree\tK\r\n4\tFour\tA\r\n");

        m_list->SelectRow(2);
        TypeAndConfirm({"3", "Drei", "K"});
        FocusList();
        QTest::keyClick(m_list.get(), Qt::Key_Return);
        QCOMPARE(File(), std::string(kHeader) + "1\tOne\tV\r\n2\tZwei\tbar\r\n3\tDrei\tK\r\n4\tFour\tA\r\n");

        TypeAndConfirm({"5", "Five", "Hz"});
        FocusList();
        QTest::keyClick(m_list.get(), Qt::Key_Insert);
        QCOMPARE(m_list->model()->rowCount(), 5);
        QCOMPARE(m_list->SelectedRows(), std::vector<int>{4});

        m_list->SelectRow(0);
        FocusList();
        QTest::keyClick(m_list.get(), Qt::Key_Delete);
        QCOMPARE(m_messages.Texts(), QStringList{Text(Language::German, kIdsDeleteSelectedQuestion)});
        QCOMPARE(File(),
                 std::string(kHeader) + "2\tZwei\tbar\r\n3\tDrei\tK\r\n4\tFour\tA\r\n5\tFive\tHz\r\n");
    }

    // A double-click on a row edits that row, as Return does, also on a filtered list and on the
    // name column that stays in view.
    void doubleClickEditsTheRow() {
        FocusList();
        TypeAndConfirm({"3", "Drei", "K"});
        DoubleClick(RowPoint(2));
        QCOMPARE(File(), std::string(kHeader) + "1\tOne\tV\r\n2\tTwo\tbar\r\n3\tDrei\tK\r\n4\tFour\tA\r\n");

        m_list->SetFilterText("Fo");
        QCOMPARE(m_list->model()->rowCount(), 1);
        TypeAndConfirm({"4", "Vier", "A"});
        DoubleClick(RowPoint(0));
        QCOMPARE(File(), std::string(kHeader) + "1\tOne\tV\r\n2\tTwo\tbar\r\n3\tDrei\tK\r\n4\tVier\tA\r\n");
        m_list->SetFilterText("");

        // Below the last row there is nothing to edit.
        DoubleClick(QPoint(5, 400));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // In a numeric column the editor refuses a text that is no number, naming the column, and stays
    // open; a value the file holds is written back byte for byte while its field is left as shown.
    void numericFieldRefusedAndUntouchedValuesKeptThroughTheList() {
        // The header as the list's writer gives it (quoted names), so that only the row is in question.
        const std::string header =
            "\"MNr\"\t\"Messstelle\"\t\"Einheit\"\t\"Polarit\xE4t\"\t\"von\"\t\"bis\"\r\n";
        m_path = m_folder->Write("range.msl", header + "7\tDruck\tbar\t+\t 0,50\t1.5e3 \r\n");
        m_doc->List(Category::Msl).files = {m_path};
        m_doc->SelectMslFile(0);
        QStringList refusals;
        bool stayedOpen = false;
        WhenDialogOpens([&](QDialog* dialog) {
            auto* editor = qobject_cast<CFieldEditorDialog*>(dialog);
            QVERIFY(editor);
            editor->Edit(1)->setText(QStringLiteral("Luftdruck"));
            editor->Edit(5)->setText(QStringLiteral("viel"));
            editor->accept();
            refusals = m_messages.Texts();
            stayedOpen = editor->isVisible();
            editor->Edit(5)->setText(QStringLiteral("1.5e3 "));
            editor->accept();
        });
        FocusList();
        DoubleClick(RowPoint(0));
        QCOMPARE(refusals,
                 QStringList{Text(Language::German, kIdsFieldNeedsNumber).arg(QStringLiteral("bis"))});
        QVERIFY(stayedOpen);
        // Only the name was changed: " 0,50" and "1.5e3 " stay as the file had them.
        QCOMPARE(QByteArray::fromStdString(File()),
                 QByteArray::fromStdString(header + "7\tLuftdruck\tbar\t+\t 0,50\t1.5e3 \r\n"));
    }

    void keysDoNothingOnCanRows() {
        m_doc->List(Category::Can).files = {
            m_folder->Write("a.dbc", "BO_ 1 M: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\n")};
        m_doc->SelectCanFile(0);
        m_list->setFocus();
        m_list->SelectRow(0);
        QTest::keyClick(m_list.get(), Qt::Key_Delete);
        QTest::keyClick(m_list.get(), Qt::Key_Insert);
        DoubleClick(RowPoint(0));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(m_messages.Texts().isEmpty());
        QCOMPARE(m_list->model()->rowCount(), 1);
    }

    // The Menu key opens the menu of the current row as a right click on it would.
    void menuKeyOpensTheMenuOfTheCurrentRow() {
        m_list->SetFilterText("t");
        m_list->setFocus();
        m_list->setCurrentIndex(m_list->model()->index(1, 0));
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = true;
                menu->close();
            }
        });
        QTest::keyClick(m_list.get(), Qt::Key_Menu);
        QVERIFY(opened);
        QCOMPARE(m_commands->ContextRow(), 2);
    }

  private:
    void Open(SessionMode mode) {
        m_commands.reset();
        // The commands' menu belongs to their window, as in the program.
        m_window = std::make_unique<QWidget>();
        m_list = std::make_unique<CViewCANList>(*m_doc, m_profile, mode);
        m_list->resize(640, 480);
        m_list->show();
        m_commands = std::make_unique<ListEditCommands>(*m_list, mode, m_window.get());
    }

    // After a dialog the platform gives the focus back to the list; offscreen it is done here.
    void FocusList() {
        m_list->activateWindow();
        m_list->setFocus();
        QTRY_VERIFY(m_list->hasFocus());
    }

    // A double-click as the platform gives it: press and release, then the second press as a double-click.
    void DoubleClick(QPoint point) {
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    QPoint RowPoint(int row) const { return m_list->visualRect(m_list->model()->index(row, 0)).center(); }

    std::string File() const { return testing::TempFolder::Read(m_path); }

    std::unique_ptr<testing::TempFolder> m_folder;
    std::string m_path;
    std::unique_ptr<CBrenaDoc> m_doc;
    test::MapProfile m_profile;
    std::unique_ptr<CViewCANList> m_list;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ListEditCommands> m_commands;
    // The delete question (answered Yes unless a test says otherwise) and the write failures.
    test::RecordedMessages m_messages;
};

QTEST_MAIN(ListCommandsTest)
#include "lists_commands_test.moc"
