#pragma once

#include <QAbstractTableModel>

#include "views/list/ListFill.h"

namespace morvalen {

// The list's model: serves the shown rows directly, row i is shown.rows[i] and column c
// slot c of it, decoded for display only. A cell whose column cuts its text offers the whole
// text as its tool tip, as label tips do; with the view that shows the model as its parent
// that is judged by the column's width and the view's font, without one every non-empty
// cell offers it. Whoever changes the shown list tells the model
// (BeginChange/EndChange around a refill or edit; sort() sorts through the core).
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // shown and state must outlive the model.
    RowTableModel(ShownList& shown, ListViewState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;

    // The column click: ascending always (order is ignored), with the column's sort kind;
    // rows keep their selection by position.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Bracket a replacement or an edit of the shown list (a model reset).
    void BeginChange();
    void EndChange();

  private:
    bool CutsText(const QModelIndex& index, const QString& text) const;

    ShownList& m_shown;
    ListViewState& m_state;
};

}  // namespace morvalen
