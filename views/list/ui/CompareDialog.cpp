/*
 * Loads two files of one category into shown lists, compares them record by record, and shows the
 * differences in a dialog that does not block. ShowComparison fills both lists under a wait
 * cursor, counts the changes by kind and turns them into a CompareTable. It hands that table to
 * CompareModel, which owns it and serves it to a QTableView. The model puts the change kind in
 * column 0 and the records' cells after it, colouring rows by kind and changed cells by
 * themselves. A failed load or an empty table ends in a message box instead of the dialog.
 */
#include "views/list/ui/CompareDialog.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "resources/StringIds.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "resources/ui/UserMessages.h"
#include "resources/ui/WaitCursor.h"
#include "text/FileIo.h"
#include "views/list/ListDiff.h"

namespace morvalen {
namespace {

// The differences as a table: the kind of change first, then the records' columns.
class CompareModel : public QAbstractTableModel {
  public:
    CompareModel(CompareTable table, Language language, QObject* parent)
        : QAbstractTableModel(parent), m_table(std::move(table)), m_language(language) {}

    int rowCount(const QModelIndex& parent) const override {
        // The table is flat: any valid parent index has no rows or columns.
        return parent.isValid() ? 0 : static_cast<int>(m_table.rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        // There is one column more than the table has, for the change kind in front; section 3
        // thus shows m_table.columns[2].
        return parent.isValid() ? 0 : static_cast<int>(m_table.columns.size()) + 1;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? Text(m_language, kIdsCompareChangeColumn)
                            : FromUtf8(m_table.columns[static_cast<std::size_t>(section - 1)]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // These reads use the row and column of the index directly, within the ranges rowCount and
        // columnCount report.
        const CompareRow& row = m_table.rows[static_cast<std::size_t>(index.row())];
        if (index.column() == 0) {
            if (role == Qt::DisplayRole)
                return Text(m_language, row.kind == RecordChangeKind::Added     ? kIdsCompareAdded
                                        : row.kind == RecordChangeKind::Removed ? kIdsCompareRemoved
                                                                                : kIdsCompareChanged);
            // For roles other than display, the kind column gets only the row's colour.
            return RowBrush(row, role);
        }
        // View column n, for n of 1 or more, is the record's cell n - 1.
        const CompareCell& cell = row.cells[static_cast<std::size_t>(index.column() - 1)];
        switch (role) {
            case Qt::DisplayRole:
                return FromUtf8(cell.text);
            case Qt::ToolTipRole:
                // Only a changed cell gets a tooltip, with its value before the change put into
                // the text.
                return cell.changed ? Text(m_language, kIdsCompareBefore).arg(FromUtf8(cell.before))
                                    : QVariant();
            case Qt::BackgroundRole:
                // A changed cell's yellow takes the place of its row's colour.
                return cell.changed ? QBrush(QColor(255, 224, 130)) : RowBrush(row, role);
            default:
                return {};
        }
    }

  private:
    static QVariant RowBrush(const CompareRow& row, int role) {
        // Changed records get no row colour, so only their differing cells stand out; added rows
        // are green and removed ones red.
        if (role != Qt::BackgroundRole || row.kind == RecordChangeKind::Changed)
            return {};
        return QBrush(row.kind == RecordChangeKind::Added ? QColor(200, 240, 200) : QColor(250, 205, 205));
    }

    CompareTable m_table;
    Language m_language;
};

QString FileName(const std::string& path) {
    // Only the file name part of the path is kept, for the title.
    return FromPath(text::FileNamePart(path));
}

}  // namespace

void ShowComparison(QWidget* parent, Category category, const std::string& before, int32_t clusterBefore,
                    const std::string& after, int32_t clusterAfter, SessionMode mode) {
    const QString title = Text(mode.language, kIdsCompareTitle).arg(FileName(before), FileName(after));
    ShownList listBefore;
    ShownList listAfter;
    std::string reason;
    CompareTable table;
    // Counts are indexed by the numeric value of each change's kind.
    std::size_t counts[3] = {0, 0, 0};
    {
        // The wait cursor lasts only for loading and comparing; the block ends it before any
        // message or dialog appears.
        const CWaitCursor wait;
        if (!FillPairToCompare({before, clusterBefore}, {after, clusterAfter}, category, mode, listBefore,
                               listAfter, reason)) {
            // The reason that FillPairToCompare gave is shown as the warning's text.
            UserMessages().Warning(parent, title, FromUtf8(reason));
            return;
        }
        const std::vector<RecordChange> changes = CompareLists(listBefore, listAfter);
        for (const RecordChange& change : changes)
            ++counts[static_cast<int>(change.kind)];
        table = MakeCompareTable(listBefore, listAfter, changes);
    }
    // An empty table means the files show no differing records.
    if (table.rows.empty()) {
        UserMessages().Information(parent, title, Text(mode.language, kIdsCompareEqual));
        return;
    }
    auto* dialog = new QDialog(parent);
    // The dialog is shown without exec and deletes itself on close, so this function returns at
    // once; the label, view, model and buttons are its descendants and go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    // The summary's arguments are, in order, the total number of rows, then the added, removed and
    // changed counts.
    layout->addWidget(new QLabel(Text(mode.language, kIdsCompareSummary)
                                     .arg(table.rows.size())
                                     .arg(counts[static_cast<int>(RecordChangeKind::Added)])
                                     .arg(counts[static_cast<int>(RecordChangeKind::Removed)])
                                     .arg(counts[static_cast<int>(RecordChangeKind::Changed)]),
                                 dialog));
    auto* view = new QTableView(dialog);
    view->setObjectName(QStringLiteral("differences"));
    // The model takes the table by move and is owned by the view.
    view->setModel(new CompareModel(std::move(table), mode.language, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultSectionSize(110);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // Close emits rejected, which closes the dialog, and WA_DeleteOnClose then deletes it.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(900, 500);
    dialog->show();
}

}  // namespace morvalen
