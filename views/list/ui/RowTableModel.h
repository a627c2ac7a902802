#pragma once

#include <QAbstractTableModel>

#include "views/list/ListSession.h"
#include "views/list/RowFilter.h"

namespace morvalen {

// The list's model: serves the shown rows directly, column c is slot c of a row, decoded for
// display only. Without a filter text row i is shown.rows[i]; with one, row i is the i-th table
// row the filter shows (TableRow). A cell whose column cuts its text offers the whole text as
// its tool tip, as label tips do; with the view that shows the model as its parent that is
// judged by the column's width and the view's font, without one every non-empty cell offers it.
// A header offers its column's tip (what it holds, in which unit) as its tool tip.
// Whoever changes the shown list tells the model (BeginChange/EndChange around a refill or
// edit; sort() sorts the whole table through the list session).
class RowTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // session and state must outlive the model.
    RowTableModel(ListSession& session, ListViewState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;

    // The column click (order is ignored: the session turns the sort column the other way, see
    // ListSession::SortBy), with the column's sort kind. Unfiltered, the selection and the
    // current row follow their records.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The same; returns the order applied (see SortRows).
    RowOrder SortByColumn(int column);

    // Bracket a replacement or an edit of the shown list (a model reset); the filter searches
    // the changed rows again.
    enum class Change { Edit, NewList };
    void BeginChange();
    void EndChange(Change change = Change::Edit);

    // The filter text (a model reset when it changes what is shown); Prepare builds the
    // filter's folded copy ahead of the first key.
    void SetFilterText(const QString& text);
    void PrepareFilter() { m_filter.Prepare(); }
    bool FilterPrepared() const { return m_filter.Prepared(); }
    const RowFilter& Filter() const { return m_filter; }
    // The table row of a model row, and the model row of a table row (-1 when filtered out).
    int TableRow(int row) const { return m_filter.TableRow(row); }
    int ShownRow(int tableRow) const { return m_filter.ShownRow(tableRow); }
    // Shows a table row whatever the filter text, until the text or the list changes.
    void KeepShown(int tableRow);

  private:
    bool CutsText(const QModelIndex& index, const QString& text) const;

    ListSession& m_session;
    ShownList& m_shown;
    ListViewState& m_state;
    RowFilter m_filter;
};

}  // namespace morvalen
