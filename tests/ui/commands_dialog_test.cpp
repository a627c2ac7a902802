// The add and create commands of the category menus, driven through their file dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "document/BrenaDoc.h"
#include "document/CatalogueCommands.h"
#include "document/ui/CatalogueCommandsUi.h"
#include "tests/ui/RecordedMessages.h"

using namespace morvalen;

namespace {

// Records every update hint the document sends. Tests use it to expect exactly one
// kHintFilesChanged after a successful command, and none after a cancel or a failed write.
struct HintLog : CDocumentObserver {
    std::vector<int> hints;
    void OnUpdate(int hint) override { hints.push_back(hint); }
};

// Runs handle on the next modal dialog of type T once it is shown.
template <typename T>
void WhenModal(std::function<void(T*)> handle) {
    // The command under test returns only once its dialog closes, so the handler is armed before
    // the call and runs from the event loop. The timer polls every 5 ms for an active modal widget
    // of type T. It stops and schedules its own deletion before calling handle, so a handler can
    // arm a further WhenModal without being run twice.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        // The timer has no parent and is freed only after a match. If no such dialog appears, it
        // keeps polling.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            handle(dialog);
        }
    });
    timer->start();
}

// Confirms the dialog as its OK button does (QFileDialog::accept is protected).
void Accept(QFileDialog* dialog) {
    // Casting to QDialog reaches the public accept slot, which finishes the dialog with the
    // current selection.
    static_cast<QDialog*>(dialog)->accept();
}

std::string FileBytes(const QString& path) {
    // The file is read in binary mode, so the comparison sees the exact \r\n bytes. If the file
    // cannot be opened, the result is an empty string.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Bytes(const QString& path) {
    // Converts a path into the std::string form the document's lists hold, so expected entries
    // compare directly against them.
    return path.toStdString();
}

}  // namespace

// The document and hint log are shared by every test. init empties the contents, each category's
// lastLocation and the recorded hints before each test, so results from one test do not carry into
// the next.
class CommandsDialogTest : public QObject {
    Q_OBJECT

  private:
    CBrenaDoc m_doc;
    HintLog m_log;

  private slots:
    void initTestCase() {
        // Qt's own dialogs are used instead of native ones, so each dialog is a QFileDialog object
        // that the polling timer can find and drive.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_doc.AddObserver(&m_log);
    }

    void init() {
        m_doc.DeleteContents();
        for (int category = 0; category < kCategoryCount; ++category) {
            m_doc.List(static_cast<Category>(category)).lastLocation.clear();
        }
        m_log.hints.clear();
    }

