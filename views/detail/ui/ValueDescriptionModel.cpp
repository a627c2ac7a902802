/*
 * A flat table model over the current signal's value descriptions. Show replaces all rows with a
 * model reset. SetLanguage changes only the header texts, because cell texts come straight from
 * the file's bytes as UTF-8. Both display and tool-tip roles return the cell text, and the header
 * is translated on each request.
 */
#include "views/detail/ui/ValueDescriptionModel.h"

#include "resources/ui/Texts.h"

namespace morvalen {

ValueDescriptionModel::ValueDescriptionModel(Language language, QObject* parent)
    : QAbstractTableModel(parent), m_language(language) {}

void ValueDescriptionModel::Show(std::vector<ValueDescription> values) {
    // Stepping through a list mostly passes signals without descriptions: nothing to reset then.
    if (values.empty() && m_values.empty())
        return;
    // The new list can differ in every row and in its length, so views are told to drop everything
    // they know.
    beginResetModel();
    m_values = std::move(values);
    endResetModel();
}

void ValueDescriptionModel::SetLanguage(Language language) {
    m_language = language;
    // Views ask for both column headers again and get them in the new language; the cells are
    // unchanged.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int ValueDescriptionModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so the model stays a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_values.size());
}

int ValueDescriptionModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ValueDescriptionModel::data(const QModelIndex& index, int role) const {
    // The tool tip repeats the cell, so a description cut off by the table (word wrap is off) can
    // still be read whole.
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const ValueDescription& value = m_values[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case kValueColumn:
            return FromUtf8(value.value);
        case kDescriptionColumn:
            return FromUtf8(value.description);
        default:
            return QVariant();
    }
}

QVariant ValueDescriptionModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers, which the table hides, and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case kValueColumn:
            return Text(m_language, kIdsDetailValue);
        case kDescriptionColumn:
            return Text(m_language, kIdsDetailDescription);
        default:
            return QVariant();
    }
}

}  // namespace morvalen
