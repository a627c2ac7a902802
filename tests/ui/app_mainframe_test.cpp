// The main window's wiring: splitter and panes, the list's caption, drops, the other-pane
// keys, the keys the frame leaves alone, the File menu, help and the About box.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/CatalogueDialogs.h"
#include "app/MainFrame.h"
#include "app/Settings.h"
#include "app/UiLanguage.h"
#include "document/CatalogueCommands.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "tests/ui/RecordedMessages.h"
#include "tests/ui/TestSettings.h"
#include "views/detail/ui/DetailPane.h"
#include "views/list/ui/ListPane.h"
#include "views/list/ui/ViewCANList.h"
#include "views/tree/ui/ViewCANTree.h"

using namespace morvalen;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty content.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test calls initTestCase once, then init, one test slot and cleanup for each slot in turn.
// Every slot gets a new document and frame, while the settings, the recorded messages and the
// temporary folder last for the whole run.
class MainFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // The paths are set before anything reads settings, so every QSettings made afterwards
        // lands in the temporary folder.
        test::PointSettingsAt(m_dir.path());
        // Card 16 settles the Vaskrel4 mode, so no frame built in these slots asks about the
        // hardware.
        test::StoreHardwareCard(16);
        // Made only now, so that its QSettings live in the temporary folder.
        m_settings = std::make_unique<CSettings>();
    }

    void init() {
        // m_messages lives as long as the test object, so its record and its answer are reset here
        // for each slot.
        m_messages.shown.clear();
        m_messages.answer = [] { return false; };
        m_doc = std::make_unique<CBrenaDoc>();
        m_frame = std::make_unique<CMainFrame>(*m_doc, *m_settings, Language::German,
                                               m_dir.filePath(QStringLiteral("Morvalen.ini")));
        m_frame->ActivateFrame();
    }

    void cleanup() {
        // The frame is destroyed first because it is built on the document; both are made again in
        // init.
        m_frame.reset();
        m_doc.reset();
    }

    void splitterHoldsTreeThenList() {
        // Above the problems view.
        auto* outer = qobject_cast<QSplitter*>(m_frame->centralWidget());
        QVERIFY(outer != nullptr);
        QCOMPARE(outer->orientation(), Qt::Vertical);
        auto* splitter = qobject_cast<QSplitter*>(outer->widget(0));
        QVERIFY(splitter != nullptr);
        QCOMPARE(splitter->count(), 2);
        // The tree is cast to QWidget pointer because QCOMPARE needs both sides to be of one type.
        QCOMPARE(splitter->widget(0), static_cast<QWidget*>(&m_frame->TreeView()));
        // The list sits in its pane, below the filter box.
        QVERIFY(splitter->widget(1)->isAncestorOf(&m_frame->ListView()));
        // Never narrower than 150; wider when the names need it (no width stored yet).
        QVERIFY(splitter->sizes().constFirst() >= 150);
        // The card 16 stored in initTestCase has set Vaskrel4 mode.
        QVERIFY(m_frame->Mode().vaskrel4);
    }

    void detailsUnderTheListAreShownFromTheViewMenuAndKept() {
        auto* pane = m_frame->findChild<CListPane*>();
        QVERIFY(pane != nullptr);
        QVERIFY(!pane->DetailsShown());
        QVERIFY(!pane->Details().isVisibleTo(pane));
        // The entry is looked up anew each time because the frame is rebuilt below. It is the
        // first action of the third menu, the View menu.
        const auto detailsEntry = [this] { return m_frame->menuBar()->actions()[2]->menu()->actions()[0]; };
        detailsEntry()->trigger();
        QVERIFY(pane->DetailsShown());
        QVERIFY(pane->Details().isVisibleTo(pane));
        // The next window shows them again.
        m_frame->StorePlacement();
        m_frame.reset();
        m_frame = std::make_unique<CMainFrame>(*m_doc, *m_settings, Language::German,
                                               m_dir.filePath(QStringLiteral("Morvalen.ini")));
        pane = m_frame->findChild<CListPane*>();
        QVERIFY(pane->DetailsShown());
        QVERIFY(detailsEntry()->isChecked());
        detailsEntry()->trigger();
        QVERIFY(!pane->DetailsShown());
        // Stored again with the details off, so later slots, which share these settings, start
        // with them hidden as the first checks expect.
        m_frame->StorePlacement();
    }

    void listTitleBecomesCaptionAndLastTitle() {
        // MORVALEN_SOURCE_DIR expands to a string literal, so the path is joined at compile time.
        const std::string dbc = MORVALEN_SOURCE_DIR "/examples/Sample.dbc";
        m_doc->List(Category::Can).files.push_back(dbc);
        m_doc->SelectCanFile(0);
        // The caption is the product name, a space and the full path of the shown list.
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("Morvalen ") + QString::fromStdString(dbc));
        QCOMPARE(m_frame->LastListTitle(), m_frame->windowTitle());
    }

    // Undo takes back the latest step, of the catalogue or of the shown list, and the Edit menu
    // names it; Redo does the step undone last again.
    void undoTakesBackTheLatestStepOfListOrCatalogue() {
        const QString list = m_dir.filePath(QStringLiteral("undo.msl"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A header row and two data rows, tab-separated, with CR LF line ends.
        file.write("\"MNr\"\t\"Name\"\r\n1\tOne\r\n2\tTwo\r\n");
        file.close();
        m_doc->List(Category::Msl).files = {ToPath(list)};
        m_doc->List(Category::Can).files = {MORVALEN_SOURCE_DIR "/examples/Sample.dbc"};
        m_doc->SelectMslFile(0);
        ListSession& session = m_frame->ListView().Session();
        // The deletion of row 0 is made against the session's current generation, and its result
        // goes to ShowEdit, which puts it within reach of Undo.
        m_frame->ListView().ShowEdit(session.DeleteRows(session.Generation(), {0}));
        // Removed after the row, so the catalogue step is the latest and Undo names it first.
        m_doc->RemoveCanFile(0);
        const QList<QAction*> edit = m_frame->menuBar()->actions()[1]->menu()->actions();
        QCOMPARE(edit[0]->text(), QString::fromUtf8("&Rückgängig: Entfernen von Sample.dbc aus dem Katalog"));

        // The first undo brings Sample.dbc back, and the menu then names the row deletion.
        edit[0]->trigger();
        QCOMPARE(m_doc->List(Category::Can).files.size(), std::size_t(1));
        QCOMPARE(edit[0]->text(), QString::fromUtf8("&Rückgängig: Löschen einer Zeile"));
        edit[0]->trigger();
        // The second undo writes the list file back to its bytes from before the deletion.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\"MNr\"\t\"Name\"\r\n1\tOne\r\n2\tTwo\r\n"));
        file.close();
        // With both steps undone, nothing is left to undo.
        QVERIFY(!edit[0]->isEnabled());

        // Redo first repeats the row deletion, the step undone last, leaving 1 of the 2 rows. The
        // catalogue keeps its file until the second redo.
        edit[1]->trigger();
        QCOMPARE(m_frame->ListView().model()->rowCount(), 1);
        QCOMPARE(m_doc->List(Category::Can).files.size(), std::size_t(1));
        edit[1]->trigger();
        QVERIFY(m_doc->List(Category::Can).files.empty());
    }

    void droppedFileIsOpenedAsCatalogue() {
        const QString path = m_dir.filePath(QStringLiteral("dropped.kdx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A catalogue holding one sensor file and the four current-file indexes, written in the
        // form the frame reads.
        file.write(
            "Sensor:/s.snl\r\nCANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\n"
            "SensorCurrFileIdx:-2\r\n");
        file.close();

        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        // The frame accepts a drag that carries a file URL; the drop is then sent the same way.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame.get(), &drop);

        // The dropped file is read as a catalogue: its sensor entry fills the sensor group, and
        // the file becomes the document.
        QCOMPARE(m_doc->List(Category::Sensor).files, std::vector<std::string>{"/s.snl"});
        QCOMPARE(m_frame->Catalogue().DocumentPath(), path);
        // With a catalogue document open, the caption shows that file's name first, followed by
        // the product name.
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("dropped.kdx - Morvalen"));
    }

    void droppedFilesOfTheFourKindsJoinTheCatalogue() {
        const QStringList files = {m_dir.filePath("cars.DBC"), m_dir.filePath("bus.xml"),
                                   m_dir.filePath("points.msl"), m_dir.filePath("sensors.snl")};
        // None of these files is written to disk; each one is sorted into its group by its
        // extension, whatever its case, as cars.DBC shows.
        m_frame->OpenDroppedFiles(files);
        for (const auto& [category, index] : {std::pair{Category::Can, 0}, std::pair{Category::Fibex, 1},
                                              std::pair{Category::Msl, 2}, std::pair{Category::Sensor, 3}}) {
            QCOMPARE(m_doc->List(category).files, std::vector<std::string>{files[index].toStdString()});
        }
        // Files of the four list kinds join the catalogue without opening a catalogue document.
        QVERIFY(m_frame->Catalogue().DocumentPath().isEmpty());
    }

    void theLastFileAddedShowsItsList() {
        const std::string sample = MORVALEN_SOURCE_DIR "/examples/Sample.dbc";
        m_doc->List(Category::Msl).files = {"/m/keep.msl"};
        m_doc->SelectMslFile(0);
        // Two files are dropped; the last one, Sample.dbc, decides which list is shown.
        m_frame->OpenDroppedFiles({m_dir.filePath("points.msl"), QString::fromStdString(sample)});
        // The shown group moves to CAN with its first file selected, and the list group shown
        // before loses its selection.
        QCOMPARE(m_doc->GetShownCategory(), Category::Can);
        QCOMPARE(m_doc->SelectionIndex(Category::Can), 0);
        QCOMPARE(m_doc->SelectionIndex(Category::Msl), -2);
        QVERIFY(m_frame->windowTitle().endsWith(QString::fromStdString(sample)));
    }

    void aFileThatIsNoCatalogueIsRefusedAndKept() {
        const QString path = m_dir.filePath(QStringLiteral("notes.txt"));
        const QByteArray notes = "BO_ 100 Engine: 8 ECU\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(notes);
        file.close();
        m_doc->List(Category::Msl).files = {"/m/keep.msl"};
        // The open gives false and one warning that names the path; the catalogue in memory keeps
        // its file.
        QVERIFY(!m_frame->OpenCatalogueFile(path));
        QCOMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts()[0].contains(path));
        QCOMPARE(m_doc->List(Category::Msl).files, std::vector<std::string>{"/m/keep.msl"});
        QVERIFY(m_frame->Catalogue().DocumentPath().isEmpty());
        // Closing must not write the catalogue over the refused file, which is why its bytes are
        // compared afterwards.
        m_frame->CloseDocument();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), notes);
    }

    void everyCatalogueChangeReachesTheCatalogueFile() {
        const std::string dbc = MORVALEN_SOURCE_DIR "/examples/Sample.dbc";
        m_frame->OpenDroppedFiles({QString::fromStdString(dbc)});
        m_doc->SelectCanFile(0);
        QFile file(m_frame->Catalogue().CataloguePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After the drop and the selection, the catalogue file holds exactly what
        // SerializeCatalogue gives for the document.
        QCOMPARE(file.readAll(), QByteArray::fromStdString(m_doc->SerializeCatalogue()));
    }

    void dragWithoutFilesIsRefused() {
        QMimeData mime;
        mime.setText(QStringLiteral("no file"));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The event is ignored first, so an accepted state afterwards can only come from the
        // frame.
        enter.ignore();
        QApplication::sendEvent(m_frame.get(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void f6MovesFocusToTheOtherPane() {
        // Key clicks reach the focus widget only in the active window, so the test waits until the
        // frame is activated.
        QApplication::setActiveWindow(m_frame.get());
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        m_frame->TreeView().setFocus();
        // QTRY_VERIFY keeps the event loop running while it polls, because focus changes arrive as
        // events.
        QTRY_VERIFY(m_frame->TreeView().hasFocus());
        QTest::keyClick(m_frame.get(), Qt::Key_F6);
        QTRY_VERIFY(m_frame->ListView().hasFocus());
        // Shift+F6 moves the other way; with two panes, it lands on the tree again.
        QTest::keyClick(m_frame.get(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_VERIFY(m_frame->TreeView().hasFocus());
    }

    void frameLeavesEditKeysToTheViews() {
        const QKeySequence editKeys[] = {
            QKeySequence(Qt::CTRL | Qt::Key_C),
            QKeySequence(Qt::CTRL | Qt::Key_Insert),
            QKeySequence(Qt::CTRL | Qt::Key_X),
            QKeySequence(Qt::CTRL | Qt::Key_V),
        };
        QList<QKeySequence> bound;
        // Only shortcuts of actions added to the frame itself are gathered here; actions inside
        // menus are covered by eachKeyBelongsToOneAction.
        for (const QAction* action : m_frame->actions()) {
            bound.append(action->shortcuts());
        }
        for (const QKeySequence& keys : editKeys) {
            // A frame shortcut on one of these keys would take it away from the views' copy, cut
            // and paste.
            QVERIFY2(!bound.contains(keys), qPrintable(keys.toString()));
        }
        // The frame's own keys must be bound, so the check above cannot pass merely because no
        // shortcut was set at all.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O),
              QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_P),
              QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Z),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
            QVERIFY2(bound.contains(keys), qPrintable(keys.toString()));
        }
    }

    void aboutBoxOpensModally() {
        QString title;
        // The timer fires inside the modal box's event loop, after trigger has opened the box, so
        // it can read the title and close it. If no box opens, the title stays empty and the
        // compare fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                box->accept();
            }
        });
        // The last entry of the last menu, the Help menu, opens the About box.
        m_frame->menuBar()->actions().constLast()->menu()->actions().constLast()->trigger();
        QCOMPARE(title, QStringLiteral("Info über Morvalen"));
    }

    void fileMenuHoldsTheCatalogueCommandsWithTheirKeys() {
        const QList<QAction*> menus = m_frame->menuBar()->actions();
        // The menus are File, Edit, View, Extras and Help, in that order; the other slots index
        // into this list.
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Datei"));
        QStringList items;
        for (const QAction* action : menus[0]->menu()->actions()) {
            if (!action->isSeparator()) {
                // Text and key are joined by a bar; an entry with no key ends at the bar.
                items << action->text() + QLatin1Char('|') + action->shortcut().toString();
            }
        }
        QCOMPARE(items, (QStringList{"&Neu|Ctrl+N", QString::fromUtf8("Ö&ffnen...|Ctrl+O"),
                                     "&Speichern|Ctrl+S", "Speichern &unter...|Ctrl+Shift+S",
                                     QString::fromUtf8("Dateien &hinzufügen...|"), "Liste &exportieren...|",
                                     "&Drucken...|Ctrl+P",
                                     "&Beenden|" + QKeySequence(QKeySequence::Quit).toString()}));
        // Undo and redo name no step and are off until an edit gives them one.
        QCOMPARE(menus[1]->text(), QStringLiteral("&Bearbeiten"));
        const QList<QAction*> edit = menus[1]->menu()->actions();
        QCOMPARE(edit.size(), 2);
        QCOMPARE(edit[0]->text(), QString::fromUtf8("&Rückgängig"));
        QVERIFY(!edit[0]->isEnabled());
        QCOMPARE(edit[1]->text(), QStringLiteral("&Wiederholen"));
        QVERIFY(!edit[1]->isEnabled());
        // The details of the signal under the list and the problems view, on and off with their keys.
        QCOMPARE(menus[2]->text(), QStringLiteral("&Ansicht"));
        const QList<QAction*> view = menus[2]->menu()->actions();
        QCOMPARE(view.size(), 2);
        QVERIFY(view[0]->isCheckable());
        // The first View entry shows the details under the list and is toggled by Ctrl+D.
        QCOMPARE(view[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(view[1]->isCheckable());
        QCOMPARE(view[1]->text(), QStringLiteral("&Probleme"));
        QCOMPARE(view[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        QCOMPARE(menus[3]->text(), QStringLiteral("&Extras"));
        const QList<QAction*> help = menus[4]->menu()->actions();
        QCOMPARE(help.constFirst()->text(), QStringLiteral("&Hilfe"));
        QCOMPARE(help.constFirst()->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // File > Add files... takes several files of the four kinds at once in one dialog, and each
    // joins its group as a dropped file does.
    void addFilesPutsEachChosenFileIntoItsGroup() {
        const QStringList names = {"cars.dbc", "bus.xml", "points.msl", "sensors.snl"};
        for (const QString& name : names) {
            // Opening for writing creates each file empty, because the dialog takes only existing
            // files.
            QFile file(m_dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QString title;
        QString filter;
        // Runs inside the dialog's own event loop once the dialog is shown; it fills in the
        // selection and accepts, as a user would.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            title = dialog->windowTitle();
            filter = dialog->selectedNameFilter();
            QVERIFY(dialog->fileMode() == QFileDialog::ExistingFiles);
            // The folder is set here so the quoted names are looked up in the test folder,
            // whatever folder the dialog opened in.
            dialog->setDirectory(m_dir.path());
            // Several names, each in quotes and separated by blanks, in the form the file dialog's
            // name field takes.
            dialog->selectFile(QStringLiteral("\"cars.dbc\" \"bus.xml\" \"points.msl\" \"sensors.snl\""));
            static_cast<QDialog*>(dialog)->accept();
        });
        // The entry is found by its text, so a reordered File menu does not break the test.
        FileMenuEntry(QString::fromUtf8("Dateien &hinzufügen...")).trigger();
        QCOMPARE(title, QString::fromUtf8("Dateien zum Katalog hinzufügen"));
        QVERIFY2(filter.contains(QStringLiteral("*.dbc")) && filter.contains(QStringLiteral("*.xml")) &&
                     filter.contains(QStringLiteral("*.msl")) && filter.contains(QStringLiteral("*.snl")),
                 qPrintable(filter));
        const QDir dir(m_dir.path());
        for (const auto& [category, name] :
             {std::pair{Category::Can, "cars.dbc"}, std::pair{Category::Fibex, "bus.xml"},
              std::pair{Category::Msl, "points.msl"}, std::pair{Category::Sensor, "sensors.snl"}}) {
            // Each chosen file joins the group of its extension with its full path.
            QCOMPARE(m_doc->List(category).files, std::vector<std::string>{dir.filePath(name).toStdString()});
        }
        // The next dialog starts where these came from.
        QCOMPARE(AddFilesStartFolder(*m_doc), m_dir.path());
    }

    void cancelledAddFilesChangesNothing() {
        // Rejecting the dialog is a cancel: no file joins and no message is recorded.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        FileMenuEntry(QString::fromUtf8("Dateien &hinzufügen...")).trigger();
        QVERIFY(m_doc->HoldsNoFiles());
        QVERIFY(m_messages.shown.isEmpty());
    }

    // A list that shows no file says how files come in; a list that shows one does not.
    void anEmptyListSaysHowToAddFiles() {
        const CViewCANList& list = m_frame->ListView();
        // Text gives the hint from the German texts, the language this frame was made with.
        QCOMPARE(list.EmptyHint(), Text(Language::German, kIdsEmptyListHint));
        QVERIFY(list.EmptyHint().contains(QString::fromUtf8("Dateien hinzufügen...")));
        QCOMPARE(list.model()->columnCount(), 0);
        // Grabbing the viewport with and without the hint shows that the hint is painted, not only
        // stored.
        const QImage withHint = m_frame->ListView().viewport()->grab().toImage();
        m_frame->ListView().SetEmptyHint(QString());
        const QImage withoutHint = m_frame->ListView().viewport()->grab().toImage();
        QVERIFY(withHint != withoutHint);
    }

    // Options > Language: each language by its own name, the next start's checked, a note that
    // the choice applies then; a choice is kept in the profile and, when it differs from the
    // running language, confirmed in the language chosen, while this window keeps its texts.
    void languageMenuKeepsTheChoiceForTheNextStart() {
        // The profile outlives this slot, so the language value is set to -1 here and again at the
        // end; the check of the German entry runs from that value.
        m_settings->Profile().SetInt("Settings", "Language", -1);
        QMenu* options = m_frame->menuBar()->actions()[3]->menu();
        QMenu* languages = options->actions().constFirst()->menu();
        QVERIFY(languages != nullptr);
        QCOMPARE(options->actions().constFirst()->text(), QStringLiteral("&Sprache"));
        const QList<QAction*> entries = languages->actions();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[0]->text(), QStringLiteral("Deutsch"));
        QCOMPARE(entries[1]->text(), QStringLiteral("English"));
        QVERIFY(entries[0]->isChecked());
        QVERIFY(!entries[1]->isChecked());
        QVERIFY(entries[2]->isSeparator());
        QCOMPARE(entries[3]->text(), QString::fromUtf8("Gilt ab dem nächsten Start"));
        QVERIFY(!entries[3]->isEnabled());

        // Choosing English stores it and confirms in English, while the menus of this window stay
        // German.
        entries[1]->trigger();
        QCOMPARE(ReadLanguageChoice(m_settings->Profile()), std::optional<Language>(Language::English));
        QCOMPARE(m_messages.Texts(), QStringList{Text(Language::English, kIdsLanguageChanged)});
        QVERIFY(entries[1]->isChecked());
        QCOMPARE(m_frame->menuBar()->actions()[0]->text(), QStringLiteral("&Datei"));

        m_messages.shown.clear();
        // Going back to the running language stores it but shows no confirmation.
        entries[0]->trigger();
        QCOMPARE(ReadLanguageChoice(m_settings->Profile()), std::optional<Language>(Language::German));
        QVERIFY(m_messages.shown.isEmpty());
        m_settings->Profile().SetInt("Settings", "Language", -1);
    }

    // With a hardware value that settles the mode the Vaskrel4 question has nothing to ask.
    void vaskrel4EntryIsOffWhileTheHardwareValueSettlesIt() {
        QMenu* options = m_frame->menuBar()->actions()[3]->menu();
        // aboutToShow is emitted by hand, so the frame updates the entries as it would before
        // showing the menu, without opening it.
        emit options->aboutToShow();
        QAction* entry = options->actions().constLast();
        QCOMPARE(entry->text(), QStringLiteral("&Vaskrel4-System..."));
        QVERIFY(!entry->isEnabled());
        // A disabled action does not fire on trigger, so no question is recorded.
        entry->trigger();
        QVERIFY(m_messages.shown.isEmpty());
    }

    void eachKeyBelongsToOneAction() {
        // Two actions on one key make the key do nothing at all.
        QList<QKeySequence> bound;
        // findChildren also reaches the actions inside menus, not only those added to the frame.
        for (const QAction* action : m_frame->findChildren<QAction*>()) {
            if (!action->shortcut().isEmpty()) {
                QVERIFY2(!bound.contains(action->shortcut()), qPrintable(action->shortcut().toString()));
                bound.append(action->shortcut());
            }
        }
    }

    void ctrlNFromTheKeyboardClearsTheCatalogue() {
        m_doc->List(Category::Can).files.push_back("/a.dbc");
        // The question is answered Yes, so Ctrl+N goes on to clear the catalogue.
        m_messages.answer = [] { return true; };
        QApplication::setActiveWindow(m_frame.get());
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        m_frame->TreeView().setFocus();
        QTest::keyClick(m_frame.get(), Qt::Key_N, Qt::ControlModifier);
        // Exactly one question is asked, because the catalogue held a file.
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(m_doc->List(Category::Can).files.empty());
    }

    void newAsksFirstAndEmptiesTreeAndList() {
        const QString msl = m_dir.filePath(QStringLiteral("new.msl"));
        QFile file(msl);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"MNr\"\t\"Messstelle\"\r\n1\tOne\r\n2\tTwo\r\n");
        file.close();
        // The list file joins the catalogue, and selecting it fills the tree and the list with its
        // 2 rows.
        AddExistingFiles(*m_doc, Category::Msl, {ToPath(msl)});
        m_doc->SelectMslFile(0);
        const CViewCANList& list = m_frame->ListView();
        const CViewCANTree& tree = m_frame->TreeView();
        QCOMPARE(list.model()->rowCount(), 2);
        QCOMPARE(tree.Structure().FileNodes(Category::Msl).size(), std::size_t{1});

        m_frame->OnFileNew();  // answered No
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].kind, test::RecordedMessages::Kind::Question);
        QCOMPARE(m_messages.shown[0].text, Text(Language::German, kIdsNewCatalogueQuestion));
        // A No leaves the catalogue, the selection, the list and the tree as they were.
        QCOMPARE(m_doc->List(Category::Msl).files, std::vector<std::string>{ToPath(msl)});
        QCOMPARE(m_doc->SelectionIndex(Category::Msl), 0);
        QCOMPARE(list.model()->rowCount(), 2);
        QCOMPARE(tree.Structure().FileNodes(Category::Msl).size(), std::size_t{1});

        m_messages.answer = [] { return true; };
        // Now answered Yes: the same question is asked again, and then the catalogue, the list and
        // the tree are emptied.
        m_frame->OnFileNew();
        QCOMPARE(m_messages.shown.size(), 2);
        QVERIFY(m_doc->HoldsNoFiles());
        QCOMPARE(list.model()->rowCount(), 0);
        QCOMPARE(list.model()->columnCount(), 0);
        QVERIFY(tree.Structure().FileNodes(Category::Msl).empty());
        // The list file itself stays.
        QCOMPARE(ReadFile(msl), QByteArray("\"MNr\"\t\"Messstelle\"\r\n1\tOne\r\n2\tTwo\r\n"));
    }

    void newOnAnEmptyCatalogueAsksNothing() {
        // An empty catalogue has nothing to lose, so no question is asked.
        m_frame->OnFileNew();
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(m_doc->HoldsNoFiles());
    }

    // Qt Test runs the slot below once for each row, with init and cleanup around every run.
    void anEmptyFileOrANoteNeverReplacesTheCatalogue_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("empty file opened") << QByteArray() << false;
        QTest::newRow("empty file dropped") << QByteArray() << true;
        // A text whose first line begins like a catalogue entry, with a word and a colon.
        QTest::newRow("note opened") << QByteArray("CAN: bus off at 12:00\r\n") << false;
        QTest::newRow("note dropped") << QByteArray("CAN: bus off at 12:00\r\n") << true;
    }

    void anEmptyFileOrANoteNeverReplacesTheCatalogue() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dropped);
        const QString path = m_dir.filePath(QStringLiteral("notes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        m_doc->List(Category::Msl).files = {"/m/keep.msl"};
        if (dropped) {
            m_frame->OpenDroppedFiles({path});
        } else {
            // Only an open returns a result; a drop returns nothing, so both ways are judged by
            // the message and the unchanged catalogue.
            QVERIFY(!m_frame->OpenCatalogueFile(path));
        }
        QCOMPARE(m_messages.Texts().size(), 1);
        // The message holds the not-a-catalogue text with the path filled in, whichever way the
        // file came in.
        QVERIFY(m_messages.Texts()[0].contains(Text(Language::German, kIdsNotACatalogue).arg(path)));
        QCOMPARE(m_doc->List(Category::Msl).files, std::vector<std::string>{"/m/keep.msl"});
        QVERIFY(m_frame->Catalogue().DocumentPath().isEmpty());
        m_frame->CloseDocument();
        // The refused file keeps its bytes after the document is closed.
        QCOMPARE(ReadFile(path), bytes);
    }

    void helpSaysWhenThePageIsMissing() {
        // The test program's folder holds no help page.
        QApplication::setActiveWindow(m_frame.get());
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        // F1 looks for the help page in the program's folder and warns when the page is not there.
        QTest::keyClick(m_frame.get(), Qt::Key_F1);
        QCOMPARE(m_messages.Texts().size(), 1);
        const QString text = m_messages.Texts()[0];
        QVERIFY2(text.startsWith(QStringLiteral("Die Hilfeseite ")), qPrintable(text));
        // Only the start and the end are checked, because the middle holds the program folder's
        // path.
        QVERIFY2(text.endsWith(QStringLiteral("Morvalen.html wurde nicht gefunden.")), qPrintable(text));
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    void helpSaysWhenNoProgramShowsThePage() {
        // The page is there, but the desktop's opener finds no program for it.
        const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/Morvalen.html");
        // The page must not exist already, or the guard below would remove a file this test did
        // not make.
        QVERIFY(!QFile::exists(page));
        QFile pageFile(page);
        QVERIFY(pageFile.open(QIODevice::WriteOnly));
        pageFile.close();
        // qScopeGuard removes the page however the slot ends, including the early return of a
        // failed QVERIFY.
        const auto removePage = qScopeGuard([&] { QFile::remove(page); });
        QFile opener(m_dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The test folder goes first in PATH, so the script that exits with 3 is the xdg-open
        // found.
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + path);
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

        m_frame->menuBar()->actions().constLast()->menu()->actions().constFirst()->trigger();
        // QTRY_VERIFY2 waits with the event loop running, because the message can arrive after the
        // trigger returns.
        QTRY_VERIFY2(!m_messages.shown.isEmpty(), "no message");
        const QString text = m_messages.Texts()[0];
        QVERIFY2(text.contains(QStringLiteral("konnte nicht angezeigt werden")), qPrintable(text));
    }
#endif

  private:
    // Ends the run when no entry has the given text, so a renamed entry is reported instead of
    // being returned as a dangling reference.
    QAction& FileMenuEntry(const QString& text) {
        for (QAction* action : m_frame->menuBar()->actions()[0]->menu()->actions()) {
            if (action->text() == text)
                return *action;
        }
        // qFatal does not return, so the function needs no return after it.
        qFatal("no such entry");
    }

    // Created once with the test object. Its folder holds the settings, the Morvalen.ini passed to
    // every frame and each file the slots write, and it is removed when the object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<CSettings> m_settings;
    std::unique_ptr<CBrenaDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    // The frame's messages, recorded instead of shown.
    test::RecordedMessages m_messages;
};

// QTEST_MAIN makes the QApplication that the widgets need, then runs every private slot in order.
QTEST_MAIN(MainFrameTest)
#include "app_mainframe_test.moc"