    // For the measurement point list, the same bytes are expected in German and in English with
    // Vaskrel4, so neither setting changes that header. The sensor list header changes with both
    // settings, and in Vaskrel4 mode an extra first line comes before the column names.
    void createWritesTheExactHeader_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("vaskrel4");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray msl("MNr\tMessstelle\tEinheit\tPolarit\xE4t\tvon\tbis");
        QTest::newRow("measurement point list") << kCmdNewMslList << false << false << msl;
        QTest::newRow("measurement point list, English") << kCmdNewMslList << true << true << msl;
        QTest::newRow("sensor list, German")
            << kCmdNewSensorList << false << false
            << QByteArray(
                   "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensorsignal mV\tNennwert\tEinheit\tOffset mV\t"
                   "UeVon V\tPhysVon\tUeBis V\tPhysBis\tVersorgung V\r\n");
        QTest::newRow("sensor list, German, Vaskrel4")
            << kCmdNewSensorList << false << true
            << QByteArray(
                   "Sen:Vaskrel2\r\nSensortyp\tBezeichnung\tSN\tKal.datum\tVerst\xE4rker\tSensorsignal\t"
                   "Nennwert\tEinheit\tOffset V\tUE/V von\tPhys von\tUE/V bis\tPhys bis\tKopplung\t"
                   "Eingangstyp\tFilter\tBr.Typ\tBr.Vers.\tActive\r\n");
        QTest::newRow("sensor list, English")
            << kCmdNewSensorList << true << false
            << QByteArray(
                   "Sensortyp\tBezeichnung\tSN\tKal.datum\tSensor signal mV\tNominal value\tUnit\tOffset mV\t"
                   "V from V\tEU from\tV to V\tEU to\tSupply V\r\n");
        QTest::newRow("sensor list, English, Vaskrel4")
            << kCmdNewSensorList << true << true
            << QByteArray(
                   "Sen:Vaskrel2\r\nSensor type\tComment\tSN\tCal.date\tAmplifier\tSensor signal\t"
                   "Nom. value\tUnit\tOffset V\tV from V\tEU from\tV to\tEU to\tCoupling\tInput type\t"
                   "Filter\tBr. type\tBr. pow.\tActive\r\n");
    }

    void createWritesTheExactHeader() {
        QFETCH(int, command);
        QFETCH(bool, english);
        QFETCH(bool, vaskrel4);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const SessionMode mode{english ? Language::English : Language::German, vaskrel4};
        // Only two commands appear in the rows, so anything other than kCmdNewMslList is treated
        // as the sensor list.
        const Category category = command == kCmdNewMslList ? Category::Msl : Category::Sensor;
        const QString extension = category == Category::Msl ? "msl" : "snl";
        // The default extension is added to a name typed without one.
        const QString path = dir.filePath("fresh." + extension);
        QString title;
        QStringList filters;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->defaultSuffix(), extension);
            // The name is selected without an extension, so the file at path exists only if the
            // dialog's default suffix was appended.
            dialog->selectFile(dir.filePath("fresh"));
            Accept(dialog);
        });
        // The call returns true because the command is a catalogue command; the cancel test gets
        // true as well.
        QVERIFY(RunCatalogueCommand(command, m_doc, mode, nullptr));

        QCOMPARE(QByteArray::fromStdString(FileBytes(path)), bytes);
        // After a file is created, that file is the list's only entry and lastLocation holds the
        // full file path. Adding files, by contrast, stores the folder.
        QCOMPARE(m_doc.List(category).files, std::vector<std::string>{Bytes(path)});
        QCOMPARE(m_doc.List(category).lastLocation, Bytes(path));
        QCOMPARE(m_log.hints, std::vector<int>{kHintFilesChanged});
        if (category == Category::Msl && !english) {
            QCOMPARE(title, QString("Namen der neuen Messstellenliste eingeben"));
            QCOMPARE(filters, QStringList{"Messstellenliste (*.msl)"});
        }
        if (category == Category::Sensor && english) {
            QCOMPARE(title, QString("Enter name of new sensor list."));
            QCOMPARE(filters, QStringList{"Sensor list snl (*.snl)"});
        }
    }

    // The first command creates and catalogues first.msl. The second opens with that file already
    // selected, and rejecting it adds nothing, so one entry remains.
    void nextDialogProposesTheNewFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("first.msl");
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->selectFile(path);
            Accept(dialog);
        });
        OnNewMslList(m_doc, SessionMode{}, nullptr);
        QStringList proposed;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            proposed = dialog->selectedFiles();
            dialog->reject();
        });
        OnNewMslList(m_doc, SessionMode{}, nullptr);
        QCOMPARE(proposed, QStringList{path});
        QCOMPARE(m_doc.List(Category::Msl).files.size(), size_t(1));
    }

    void anExistingFileIsReplacedOnlyAfterAQuestion() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.msl");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("MNr\tRows\r\n1\tkept\r\n");
        }
        bool asked = false;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->selectFile(path);
            // This handler is armed just before Accept, so polling for the question starts only
            // once the file has been chosen. The reject is queued on the file dialog itself,
            // because clicking No still leaves that dialog open.
            WhenModal<QMessageBox>([&, dialog](QMessageBox* box) {
                asked = true;
                box->button(QMessageBox::No)->click();
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            });
            Accept(dialog);
        });
        OnNewMslList(m_doc, SessionMode{}, nullptr);
        QVERIFY(asked);
        // Answering No leaves the old content byte for byte and catalogues nothing.
        QCOMPARE(FileBytes(path), std::string("MNr\tRows\r\n1\tkept\r\n"));
        QVERIFY(m_doc.List(Category::Msl).files.empty());
    }

    void aListThatCannotBeCreatedIsReportedAndNotCatalogued() {
        QTemporaryDir dir;
        // The folder does not exist, so creating the list fails.
        const QString path = dir.filePath("no-such-folder/new.snl");
        const test::RecordedMessages messages;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->selectFile(path);
            Accept(dialog);
        });
        OnNewSensorList(m_doc, SessionMode{Language::English, false}, nullptr);
        QCOMPARE(messages.Texts().size(), 1);
        const QString message = messages.Texts()[0];
        // Exactly one message is expected, and it starts with the full path. Nothing is
        // catalogued, no hint is sent and no file is left behind.
        QVERIFY2(message.startsWith("The file " + path + " could not be written."), qPrintable(message));
        QVERIFY(m_doc.List(Category::Sensor).files.empty());
        QVERIFY(m_log.hints.empty());
        QVERIFY(!QFile::exists(path));
    }

    void addTakesSeveralFilesInOrder() {
        QTemporaryDir dir;
        for (const char* name : {"a.dbc", "b.dbc", "c.dbc"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A prior entry shows that the added files are appended after the existing ones rather
        // than replacing them.
        m_doc.List(Category::Can).files = {"/old/x.dbc"};
        QString title;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
            QCOMPARE(dialog->nameFilters(), QStringList{"CAN dbc (*.dbc)"});
            dialog->setDirectory(dir.path());
            // The quoted, space-separated names select several files at once, and the list keeps
            // them in the order a, b, c.
            dialog->selectFile("\"a.dbc\" \"b.dbc\" \"c.dbc\"");
            Accept(dialog);
        });
        OnAddCanFiles(m_doc, SessionMode{}, nullptr);
        QCOMPARE(title, QString("CAN-file(s) aussuchen"));
        QCOMPARE(m_doc.List(Category::Can).files,
                 (std::vector<std::string>{"/old/x.dbc", Bytes(dir.filePath("a.dbc")),
                                           Bytes(dir.filePath("b.dbc")), Bytes(dir.filePath("c.dbc"))}));
        // After an add, lastLocation is the folder of the chosen files, not a file path.
        QCOMPARE(m_doc.List(Category::Can).lastLocation, Bytes(dir.path()));
        QCOMPARE(m_log.hints, std::vector<int>{kHintFilesChanged});
    }

    void addStartsInTheLastLocation() {
        QTemporaryDir dir;
        m_doc.List(Category::Fibex).lastLocation = Bytes(dir.path());
        QString folder;
        QString title;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            dialog->reject();
        });
        OnAddFibexFiles(m_doc, SessionMode{Language::English, false}, nullptr);
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QCOMPARE(title, QString("Select FIBEX File"));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<int>("command");
        // Every catalogue command is listed here, and each one is cancelled at its first dialog.
        for (const int command : {kCmdAddMslLists, kCmdNewMslList, kCmdAddSensorLists, kCmdNewSensorList,
                                  kCmdAddCanFiles, kCmdAddFibexFiles}) {
            QTest::addRow("command %d", command) << command;
        }
    }

    void cancelChangesNothing() {
        QFETCH(int, command);
        WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        // A cancelled command still returns true. It leaves every category's files and
        // lastLocation empty and sends no hint.
        QVERIFY(RunCatalogueCommand(command, m_doc, SessionMode{}, nullptr));
        for (int category = 0; category < kCategoryCount; ++category) {
            QVERIFY(m_doc.List(static_cast<Category>(category)).files.empty());
            QVERIFY(m_doc.List(static_cast<Category>(category)).lastLocation.empty());
        }
        QVERIFY(m_log.hints.empty());
    }

    void otherCommandsAreNotCatalogueCommands() {
        // An id outside the catalogue commands returns false. No dialog handler is armed for this
        // call.
        QVERIFY(!RunCatalogueCommand(32774, m_doc, SessionMode{}, nullptr));
    }
};

QTEST_MAIN(CommandsDialogTest)
#include "commands_dialog_test.moc"
