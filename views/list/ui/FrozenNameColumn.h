#pragma once

#include <QTableView>

namespace morvalen {

// Keeps a list's name column (column 0) in view while the list scrolls sideways: a second view
// over the list's model and selection that shows column 0 only, laid over the list's left edge.
// The mouse on its rows acts on the list underneath (rows are selected whole, so the row is the
// same); its header sorts by the name column, resizes it and opens the header's menu as the
// list's own header does. Owned by the list.
class FrozenNameColumn : public QTableView {
    Q_OBJECT

  public:
    explicit FrozenNameColumn(QTableView& list);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows column 0 only, as wide as the list's, and lays itself over the list.
    void Follow();
    void Place();

    QTableView& m_list;
};

}  // namespace morvalen
