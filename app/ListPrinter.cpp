/*
 * Prints the list table on paper through a print preview. VisibleColumns reads the header's shown
 * columns in visual order, and TableOf copies the model's display text for them into a PrintTable.
 * LayOutPrint, measuring with the printer's font metrics, fits that table to the portrait page
 * size and splits the rows into pages. PaintList then draws each page: the title, the bold header,
 * rows separated by thin lines, and a page number. PrintListWithPreview repaints through PaintList
 * on every paintRequested of the preview dialog, which SizePreview enlarges and fits to width.
 */
#include "app/ListPrinter.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTableView>
#include <algorithm>
#include <string>
#include <vector>

namespace morvalen {
namespace {

// One printed line is this much taller than the font's line spacing.
constexpr double kLineSpread = 1.25;
// Space kept free on either side of a cell's text, per line height.
constexpr double kCellPadding = 0.25;
// The preview's share of the window it opens over.
constexpr double kPreviewShare = 0.9;

// The font comes by value, so only the copy is scaled: for example, 10 pt at scale 0.8 becomes 8
// pt.
QFont ScaledFont(QFont font, double scale) {
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// Headers and cells follow the order of columns, addressed by logical index. The printed order is
// therefore the header's visual order, and the rows keep the model's order.
PrintTable TableOf(const QAbstractItemModel& model, const QList<PrintColumn>& columns) {
    PrintTable table;
    for (const PrintColumn& column : columns)
        table.headers.push_back(
            model.headerData(column.logical, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    const int rowCount = model.rowCount();
    // The rows are sized up front so each one can be filled in place by its index.
    table.rows.resize(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(row)];
        for (const PrintColumn& column : columns)
            cells.push_back(
                model.data(model.index(row, column.logical), Qt::DisplayRole).toString().toStdString());
    }
    return table;
}

// The lines of each cell of one row (or the header), from the top of the row down.
void PaintCells(QPainter& painter, const PrintLayout& layout, const QRectF& area, double top,
                const std::vector<PrintCell>& cells) {
    const QFontMetricsF metrics = painter.fontMetrics();
    // The text sits in the middle of its taller line.
    const double baseline = (layout.lineHeight - metrics.height()) / 2 + metrics.ascent();
    double left = area.left();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        for (std::size_t line = 0; line < cells[c].size(); ++line) {
            // At a point, not in a rectangle: nothing is clipped, the layout made each line fit.
            painter.drawText(QPointF(left + layout.padding, top + line * layout.lineHeight + baseline),
                             QString::fromStdString(cells[c][line]));
        }
        // The cells of a row line up index by index with layout.columnWidths.
        left += layout.columnWidths[c];
    }
}

}  // namespace

QList<PrintColumn> VisibleColumns(const QHeaderView& header) {
    QList<PrintColumn> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        // The loop walks visual positions, so a column the user dragged elsewhere prints where it
        // is shown.
        const int logical = header.logicalIndex(visual);
        const int width = header.sectionSize(logical);
        if (!header.isSectionHidden(logical) && width > 0) {
            columns.append(PrintColumn{logical, width});
        }
    }
    return columns;
}

PrintLayout PaintList(QPrinter& printer, const QAbstractItemModel& model, const QList<PrintColumn>& columns,
                      const QString& title, PrintOrientation orientation) {
    const QFont font = QGuiApplication::font();
    // The metrics are taken against the printer, so widths and heights come out in printer pixels
    // at its resolution.
    const QFontMetricsF metrics(font, &printer);
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetricsF boldMetrics(boldFont, &printer);
    // The portrait area is measured whatever the printer's current orientation, because
    // LayOutPrint decides on landscape itself from the portrait size.
    QPageLayout portrait = printer.pageLayout();
    portrait.setOrientation(QPageLayout::Portrait);
    const QRect portraitArea = portrait.paintRectPixels(printer.resolution());
    PrintPage page;
    page.portraitWidth = portraitArea.width();
    page.portraitHeight = portraitArea.height();
    page.lineHeight = metrics.lineSpacing() * kLineSpread;
    page.padding = page.lineHeight * kCellPadding;
    // The inner lambda holds the metrics by reference; both metrics objects outlive the
    // LayOutPrint call that uses it.
    const auto widthIn = [](const QFontMetricsF& of) {
        return [&of](std::string_view text) {
            return of.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        };
    };
    // The headers are printed bold: they are measured so.
    const PrintLayout layout =
        LayOutPrint(TableOf(model, columns), page, widthIn(metrics), orientation, widthIn(boldMetrics));
    // The orientation is set before the QPainter opens the printer, so the first page already has
    // it.
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    QPainter painter(&printer);
    const QRectF area(0, 0, layout.pageWidth, layout.pageHeight);
    // The same scale LayOutPrint applied when measuring, so the painted text fills exactly the
    // widths it planned.
    const QFont normal = ScaledFont(font, layout.fontScale);
    QFont bold = normal;
    bold.setBold(true);
    // At least one header line is reserved even when there are no columns.
    std::size_t headerLines = 1;
    for (const PrintCell& header : layout.headers)
        headerLines = std::max(headerLines, header.size());
    // The rules under the rows span the columns but never run past the page width.
    const double tableWidth = std::min(area.width(), [&layout] {
        double sum = 0;
        for (const double w : layout.columnWidths)
            sum += w;
        return sum;
    }());
    // Width 0 is Qt's cosmetic pen: one device pixel wide at any resolution.
    const QPen thinLine(Qt::lightGray, 0);

    for (std::size_t pageIndex = 0; pageIndex < layout.PageCount(); ++pageIndex) {
        // The painter begins on the first page itself, so only the later pages need newPage.
        if (pageIndex > 0)
            printer.newPage();
        painter.setFont(bold);
        const QRectF titleLine(area.left(), area.top(), area.width(), layout.lineHeight);
        // The title is kept to one line, its middle elided when it is too long.
        painter.drawText(
            titleLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(title, Qt::ElideMiddle, static_cast<int>(titleLine.width())));
        const double headerTop = area.top() + kPrintTitleLines * layout.lineHeight;
        PaintCells(painter, layout, area, headerTop, layout.headers);
        double top = headerTop + headerLines * layout.lineHeight;
        painter.drawLine(QPointF(area.left(), top), QPointF(area.left() + tableWidth, top));

        painter.setFont(normal);
        // Each page prints rows from its start up to PageEnd, the layout's split.
        for (std::size_t row = layout.pageStarts[pageIndex]; row < layout.PageEnd(pageIndex); ++row) {
            PaintCells(painter, layout, area, top, layout.rows[row]);
            top += layout.rowLines[row] * layout.lineHeight;
            // Rows of several lines stay apart.
            const QPen pen = painter.pen();
            painter.setPen(thinLine);
            painter.drawLine(QPointF(area.left(), top), QPointF(area.left() + tableWidth, top));
            painter.setPen(pen);
        }
        // The footer takes the area's last line, for example "2 / 5".
        const QRectF footLine(area.left(), area.bottom() - layout.lineHeight, area.width(),
                              layout.lineHeight);
        painter.drawText(footLine, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 / %2").arg(pageIndex + 1).arg(layout.PageCount()));
    }
    return layout;
}

void SizePreview(QPrintPreviewDialog& preview, const QWidget* parent) {
    const QWidget* window = parent != nullptr ? parent->window() : nullptr;
    // Without a parent window the size stays invalid and the primary screen decides.
    QSize size = window != nullptr ? window->size() : QSize();
    if (const QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        // A window smaller than half the screen in either direction gives way to the screen. For
        // example, an 800×600 window on a 1920×1080 screen yields 1728×972 after the 0.9 share.
        if (size.width() < available.width() / 2 || size.height() < available.height() / 2)
            size = available;
    }
    // With neither window nor screen the dialog keeps its default size.
    if (size.isValid())
        preview.resize(size * kPreviewShare);
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
        pages->setZoomMode(QPrintPreviewWidget::FitToWidth);
}

void PrintListWithPreview(const QTableView& list, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // The document name becomes the suggested PDF file name: the shown file's name, not the
    // caption with its folders.
    const QString shownName = QFileInfo(title.trimmed()).completeBaseName();
    printer.setDocName(shownName.isEmpty() ? QStringLiteral("Morvalen") : shownName);
    QPrintPreviewDialog preview(&printer, parent);
    SizePreview(preview, parent);
    // The first paint chooses the orientation; later ones (after the user turned the pages in the
    // preview) keep the printer's.
    bool chosen = false;
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &preview, [&list, &title, &chosen](QPrinter* target) {
            const PrintOrientation orientation =
                !chosen                                                        ? PrintOrientation::Best
                : target->pageLayout().orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                               : PrintOrientation::Portrait;
            chosen = true;
            // The columns are read again on each paint, so the list's current header is what
            // prints.
            PaintList(*target, *list.model(), VisibleColumns(*list.horizontalHeader()), title, orientation);
        });
    preview.exec();
}

}  // namespace morvalen
