#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;
class QHeaderView;
class QPrinter;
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

// How many rows fit on a page below the title and the column header; at least one.
int RowsPerPage(int pageHeight, int lineHeight);

// Paints every row of model in columns, page by page, each page with title, the column
// header and its page number; the columns share the page's width in their screen proportions.
void PaintList(QPrinter& printer, const QAbstractItemModel& model, const QList<PrintColumn>& columns,
               const QString& title);

// Ctrl+P: the shown list (visible columns, all rows, title) in a print preview whose print
// button opens the platform's print dialog.
void PrintListWithPreview(const QTableView& list, const QString& title, QWidget* parent);

}  // namespace morvalen
