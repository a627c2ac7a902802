#pragma once

#include <string>
#include <vector>

#include "lists/ListFile.h"
#include "resources/Strings.h"
#include "table/ColumnSet.h"
#include "table/RowTable.h"
#include "text/FileIo.h"

namespace morvalen {

// What the list view shows of a list file besides its rows. headerNames holds every name of the
// file (they are all written back); columns holds at most the 19 columns a column set can have.
struct ListFileView {
    ColumnSet columns;
    std::vector<std::string> headerNames;
    bool longVariant = false;
    bool byteOrderMark = false;  // the file began with a UTF-8 byte order mark, written back on save
};

// The view of a parsed measurement point list: columns 0, 4, 5, 6, 7 sort as integers.
ListFileView MeasurementPointView(ListHeader header);

// The view of a parsed sensor list; a 12-name header first gets the offset column ("Offset mV"
// at 7, "0" in every row). Columns 1, 4, 5, 7 to 12 sort as integers.
ListFileView SensorView(ListHeader header, RowTable& rows);

// Empties rows and reads a measurement point list file into view and rows (cells in code page
// 1252). A file that cannot be read gives an empty view and no rows. The language names the
// bridge columns that an untagged 16-name header gets in Vaskrel4 mode.
text::FileResult ReadMeasurementPointRows(const std::string& path, bool vaskrel4, ListFileView& view,
                                          RowTable& rows, Language language = Language::German);

// The same for a sensor list file, with the format upgrades applied.
text::FileResult ReadSensorRows(const std::string& path, bool vaskrel4, Language language, ListFileView& view,
                                RowTable& rows);

}  // namespace morvalen
