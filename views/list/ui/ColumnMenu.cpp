/*
 * Builds the list header's column menu and runs it modally at the given point: one checkable entry
 * per shown column, titled from the column set, then an entry that shows them all.
 */
#include "views/list/ui/ColumnMenu.h"

#include <QHeaderView>
#include <QMenu>

#include "resources/StringIds.h"
#include "resources/ui/QtText.h"
#include "resources/ui/Texts.h"
#include "views/list/ui/ViewCANList.h"

namespace morvalen {

void OpenColumnMenu(CViewCANList& list, Language language, const QPoint& globalPos) {
    const ColumnSet& columns = list.Shown().columns;
    // With no columns there is no menu.
    if (columns.empty())
        return;
    QMenu menu(&list);
    const QHeaderView& header = *list.horizontalHeader();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c);
        QAction* entry = menu.addAction(FromUtf8(columns[c].title));
        entry->setCheckable(true);
        // The check state is read from the header, so columns hidden now start unchecked.
        entry->setChecked(!header.isSectionHidden(column));
        // Column 0 is the name column: its entry cannot be toggled, and Show all also starts at
        // column 1.
        entry->setEnabled(column != 0);
        QObject::connect(entry, &QAction::toggled, &list,
                         [&list, column](bool shown) { list.SetColumnShown(column, shown); });
    }
    menu.addSeparator();
    QObject::connect(menu.addAction(Text(language, kIdsShowAllColumns)), &QAction::triggered, &list, [&list] {
        for (int column = 1; column < list.model()->columnCount(); ++column)
            list.SetColumnShown(column, true);
    });
    // exec blocks until the menu closes, so the lambdas that capture list by reference run only
    // while this call is active.
    menu.exec(globalPos);
}

}  // namespace morvalen
