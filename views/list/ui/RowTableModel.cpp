#include "views/list/ui/RowTableModel.h"

#include "views/list/CellText.h"

namespace morvalen {

RowTableModel::RowTableModel(ShownList& shown, ListViewState& state, QObject* parent)
    : QAbstractTableModel(parent), m_shown(shown), m_state(state) {}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.rows.size());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.columns.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ListRow& row = m_shown.rows[static_cast<std::size_t>(index.row())];
    const std::string text = CellUtf8(row, static_cast<std::size_t>(index.column()), m_shown.encoding);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(m_shown.columns.size())) {
        return {};
    }
    const std::string& title = m_shown.columns[static_cast<std::size_t>(section)].title;
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions RowTableModel::supportedDragActions() const {
    return Qt::CopyAction;
}

void RowTableModel::sort(int column, Qt::SortOrder) {
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    SortShownList(m_shown, m_state, column);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RowTableModel::BeginChange() {
    beginResetModel();
}

void RowTableModel::EndChange() {
    endResetModel();
}

}  // namespace morvalen
