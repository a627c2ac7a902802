#pragma once

#include <string>
#include <vector>

#include "table/Category.h"
#include "table/ColumnSet.h"
#include "table/RowTable.h"

namespace morvalen {

// What the list shows, and for a measurement point or sensor list the file it belongs to:
// row i of the list is rows[i]; column c shows slot c of it. Every save of the rows goes to
// listPath, never to a path worked out again from the catalogue's selection.
struct ShownList {
    Category category = Category::Can;
    ColumnSet columns;
    CellEncoding encoding = CellEncoding::Cp1252;
    std::vector<std::string> headerNames;  // every name of the list file shown (list files only)
    bool longVariant = false;              // the sensor list's tag line named the long layout
    bool byteOrderMark = false;            // the list file began with a UTF-8 byte order mark
    RowTable rows;
    // The measurement point or sensor list file the rows were read from; empty for CAN and
    // FIBEX rows, for no file, and for a file that could not be read completely.
    std::string listPath;

    // True when the rows are a list file's that was read completely: the editing commands
    // may change them and write them back to listPath.
    bool IsEditableListFile() const {
        return (category == Category::Msl || category == Category::Sensor) && !listPath.empty() &&
               !headerNames.empty();
    }
};

}  // namespace morvalen
