// File > Export list...: the rows the list shows, filter and sort as shown, every column, in the
// format the file's extension or the chosen type names.
#include <QtTest>
#include <string>

#include "app/ListExportCommand.h"
#include "resources/ui/QtText.h"
#include "tests/support/MapProfile.h"
#include "tests/views/list/ListTestFiles.h"
#include "text/FileIo.h"
#include "views/list/ui/ViewCANList.h"

using namespace morvalen;

class ListExportTest : public QObject {
    Q_OBJECT

  private slots:
    void writesTheShownRowsInTheirOrder() {
        test::TempFolder folder;
        CBrenaDoc doc;
        test::MapProfile profile;
        doc.List(Category::Msl).files = {folder.Write("m.msl", test::kMeasurementPointList)};
        CViewCANList view(doc, profile, SessionMode());
        doc.SelectMslFile(0);
        view.SetFilterText("c");  // Druck and "Temp C:\x" with °C, not the row "7 A"
        view.SortByColumn(0);

        const QString csv = FromPath(folder.Path("out.csv"));
        QVERIFY(WriteShownList(view, csv, TableFormat::Csv).ok());
        std::string written;
        QVERIFY(text::ReadWholeFile(ToPath(csv), written).ok());
        QCOMPARE(written, std::string("MNr,Messstelle,Einheit,Polarit\xC3\xA4t,von,bis\r\n"
                                      "2,Temp C:\\x,\xC2\xB0"
                                      "C,positiv,-40,150\r\n"
                                      "10,Druck,bar,positiv,0,16\r\n"));

        // Nothing is left behind where the file cannot be written.
        const QString unwritable = FromPath(folder.Path("no/such/folder/out.json"));
        QVERIFY(!WriteShownList(view, unwritable, TableFormat::Json).ok());
    }

    void theExtensionDecidesTheFormatBeforeTheChosenType() {
        QCOMPARE(ExportFormatFor(QStringLiteral("a.json"), 0), TableFormat::Json);
        QCOMPARE(ExportFormatFor(QStringLiteral("a.TSV"), 2), TableFormat::Tsv);
        QCOMPARE(ExportFormatFor(QStringLiteral("a.txt"), 0), TableFormat::Tsv);
        QCOMPARE(ExportFormatFor(QStringLiteral("a.CSV"), 2), TableFormat::Csv);
        QCOMPARE(ExportFormatFor(QStringLiteral("a.list"), 2), TableFormat::Json);
        QCOMPARE(ExportFormatFor(QStringLiteral("a"), -1), TableFormat::Csv);
    }
};

QTEST_MAIN(ListExportTest)
#include "list_export_test.moc"
