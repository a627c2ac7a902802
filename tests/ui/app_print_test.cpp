// Printing the list: which columns go on paper, and that every row does, page after page.
#include <QFile>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ListPrinter.h"

using namespace morvalen;

namespace {

// Fills each cell with its row and column numbers, such as r1c3. The model belongs to the given
// parent.
QStandardItemModel* MakeModel(int rows, int columns, QObject* parent) {
    auto* model = new QStandardItemModel(rows, columns, parent);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        }
    }
    return model;
}

// A PDF file's bytes as text, for its object dictionaries.
QString PdfText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty string. Latin-1 turns each byte into one
    // character, so binary streams keep their length and the text searches still work.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

  private slots:
    // Sections get widths of 50, 60, 70, 80 and 90.
    void visibleColumnsInShownOrder() {
        QTableView view;
        view.setModel(MakeModel(2, 5, &view));
        QHeaderView& header = *view.horizontalHeader();
        for (int c = 0; c < 5; ++c) {
            header.resizeSection(c, 50 + 10 * c);
        }
        header.hideSection(1);
        header.resizeSection(3, 0);  // a column dragged shut shows nothing either
        header.moveSection(4, 0);
        // Each pair is a model column and its width, in on-screen order: the moved column 4 comes
        // first, while the hidden column 1 and the zero-width column 3 are left out.
        const QList<PrintColumn> expected{{4, 90}, {0, 50}, {2, 70}};
        QCOMPARE(VisibleColumns(header), expected);
    }

    // The long values of a CAN list (a 29-bit id, a byte order) go on paper whole, not cut.
    void longValuesArePrintedWhole() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Twenty-two columns is more than fits across a portrait page here, which the landscape
        // checks below rely on.
        QStandardItemModel model(40, 22);
        for (int c = 0; c < 22; ++c)
            model.setHeaderData(c, Qt::Horizontal, QStringLiteral("Column header %1").arg(c));
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 22; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("v%1").arg(c)));
            model.setItem(r, 4, new QStandardItem(QStringLiteral("2181038080")));
            model.setItem(r, 9, new QStandardItem(QStringLiteral("Unsigned Motorola")));
            // Column 2 is filled last in each row and gets a comment long enough to wrap.
            model.setItem(r, 2,
                          new QStandardItem(QStringLiteral("A comment long enough to be broken into lines "
                                                           "on any page this list is printed on")));
        }
        QList<PrintColumn> columns;
        for (int c = 0; c < 22; ++c)
            columns.append(PrintColumn{c, 40});  // narrow on screen: the printout does not care
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("list.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        const PrintLayout layout =
            PaintList(printer, model, columns, QStringLiteral("Morvalen  /data/Body.dbc"));
        // The layout chooses landscape and also sets it on the printer.
        QVERIFY(layout.landscape);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // Puts a cell's printed lines back together, so a wrapped header can be compared with its
        // full text.
        const auto joined = [](const PrintCell& lines, const char* between) {
            std::string text;
            for (const std::string& line : lines)
                text += (text.empty() ? "" : between) + line;
            return text;
        };
        for (int c = 0; c < 22; ++c)
            QCOMPARE(joined(layout.headers[c], " "), QStringLiteral("Column header %1").arg(c).toStdString());
        for (int r = 0; r < 40; ++r) {
            // The id stays on one line, not broken between digits.
            QCOMPARE(layout.rows[r][4], PrintCell{"2181038080"});
            QCOMPARE(joined(layout.rows[r][9], " "), std::string("Unsigned Motorola"));
        }
        // Only the long comment is broken, into more than one line.
        QVERIFY(layout.rows[0][2].size() > 1);
        // The layout's page count must match the page objects in the PDF. The lookahead skips the
        // /Pages node of the page tree.
        QCOMPARE(
            layout.PageCount(),
            static_cast<std::size_t>(PdfText(printer.outputFileName())
                                         .count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")))));
    }

    void previewOpensReadable() {
        QWidget window;
        window.resize(1200, 800);
        QPrinter printer;
        QPrintPreviewDialog preview(&printer, &window);
        // For a 1200 by 800 parent the dialog is at least 1000 by 700 and fits the page to its
        // width.
        SizePreview(preview, &window);
        QVERIFY(preview.width() >= 1000);
        QVERIFY(preview.height() >= 700);
        QCOMPARE(preview.findChild<QPrintPreviewWidget*>()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    }

    void everyRowIsPrinted_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("severalPages");
        // With no rows a single page is still printed, holding the title and the column headers.
        QTest::newRow("nothing shown: title and header only") << 0 << false;
        QTest::newRow("a few rows") << 3 << false;
        QTest::newRow("more rows than a page holds") << 400 << true;
    }

    void everyRowIsPrinted() {
        QFETCH(int, rows);
        QFETCH(bool, severalPages);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Owns the model and deletes it when the test function returns.
        QObject owner;
        const QStandardItemModel* model = MakeModel(rows, 4, &owner);
        const QList<PrintColumn> columns{{0, 100}, {1, 100}, {2, 100}, {3, 100}};

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("list.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        PaintList(printer, *model, columns, QStringLiteral("Morvalen  /data/Body.dbc"));

        const QString pdf = PdfText(printer.outputFileName());
        const auto pages = pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")));
        QVERIFY(pages >= 1);
        // A second page appears only when the rows overflow the first one.
        QCOMPARE(pages > 1, severalPages);
        // Text was drawn (the title at least): a page with nothing on it embeds no font.
        QVERIFY(pdf.contains(QStringLiteral("/FontFile")));
    }
};

QTEST_MAIN(PrintTest)
#include "app_print_test.moc"
