/*
 * Declares the table model behind the detail pane's value table. It holds the current signal's
 * value descriptions as a flat list of rows with two columns, a value and its description. The
 * column headers are in the pane's language.
 */
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "resources/Strings.h"
#include "views/detail/ValueDescriptions.h"

namespace morvalen {

// The current signal's value descriptions as a two-column table: value, description.
class ValueDescriptionModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // kColumnCount comes last, so it equals the number of columns (2) and bounds the section
    // loops.
    enum Column { kValueColumn, kDescriptionColumn, kColumnCount };

    explicit ValueDescriptionModel(Language language, QObject* parent = nullptr);

    void Show(std::vector<ValueDescription> values);
    void SetLanguage(Language language);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    Language m_language;
    std::vector<ValueDescription> m_values;
};

}  // namespace morvalen
