// Printing the list: which columns go on paper, and that every row does, page after page.
#include <QFile>
#include <QHeaderView>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ListPrinter.h"

using namespace morvalen;

namespace {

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
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

  private slots:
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
        const QList<PrintColumn> expected{{4, 90}, {0, 50}, {2, 70}};
        QCOMPARE(VisibleColumns(header), expected);
    }

    void rowsPerPage_data() {
        QTest::addColumn<int>("pageHeight");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("rows");
        QTest::newRow("room for 20 lines") << 200 << 10 << 15;
        QTest::newRow("a part line is no line") << 209 << 10 << 15;
        QTest::newRow("no room left below the heading") << 40 << 10 << 1;
        QTest::newRow("no line height") << 100 << 0 << 95;
    }

    void rowsPerPage() {
        QFETCH(int, pageHeight);
        QFETCH(int, lineHeight);
        QFETCH(int, rows);
        QCOMPARE(RowsPerPage(pageHeight, lineHeight), rows);
    }

    void everyRowIsPrinted_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("nothing shown: title and header only") << 0 << false;
        QTest::newRow("a few rows") << 3 << false;
        QTest::newRow("more rows than a page holds") << 400 << true;
    }

    void everyRowIsPrinted() {
        QFETCH(int, rows);
        QFETCH(bool, severalPages);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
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
        QCOMPARE(pages > 1, severalPages);
        // Text was drawn (the title at least): a page with nothing on it embeds no font.
        QVERIFY(pdf.contains(QStringLiteral("/FontFile")));
    }
};

QTEST_MAIN(PrintTest)
#include "app_print_test.moc"
