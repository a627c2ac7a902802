#include "views/list/ui/RowTableModel.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>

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
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ListRow& row = m_shown.rows[static_cast<std::size_t>(index.row())];
    const std::string bytes = CellUtf8(row, static_cast<std::size_t>(index.column()), m_shown.encoding);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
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
    if (view == nullptr)
        return true;
    // The margins the item delegate leaves on either side of the text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) > view->visualRect(index).width() - 2 * margin;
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
