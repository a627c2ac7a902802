#pragma once

#include <string>
#include <vector>

#include "lists/ListFile.h"
#include "resources/Strings.h"
#include "table/Category.h"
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

// How column sorts in a measurement point list: 0, 6 and 7 as integers, 4 and 5 as reals.
SortKind MeasurementPointSortKind(std::size_t column);
// How column sorts in a sensor list, by position in either layout: 1 as integer, 4, 5 and 7 to
// 12 as reals.
SortKind SensorSortKind(std::size_t column);

// Whether a sensor list header of nameCount names gets the offset column.
bool GetsOffsetColumn(std::size_t nameCount);

// For each field a data line of a list file with header can have within its header: the sort
// kind of the column the list shows that field in, Text for a field no column shows.
std::vector<SortKind> FieldSortKinds(Category category, const ListHeader& header);

// The view of a parsed measurement point list, sorted as MeasurementPointSortKind says.
ListFileView MeasurementPointView(ListHeader header);

// The view of a parsed sensor list, sorted as SensorSortKind says; a 12-name header first gets
// the offset column ("Offset mV" at 7, "0" in every row).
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
