/*
 * Presents the session's shown list as a flat table model whose rows are only those the filter
 * lets through, in the session's order. data maps each view row to its table row and each column
 * to a slot of that row, and gives a tooltip only when the view cuts the cell's text. Sorting goes
 * through the session and then either moves the persistent indexes or resets the model. Changes
 * made from outside must be wrapped in BeginChange and EndChange, so that the filter is rebuilt
 * inside a model reset.
 */
#include "views/list/ui/RowTableModel.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>
#include <vector>

#include "resources/ui/QtText.h"
#include "views/list/CellText.h"
#include "views/list/RowSorter.h"

namespace morvalen {

RowTableModel::RowTableModel(ListSession& session, ListViewState& state, QObject* parent)
    : QAbstractTableModel(parent),
      m_session(session),
      m_shown(session.Shown()),
      m_state(state),
      m_filter(session.Shown()) {}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    // Under a filter this counts the rows the filter shows, not the rows of the table.
    return parent.isValid() ? 0 : static_cast<int>(m_filter.ShownCount());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.columns.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // View rows count only the shown rows; TableRow turns a view row into the table row it stands
    // for.
    const RowView row = m_shown.rows[static_cast<std::size_t>(TableRow(index.row()))];
    const std::size_t slot = SlotOfColumn(m_shown.columns, static_cast<std::size_t>(index.column()));
    const QString text = FromUtf8(CellUtf8(row, slot, m_shown.encoding));
    if (role == Qt::ToolTipRole && !CutsText(index, text))
        return {};
    return text;
}

bool RowTableModel::CutsText(const QModelIndex& index, const QString& text) const {
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1Char('\n')))
        return true;  // one line of the row shows only part of it
    const auto* view = qobject_cast<const QAbstractItemView*>(QObject::parent());
    // Without a view as parent the width cannot be measured, so the text counts as cut and always
    // gets a tip.
    if (view == nullptr)
        return true;
    // The margins the item delegate leaves on either side of the text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // For example, if the metric is 2 the margin is 3, and a 100-pixel cell holds text up to 94
    // pixels wide before it counts as cut.
    return view->fontMetrics().horizontalAdvance(text) > view->visualRect(index).width() - 2 * margin;
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        section < 0 || section >= static_cast<int>(m_shown.columns.size())) {
        return {};
    }
    const ColumnSpec& column = m_shown.columns[static_cast<std::size_t>(section)];
    // As rich text the tip is broken into lines of a readable width instead of one long line.
    if (role == Qt::ToolTipRole)
        return column.tip.empty()
                   ? QVariant()
                   : QVariant(Qt::convertFromPlainText(FromUtf8(column.tip), Qt::WhiteSpaceNormal));
    return FromUtf8(column.title);
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected and dragged; supportedDragActions limits a drag to copying.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions RowTableModel::supportedDragActions() const {
    return Qt::CopyAction;
}

void RowTableModel::sort(int column, Qt::SortOrder) {
    // The sort order Qt passes is not used; SortBy gets only the column and the view state.
    SortByColumn(column);
}

RowOrder RowTableModel::SortByColumn(int column) {
    // A column out of range sorts nothing and returns an empty order.
    if (column < 0 || column >= columnCount())
        return {};
    // Filtered, the shown rows are others after the sort: a reset, not a moved layout.
    if (m_filter.Active()) {
        beginResetModel();
        RowOrder order = m_session.SortBy(column, m_state);
        m_filter.RowsChanged();
        endResetModel();
        return order;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    RowOrder order = m_session.SortBy(column, m_state);
    m_filter.RowsChanged();
    // The selection and the current row are persistent indexes: they move with their rows.
    const QModelIndexList from = persistentIndexList();
    if (!order.empty() && !from.isEmpty()) {
        // moved is indexed by a row's old place and gives its new one; each persistent index moves
        // there in the same column, and invalid indexes stay invalid.
        const std::vector<std::size_t> moved = NewPositions(order);
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from)
            to.append(index.isValid()
                          ? this->index(static_cast<int>(moved[static_cast<std::size_t>(index.row())]),
                                        index.column())
                          : QModelIndex());
        changePersistentIndexList(from, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return order;
}

// BeginChange and EndChange bracket any outside change to the session's rows, so the filter is
// brought up to date inside one model reset.
void RowTableModel::BeginChange() {
    beginResetModel();
}

void RowTableModel::EndChange(Change change) {
    // A new list and a change of rows reach the filter through different calls.
    if (change == Change::NewList)
        m_filter.ListReplaced();
    else
        m_filter.RowsChanged();
    endResetModel();
}

void RowTableModel::SetFilterText(const QString& text) {
    const std::string utf8 = ToUtf8(text);
    // Text that is the same in UTF-8 does nothing, so setting it again resets neither the
    // selection nor the current row.
    if (utf8 == m_filter.Text())
        return;
    beginResetModel();
    m_filter.SetText(utf8);
    endResetModel();
}

void RowTableModel::KeepShown(int tableRow) {
    // A row the filter already shows needs no reset; otherwise the filter is told to keep that row
    // shown, which changes the shown rows and so resets the model.
    if (m_filter.ShownRow(tableRow) >= 0)
        return;
    beginResetModel();
    m_filter.KeepShown(tableRow);
    endResetModel();
}

}  // namespace morvalen
