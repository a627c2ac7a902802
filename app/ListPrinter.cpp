#include "app/ListPrinter.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <algorithm>
#include <functional>

namespace morvalen {
namespace {

// Lines above the rows of a page: the title, the column header and a blank one between them.
constexpr int kHeadLines = 3;
// Below the rows: the page number.
constexpr int kFootLines = 2;
// Space kept free on either side of a cell's text, in printer pixels per line height.
constexpr double kCellPadding = 0.25;

struct PageGeometry {
    QRect area;      // the printable area in the painter's coordinates
    int lineHeight;  // one printed line
    int padding;     // inside a cell, left and right
    double scale;    // screen column widths to printer pixels
};

PageGeometry MeasurePage(const QPainter& painter, const QPrinter& printer,
                         const QList<PrintColumn>& columns) {
    PageGeometry page;
    page.area = QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    page.lineHeight = painter.fontMetrics().lineSpacing() * 5 / 4;
    page.padding = static_cast<int>(page.lineHeight * kCellPadding);
    // Columns keep their screen proportions across the page's width: texts cut short on a
    // narrow screen column get their room on paper.
    int screenWidth = 0;
    for (const PrintColumn& column : columns) {
        screenWidth += column.width;
    }
    page.scale = static_cast<double>(page.area.width()) / std::max(screenWidth, 1);
    return page;
}

// One line of cells across the page, each text cut to its column.
void PaintLine(QPainter& painter, const PageGeometry& page, const QList<PrintColumn>& columns, int top,
               const std::function<QString(int)>& textOf) {
    double left = page.area.left();
    for (const PrintColumn& column : columns) {
        const double width = column.width * page.scale;
        const QRectF cell(left + page.padding, top, width - 2 * page.padding, page.lineHeight);
        if (cell.width() > 0) {
            const QString text = painter.fontMetrics().elidedText(textOf(column.logical), Qt::ElideRight,
                                                                  static_cast<int>(cell.width()));
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        left += width;
    }
}

}  // namespace

QList<PrintColumn> VisibleColumns(const QHeaderView& header) {
    QList<PrintColumn> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        const int width = header.sectionSize(logical);
        if (!header.isSectionHidden(logical) && width > 0) {
            columns.append(PrintColumn{logical, width});
        }
    }
    return columns;
}

int RowsPerPage(int pageHeight, int lineHeight) {
    return std::max(1, pageHeight / std::max(lineHeight, 1) - kHeadLines - kFootLines);
}

void PaintList(QPrinter& printer, const QAbstractItemModel& model, const QList<PrintColumn>& columns,
               const QString& title) {
    QPainter painter(&printer);
    const PageGeometry page = MeasurePage(painter, printer, columns);
    const int rowCount = model.rowCount();
    const int perPage = RowsPerPage(page.area.height(), page.lineHeight);
    const int pageCount = std::max(1, (rowCount + perPage - 1) / perPage);
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont normal = painter.font();

    for (int pageIndex = 0; pageIndex < pageCount; ++pageIndex) {
        if (pageIndex > 0) {
            printer.newPage();
        }
        painter.setFont(bold);
        const QRect titleLine(page.area.left(), page.area.top(), page.area.width(), page.lineHeight);
        painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(title, Qt::ElideMiddle, titleLine.width()));
        const int headerTop = page.area.top() + 2 * page.lineHeight;
        PaintLine(painter, page, columns, headerTop, [&model](int column) {
            return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        });
        painter.drawLine(page.area.left(), headerTop + page.lineHeight, page.area.right(),
                         headerTop + page.lineHeight);

        painter.setFont(normal);
        const int first = pageIndex * perPage;
        const int last = std::min(rowCount, first + perPage);
        for (int row = first; row < last; ++row) {
            const int top = headerTop + (row - first + 1) * page.lineHeight;
            PaintLine(painter, page, columns, top, [&model, row](int column) {
                return model.data(model.index(row, column), Qt::DisplayRole).toString();
            });
        }
        const QRect footLine(page.area.left(), page.area.bottom() - page.lineHeight, page.area.width(),
                             page.lineHeight);
        painter.drawText(footLine, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 / %2").arg(pageIndex + 1).arg(pageCount));
    }
}

void PrintListWithPreview(const QTableView& list, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // Lists are wide: a dozen columns fit across, not down.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The document name becomes the suggested PDF file name: the shown file's name, not the
    // caption with its folders.
    const QString shownName = QFileInfo(title.trimmed()).completeBaseName();
    printer.setDocName(shownName.isEmpty() ? QStringLiteral("Morvalen") : shownName);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&list, &title](QPrinter* target) {
                         PaintList(*target, *list.model(), VisibleColumns(*list.horizontalHeader()), title);
                     });
    preview.exec();
}

}  // namespace morvalen
