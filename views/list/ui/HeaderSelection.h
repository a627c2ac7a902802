#pragma once

class QTableView;

namespace morvalen {

// Gives a table view's headers a selection of their own that stays empty. The list's headers
// highlight no sections, yet Qt's header asks for every section it paints whether the columns
// beside it are wholly selected, and answers that by walking every row of the selection: with a
// million rows selected each paint of the header held the window for over 100 ms. The view's
// own selection is untouched. Call it after the view's model and selection model are set.
void KeepHeadersOutOfSelection(QTableView& view);

}  // namespace morvalen
