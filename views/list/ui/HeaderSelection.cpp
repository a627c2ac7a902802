/*
 * Gives a table view's two headers one shared selection model over the view's model, in which
 * nothing is ever selected.
 */
#include "views/list/ui/HeaderSelection.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace morvalen {

void KeepHeadersOutOfSelection(QTableView& view) {
    auto* none = new QItemSelectionModel(view.model(), &view);
    view.horizontalHeader()->setSelectionModel(none);
    view.verticalHeader()->setSelectionModel(none);
}

}  // namespace morvalen
