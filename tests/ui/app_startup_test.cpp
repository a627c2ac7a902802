// Start-up, the single-instance refusal, the close request and closing, driven through the
// application object with the catalogue and the settings in a temporary folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/WindowPlacement.h"
#include "resources/ui/Texts.h"
#include "tests/ui/RecordedMessages.h"
#include "tests/ui/TestSettings.h"

using namespace morvalen;

namespace {

// An empty array when the file cannot be opened, so a byte comparison fails instead of erroring.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any existing file; a failed QVERIFY here only returns from this helper, and the
// calling slot goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Four index lines of -2 with CR LF, the bytes the program writes for a catalogue without files;
// other expected contents use it as their tail.
const QByteArray kEmptyCatalogue =
    "CANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n";

}  // namespace

// Builds CApplication objects inside the test process; each slot starts its own, and the per-slot
// reset in init keeps one slot's catalogue, settings, messages and socket name away from the next.
class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Test mode makes QStandardPaths use test locations, so standard folders looked up during
        // start-up are not the user's real ones.
        QStandardPaths::setTestModeEnabled(true);
        test::PointSettingsAt(m_dir.path());
    }

    void init() {
        for (const char* application : {"Morvalen", "Lang", "Tovar"}) {
            QSettings(QStringLiteral("Orvel"), QString::fromLatin1(application)).clear();
        }
        // A settled hardware type: no question unless a test asks for one.
        test::StoreHardwareCard(5);
        // No catalogue file unless a slot writes one, so starts without a file and checks that no
        // file was written hold.
        QFile::remove(CataloguePath());
        m_messages.shown.clear();
        // Any question is answered No unless a slot sets another answer.
        m_messages.answer = [] { return false; };
        // A new name per slot, so the first start of each slot claims a name that no earlier
        // application still holds.
        m_serverName = QStringLiteral("MorvalenTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    void startupReadsTheCatalogue() {
        // Entries keep exactly what was written, Windows-style path included, and CANCurrFileIdx
        // -1 reads as selection index -1.
        WriteFile(CataloguePath(),
                  "MSL:C:\\lists\\a.msl\r\nMSL:/b.msl\r\nCANCurrFileIdx:-1\r\nFIBEXCurrFileIdx:-2\r\n"
                  "MSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n");
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        const CatalogueList& msl = app.Document().List(Category::Msl);
        QCOMPARE(msl.files, (std::vector<std::string>{"C:\\lists\\a.msl", "/b.msl"}));
        QCOMPARE(app.Document().SelectionIndex(Category::Can), -1);
        CMainFrame* frame = app.Frame();
        QVERIFY(frame->isVisible());
        // The document path is the catalogue file that was read.
        QCOMPARE(frame->Catalogue().DocumentPath(), CataloguePath());
        // The caption the list set while the catalogue was read comes back after the read.
        QVERIFY(!frame->LastListTitle().isEmpty());
        QCOMPARE(frame->windowTitle(), frame->LastListTitle());
    }

    void noCatalogueFileStartsEmptyWithoutMessage() {
        // With no file: every list empty, no document path, the plain program name as title, and
        // no message even after 50 ms of events.
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        QTest::qWait(50);
        QVERIFY(m_messages.Texts().isEmpty());
        for (int c = 0; c < kCategoryCount; ++c) {
            QVERIFY(app.Document().List(static_cast<Category>(c)).files.empty());
        }
        QVERIFY(app.Frame()->Catalogue().DocumentPath().isEmpty());
        QCOMPARE(app.Frame()->windowTitle(), QStringLiteral("Morvalen"));
    }

    void commandLineFileIsReadFirst() {
        const QString argument = m_dir.filePath(QStringLiteral("other.kdx"));
        WriteFile(argument, "MSL:/from/argument.msl\r\n" + kEmptyCatalogue);
        {
            StartupOptions options = Options();
            options.arguments = QStringList{argument};
            CApplication app(options);
            QCOMPARE(app.Start(), CApplication::StartResult::Running);
            QCOMPARE(app.Document().List(Category::Msl).files,
                     std::vector<std::string>{"/from/argument.msl"});
            QCOMPARE(app.Frame()->Catalogue().DocumentPath(), argument);
            // Closing inside the scope ends this start before the next one in the same slot.
            app.Frame()->close();
        }
        // With a catalogue file next to the program, that one is read afterwards and replaces it.
        WriteFile(CataloguePath(), "CAN:/next/to/program.dbc\r\n" + kEmptyCatalogue);
        StartupOptions options = Options();
        options.arguments = QStringList{argument};
        CApplication app(options);
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        // The MSL list from the argument is gone, so the later read replaces the whole document
        // instead of merging into it.
        QVERIFY(app.Document().List(Category::Msl).files.empty());
        QCOMPARE(app.Document().List(Category::Can).files, std::vector<std::string>{"/next/to/program.dbc"});
    }

    void unreadableCommandLineFileEndsStartup() {
        StartupOptions options = Options();
        // A file that does not exist ends start-up with Failed and exactly one message.
        options.arguments = QStringList{m_dir.filePath(QStringLiteral("missing.kdx"))};
        CApplication app(options);
        QCOMPARE(app.Start(), CApplication::StartResult::Failed);
        QCOMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts().constFirst().startsWith(Text(Language::German, kIdsFailedToOpenDocument)));
    }

    void secondStartIsRefusedAndRaisesTheFirst() {
        CApplication first(Options());
        QCOMPARE(first.Start(), CApplication::StartResult::Running);
        first.Frame()->showMinimized();
        QVERIFY(first.Frame()->isMinimized());

        // Same server name in the same process: the second start gets OtherCopy and builds no
        // frame; its raise request brings the first out of minimized, polled because it is
        // delivered through the event loop.
        CApplication second(Options());
        QCOMPARE(second.Start(), CApplication::StartResult::OtherCopy);
        QVERIFY(second.Frame() == nullptr);
        QTRY_VERIFY(!first.Frame()->isMinimized());
    }

    // The second start comes while the first still waits for the answer to its question: what
    // it hands over must reach the window once it exists.
    void secondStartDuringTheQuestionReachesTheWindow() {
        // Clearing the hardware store makes start-up ask its question, so m_messages.answer runs
        // while the first start is still inside Start.
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar")).clear();
        const QString handedOver = m_dir.filePath(QStringLiteral("handed.kdx"));
        WriteFile(handedOver, "MSL:/handed/over.msl\r\n" + kEmptyCatalogue);
        CApplication::StartResult secondResult = CApplication::StartResult::Failed;
        // The answer callback makes the second start from inside the first's question, when the
        // name is already claimed but delivery has not begun.
        m_messages.answer = [&] {
            StartupOptions secondOptions = Options();
            secondOptions.arguments = QStringList{handedOver};
            CApplication second(secondOptions);
            secondResult = second.Start();
            // The user takes a moment to answer; the request is read meanwhile.
            QTest::qWait(100);
            // Answering No stores no card value.
            return false;
        };
        CApplication first(Options());
        QCOMPARE(first.Start(), CApplication::StartResult::Running);
        QCOMPARE(secondResult, CApplication::StartResult::OtherCopy);
        // Polled, because the held request reaches the frame only after it exists; the handed-over
        // file then becomes the document.
        QTRY_COMPARE(first.Frame()->Catalogue().DocumentPath(), handedOver);
        QCOMPARE(first.Document().List(Category::Msl).files, std::vector<std::string>{"/handed/over.msl"});
    }

    void withoutASocketTheProgramStartsAndSaysWhy() {
        const QString shared = m_dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        // 0x7777 sets every read, write and execute flag for owner, user, group and others, so the
        // folder is open to everyone and cannot hold the socket.
        QVERIFY(QFile::setPermissions(shared, QFile::Permissions(0x7777)));
        StartupOptions options = Options();
        options.serverName = shared + QStringLiteral("/MorvalenWnd-test");
        CApplication app(options);
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        QVERIFY(app.Frame()->isVisible());
        // Polled until the one message appears; it names the folder, and since no socket was made
        // a request to that name fails.
        QTRY_COMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts().constFirst().contains(shared));
        QVERIFY(!SendInstanceRequest(options.serverName, RaiseRequest()));
    }

    void handOverRequest_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("request");
        // The request always starts with raise, then one open line per argument; a relative
        // argument is resolved against the current folder and percent-encoded except for slashes,
        // e.g. "lists/x.snl" started in /home/u gives "open /home/u/lists/x.snl".
        QTest::newRow("no files") << QStringList{} << QByteArray("raise\n");
        QTest::newRow("absolute files")
            << QStringList{"/a/b.dbc", "/c d.msl"} << QByteArray("raise\nopen /a/b.dbc\nopen /c%20d.msl\n");
        QTest::newRow("relative to this start's folder")
            << QStringList{"lists/x.snl"}
            << "raise\nopen " + QDir::currentPath().toUtf8().toPercentEncoding("/") + "/lists/x.snl\n";
    }

    void handOverRequest() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, request);
        QCOMPARE(HandOverRequest(arguments), request);
    }

    void closeRequest14WritesTheCatalogueAndQuitsWith0() {
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        // The list is changed only in memory; the file must be written by the close request
        // itself.
        app.Document().List(Category::Msl).files.push_back("/a.msl");
        QVERIFY(SendInstanceRequest(m_serverName, CloseRequest("14")));
        // If nothing ends the loop within 10 seconds, exit code 99 fails the comparison instead of
        // hanging the test.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!app.Frame()->isVisible());
        // The added MSL entry followed by the unchanged index lines.
        QCOMPARE(ReadFile(CataloguePath()), "MSL:/a.msl\r\n" + kEmptyCatalogue);
    }

    void closeRequest13DoesNothing() {
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        // Called directly with 13: the frame stays visible and, since init removed the file, its
        // absence proves nothing was written.
        app.Frame()->OnCloseRequest(13);
        QVERIFY(app.Frame()->isVisible());
        QVERIFY(!QFile::exists(CataloguePath()));
    }

    void closingStoresPlacementAndCatalogue() {
        {
            CApplication app(Options());
            QCOMPARE(app.Start(), CApplication::StartResult::Running);
            // The normal geometry is set before maximising, so it is what closing stores.
            app.Frame()->setGeometry(100, 120, 640, 480);
            app.Frame()->showMaximized();
            app.Frame()->close();
            QCOMPARE(ReadFile(CataloguePath()), kEmptyCatalogue);
        }
        const QSettings profile(QStringLiteral("Orvel"), QStringLiteral("Morvalen"));
        // Left, top, right and bottom as four-digit zero-padded numbers: 100+640 gives 740 and
        // 120+480 gives 600.
        QCOMPARE(profile.value(QStringLiteral("Window size/Rechteck")).toString(),
                 QStringLiteral("0100 0120 0740 0600"));
        QCOMPARE(profile.value(QStringLiteral("Window size/maximized")).toInt(), 1);
        QCOMPARE(profile.value(QStringLiteral("Window size/icon")).toInt(), 0);

        CApplication next(Options());
        QCOMPARE(next.Start(), CApplication::StartResult::Running);
        // The next start comes up maximized with the stored normal geometry behind it.
        QVERIFY(next.Frame()->isMaximized());
        QCOMPARE(next.Frame()->normalGeometry(), QRect(100, 120, 640, 480));
    }

    void failedWriteIsReported() {
        StartupOptions options = Options();
        // A folder that does not exist, so the write on closing fails while start-up itself still
        // runs.
        options.cataloguePath = m_dir.filePath(QStringLiteral("no/such/folder/Morvalen.ini"));
        CApplication app(options);
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        app.Frame()->close();
        // Exactly one message, starting with the save failure text and naming the path.
        QCOMPARE(m_messages.Texts().size(), 1);
        QVERIFY(m_messages.Texts().constFirst().startsWith(Text(Language::German, kIdsFailedToSaveDocument)));
        QVERIFY(m_messages.Texts().constFirst().contains(options.cataloguePath));
    }

    void newRestoresThePlacementAndClears() {
        WriteFile(CataloguePath(), "MSL:/a.msl\r\n" + kEmptyCatalogue);
        // Questions are answered Yes for this slot.
        m_messages.answer = [] { return true; };
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        CMainFrame* frame = app.Frame();
        // Nothing stored: two thirds of the screen, centred.
        const QRect firstStart = FirstStartRectangle(QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(frame->normalGeometry(), firstStart);
        frame->setGeometry(300, 200, 700, 500);
        // File New puts the window back at the first-start rectangle, empties the lists and drops
        // the document path.
        frame->OnFileNew();
        QCOMPARE(frame->normalGeometry(), firstStart);
        QVERIFY(app.Document().List(Category::Msl).files.empty());
        QVERIFY(frame->Catalogue().DocumentPath().isEmpty());
    }

    void saveWritesToTheDocumentPath() {
        // The last line without its end.
        WriteFile(CataloguePath(), "CAN:/x.dbc\r\n" + kEmptyCatalogue.chopped(2));
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        // Saving rewrites the file, adding the line end the last line lacked.
        app.Frame()->OnFileSave();
        QCOMPARE(ReadFile(CataloguePath()), "CAN:/x.dbc\r\n" + kEmptyCatalogue);
    }

    void anEmptyCatalogueFileIsAnEmptyCatalogue() {
        // A zero-byte file at the catalogue path is accepted with no message and its path kept as
        // the document path.
        WriteFile(CataloguePath(), QByteArray());
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        QVERIFY(m_messages.Texts().isEmpty());
        QVERIFY(app.Document().HoldsNoFiles());
        QCOMPARE(app.Frame()->Catalogue().DocumentPath(), CataloguePath());
        // Read as a catalogue, it is kept current.
        app.Document().List(Category::Msl).files.push_back("/a.msl");
        // Selecting writes the file at once: MSLCurrFileIdx is 0 without any save or close.
        app.Document().SelectMslFile(0);
        QCOMPARE(ReadFile(CataloguePath()),
                 "MSL:/a.msl\r\nCANCurrFileIdx:-2\r\nFIBEXCurrFileIdx:-2\r\n"
                 "MSLCurrFileIdx:0\r\nSensorCurrFileIdx:-2\r\n");
    }

    void aCommandLineFileThatIsNoCatalogueEndsStartup_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Given on the command line, a zero-byte file or a note whose line begins with "CAN:" is
        // refused, unlike an empty file at the catalogue path.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("note whose line begins with a key") << QByteArray("CAN: bus off at 12:00\r\n");
    }

    void aCommandLineFileThatIsNoCatalogueEndsStartup() {
        QFETCH(QByteArray, bytes);
        const QString argument = m_dir.filePath(QStringLiteral("notes.txt"));
        WriteFile(argument, bytes);
        StartupOptions options = Options();
        options.arguments = QStringList{argument};
        CApplication app(options);
        QCOMPARE(app.Start(), CApplication::StartResult::Failed);
        QCOMPARE(m_messages.Texts().size(), 1);
        // The message includes the refusal text filled with the argument's path; the document
        // stays empty and the file keeps its bytes.
        QVERIFY(m_messages.Texts().constFirst().contains(
            Text(Language::German, kIdsNotACatalogue).arg(argument)));
        QVERIFY(app.Document().HoldsNoFiles());
        QCOMPARE(ReadFile(argument), bytes);
    }

    void locateCatalogueFile_data() {
        QTest::addColumn<bool>("programFolderWritable");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("inConfigFolder");
        QTest::addColumn<QString>("path");  // "program" or "config"
        QTest::addColumn<bool>("takesOver");
        // A writable program folder always wins; otherwise the config folder is used, and
        // takeOverFrom names the catalogue beside the program only when the config folder has none
        // yet, so with files in both places nothing is taken over.
        QTest::newRow("writable program folder") << true << true << true << "program" << false;
        QTest::newRow("installed, first start") << false << false << false << "config" << false;
        QTest::newRow("installed, catalogue beside the program")
            << false << true << false << "config" << true;
        QTest::newRow("installed, catalogue in both") << false << true << true << "config" << false;
        QTest::newRow("installed, catalogue in the config folder")
            << false << false << true << "config" << false;
    }

    void locateCatalogueFile() {
        QFETCH(bool, programFolderWritable);
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, inConfigFolder);
        QFETCH(QString, path);
        QFETCH(bool, takesOver);
        QTemporaryDir folder;
        const QString program = folder.filePath(QStringLiteral("program"));
        const QString config = folder.filePath(QStringLiteral("config/Orvel/Morvalen"));
        QVERIFY(QDir().mkpath(program));
        if (inProgramFolder) {
            WriteFile(program + QStringLiteral("/Morvalen.ini"), kEmptyCatalogue);
        }
        if (inConfigFolder) {
            QVERIFY(QDir().mkpath(config));
            WriteFile(config + QStringLiteral("/Morvalen.ini"), kEmptyCatalogue);
        }
        const CatalogueLocation location = LocateCatalogueFile(program, programFolderWritable, config);
        QCOMPARE(location.path, (path == "program" ? program : config) + QStringLiteral("/Morvalen.ini"));
        QCOMPARE(location.takeOverFrom, takesOver ? program + QStringLiteral("/Morvalen.ini") : QString());
        // The folder of the returned path exists afterwards, even in the first-start row where
        // none was made.
        QVERIFY(QFileInfo(QFileInfo(location.path).path()).isDir());
    }

    void aCatalogueBesideAnInstalledProgramIsTakenOverOnce() {
        const QString programCatalogue = m_dir.filePath(QStringLiteral("program/Morvalen.ini"));
        const QByteArray catalogue = "MSL:/p/a.msl\r\n" + kEmptyCatalogue;
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("program"))));
        WriteFile(programCatalogue, catalogue);
        StartupOptions options = Options();
        // The catalogue path in m_dir was removed by init, so this start must take the file beside
        // the program over.
        options.takeOverFrom = programCatalogue;
        {
            CApplication app(options);
            QCOMPARE(app.Start(), CApplication::StartResult::Running);
            QCOMPARE(app.Document().List(Category::Msl).files, std::vector<std::string>{"/p/a.msl"});
            // Exactly one message naming both paths, and the copy at the new place matches the
            // original byte for byte.
            QCOMPARE(m_messages.Texts(), QStringList{Text(Language::German, kIdsCatalogueKeptElsewhere)
                                                         .arg(programCatalogue, CataloguePath())});
            QCOMPARE(app.Frame()->Catalogue().DocumentPath(), CataloguePath());
            QCOMPARE(ReadFile(CataloguePath()), catalogue);
            app.Document().SelectMslFile(0);
            app.Frame()->close();
        }
        // The file beside the program is untouched even though selecting and closing wrote to the
        // new place.
        QCOMPARE(ReadFile(programCatalogue), catalogue);
        // The next start reads where the changes went, without a word.
        m_messages.shown.clear();
        // Same options, takeOverFrom included; with the new file present there is no message, and
        // the selection saved by the first start reads back as 0.
        CApplication next(options);
        QCOMPARE(next.Start(), CApplication::StartResult::Running);
        QVERIFY(m_messages.Texts().isEmpty());
        QCOMPARE(next.Document().SelectionIndex(Category::Msl), 0);
    }

    void vaskrel4QuestionDuringFrameConstruction_data() {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void vaskrel4QuestionDuringFrameConstruction() {
        QFETCH(bool, answerYes);
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar")).clear();
        // Whichever answer the row gives is returned for every question of both starts.
        m_messages.answer = [answerYes] { return answerYes; };
        {
            CApplication app(Options());
            QCOMPARE(app.Start(), CApplication::StartResult::Running);
            // Asked in the UI language, saying what Yes changes.
            QCOMPARE(m_messages.Texts(), QStringList{Text(app.UiLanguage(), kIdsVaskrel4Question)});
            QCOMPARE(app.Frame()->Mode().vaskrel4, answerYes);
            const QVariant card = QSettings(QStringLiteral("Orvel"), QStringLiteral("Tovar"))
                                      .value(QStringLiteral("Hardware/Card"));
            // The card value is stored only for Yes, and then as 14.
            QCOMPARE(card.isValid(), answerYes);
            if (answerYes) {
                QCOMPARE(card.toInt(), 14);
            }
        }
        // Either answer is kept: the next start asks nothing and keeps the mode.
        m_messages.shown.clear();
        CApplication next(Options());
        QCOMPARE(next.Start(), CApplication::StartResult::Running);
        QVERIFY(m_messages.Texts().isEmpty());
        QCOMPARE(next.Frame()->Mode().vaskrel4, answerYes);
    }

    void languageValueChoosesTheTexts_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("aboutItem");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("helpItem");
        QTest::addColumn<QString>("yesButton");  // Qt's own text, from its translations
        // Value 0 gives the German texts and 1 the English ones; the yes button's text shows
        // whether Qt's own translations were loaded as well.
        QTest::newRow("German") << 0 << QStringLiteral("Inf&o über Morvalen...") << QStringLiteral("&Datei")
                                << QStringLiteral("&Hilfe") << QStringLiteral("&Ja");
        QTest::newRow("English") << 1 << QStringLiteral("Inf&o about Morvalen...") << QStringLiteral("&File")
                                 << QStringLiteral("&Help") << QStringLiteral("&Yes");
    }

    void languageValueChoosesTheTexts() {
        QFETCH(int, value);
        QFETCH(QString, aboutItem);
        QFETCH(QString, fileMenu);
        QFETCH(QString, helpItem);
        QFETCH(QString, yesButton);
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Lang")).setValue(QStringLiteral("Lang"), value);
        CApplication app(Options());
        QCOMPARE(app.Start(), CApplication::StartResult::Running);
        QCOMPARE(app.UiLanguage(), value == 1 ? Language::English : Language::German);
        QCOMPARE(app.Frame()->Mode().EnglishUi(), value == 1);
        const QList<QAction*> menus = app.Frame()->menuBar()->actions();
        // Five menus, the last titled "&?", whose first item is help and last item about.
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus.constFirst()->text(), fileMenu);
        QCOMPARE(menus.constLast()->text(), QStringLiteral("&?"));
        const QList<QAction*> items = menus.constLast()->menu()->actions();
        QCOMPARE(items.constFirst()->text(), helpItem);
        QCOMPARE(items.constLast()->text(), aboutItem);
        // A fresh message box built after start-up, so its button text comes from whatever
        // translations are installed now.
        QMessageBox question(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), yesButton);
    }

    // The menu's choice, kept in the program's own profile, comes before the shared language
    // value, which it leaves as it is.
    void languageChoiceOfTheMenuComesFirst() {
        // The shared value says German (0), the profile's Settings/Language says English (1);
        // English must win.
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Lang")).setValue(QStringLiteral("Lang"), 0);
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen"))
            .setValue(QStringLiteral("Settings/Language"), 1);
        {
            CApplication app(Options());
            QCOMPARE(app.Start(), CApplication::StartResult::Running);
            QCOMPARE(app.UiLanguage(), Language::English);
            QCOMPARE(app.Frame()->menuBar()->actions().constFirst()->text(), QStringLiteral("&File"));
        }
        // The shared value is still 0 after the application is gone.
        QCOMPARE(
            QSettings(QStringLiteral("Orvel"), QStringLiteral("Lang")).value(QStringLiteral("Lang")).toInt(),
            0);
        QSettings(QStringLiteral("Orvel"), QStringLiteral("Morvalen"))
            .remove(QStringLiteral("Settings/Language"));
        // With the profile's choice removed, the shared 0 applies and the next start is German.
        CApplication next(Options());
        QCOMPARE(next.Start(), CApplication::StartResult::Running);
        QCOMPARE(next.UiLanguage(), Language::German);
    }

  private:
    // The same file name the process test places beside the copied program.
    QString CataloguePath() const { return m_dir.filePath(QStringLiteral("Morvalen.ini")); }

    // Only the catalogue path and this slot's server name are set; slots add arguments or
    // takeOverFrom themselves.
    StartupOptions Options() const {
        StartupOptions options;
        options.cataloguePath = CataloguePath();
        options.serverName = m_serverName;
        return options;
    }

    QTemporaryDir m_dir;
    // Set anew by init for every slot.
    QString m_serverName;
    // Every message and question of start-up, recorded instead of shown; questions are
    // answered No unless a test says otherwise.
    test::RecordedMessages m_messages;
};

// A full application object, needed for the widget windows the frames create.
QTEST_MAIN(StartupTest)
#include "app_startup_test.moc"
