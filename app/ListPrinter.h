#pragma once

#include <QList>
#include <QString>

#include "views/list/PrintLayout.h"

class QAbstractItemModel;
class QHeaderView;
class QPrinter;
class QPrintPreviewDialog;
class QTableView;
class QWidget;

namespace morvalen {

// A column as printed: the model's column and its width on screen.
struct PrintColumn {
    int logical = 0;
    int width = 0;

    bool operator==(const PrintColumn&) const = default;
};

// The columns the header shows, in the order shown; hidden and zero-width ones are left out.
QList<PrintColumn> VisibleColumns(const QHeaderView& header);

// Paints every row of model in columns, page by page, each page with the title, the column
// header and its page number, every header and value whole as LayOutPrint lays them out in the
// application font on the printer; with PrintOrientation::Best it turns the printer's pages the
// way LayOutPrint chose. Returns the layout painted.
PrintLayout PaintList(QPrinter& printer, const QAbstractItemModel& model, const QList<PrintColumn>& columns,
                      const QString& title, PrintOrientation orientation = PrintOrientation::Best);

// Makes a print preview readable: nearly as large as the parent's window (or the screen), the
// pages fitted to its width.
void SizePreview(QPrintPreviewDialog& preview, const QWidget* parent);

// Ctrl+P: the shown list (visible columns, all rows, title) in a print preview whose print
// button opens the platform's print dialog. The first preview picks the orientation; one the
// user picks in the preview is kept.
void PrintListWithPreview(const QTableView& list, const QString& title, QWidget* parent);

}  // namespace morvalen
