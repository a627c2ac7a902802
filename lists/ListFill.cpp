/*
 * Builds the list view of measurement point and sensor list files. ReadListFile fills a header and
 * rows, and MakeView then turns each shown header name into a column title with a sort kind chosen
 * by its position. A sensor header with exactly one name fewer than the short layout first gets an
 * offset column. The column is inserted at the same place in the names and in every row, so
 * positions line up with the long layout. FieldSortKinds gives the same kinds by raw file field,
 * allowing for that insertion, so fields can be checked before it happens.
 */
#include "lists/ListFill.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "table/MslSlots.h"
#include "table/ShortSensorSlots.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

// Only the title is cut to this many code page bytes; headerNames keep the full name for writing
// back.
constexpr std::size_t kHeaderTextLimit = 255;
// A short sensor header without its offset column has this many names.
constexpr std::size_t kNamesWithoutOffset = kShortSensorSlots - 1;
constexpr std::size_t kOffsetColumn = kShortSensorSlotOffset;
constexpr std::string_view kOffsetName = "Offset mV";

// Columns past the names of a header are not shown, nor those past the stored widths.
std::size_t ShownColumns(std::size_t nameCount) {
    return std::min<std::size_t>(nameCount, kStoredColumnWidths);
}

// The header is moved in, so its names move into the view without a copy; sortKind is asked once
// per shown column index.
ListFileView MakeView(ListHeader header, SortKind (*sortKind)(std::size_t column)) {
    ListFileView view;
    view.longVariant = header.longVariant;
    view.byteOrderMark = header.byteOrderMark;
    view.headerNames = std::move(header.names);
    const std::size_t shown = ShownColumns(view.headerNames.size());
    view.columns.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        // The name is cut before conversion, so the limit counts single-byte code page 1252
        // characters, and the UTF-8 title can be longer.
        const std::string_view name = std::string_view(view.headerNames[i]).substr(0, kHeaderTextLimit);
        ColumnSpec& column = view.columns.emplace_back();
        column.title = text::Cp1252ToUtf8(name);
        column.sortKind = sortKind(i);
    }
    return view;
}

// Shifts every field from the offset column on one place right, so rows longer than the short
// layout keep all their fields.
void InsertOffsetColumn(std::vector<std::string>& names, RowTable& rows) {
    // Name and rows take the new slot at the same index, so headerNames[i] still names field i of
    // every row; "0" fills the new field.
    names.insert(names.begin() + kOffsetColumn, std::string(kOffsetName));
    rows.InsertSlotInEveryRow(kOffsetColumn, "0");
}

// Real columns are looked up first, so a column listed in both sets sorts as Real; a column in
// neither sorts as Text.
SortKind KindIn(std::size_t column, std::initializer_list<std::size_t> integerColumns,
                std::initializer_list<std::size_t> realColumns) {
    if (std::find(realColumns.begin(), realColumns.end(), column) != realColumns.end())
        return SortKind::Real;
    if (std::find(integerColumns.begin(), integerColumns.end(), column) != integerColumns.end())
        return SortKind::Integer;
    return SortKind::Text;
}

}  // namespace

SortKind MeasurementPointSortKind(std::size_t column) {
    // The two columns past the standard ones sort as integers too.
    return KindIn(column, {kMslSlotNumber, kMslStandardSlots, kMslStandardSlots + 1},
                  {kMslSlotRangeFrom, kMslSlotRangeTo});
}

SortKind SensorSortKind(std::size_t column) {
    // By position, the same for the long layout.
    return KindIn(column, {kShortSensorSlotDesignation},
                  {kShortSensorSlotSensorSignal, kShortSensorSlotNominalValue, kShortSensorSlotOffset,
                   kShortSensorSlotLowerElectrical, kShortSensorSlotLowerPhysical,
                   kShortSensorSlotUpperElectrical, kShortSensorSlotUpperPhysical, kShortSensorSlotSupply});
}

bool GetsOffsetColumn(std::size_t nameCount) {
    // Only the exact count triggers the insertion; a header with one name more or fewer is left as
    // it is.
    return nameCount == kNamesWithoutOffset;
}

std::vector<SortKind> FieldSortKinds(Category category, const ListHeader& header) {
    const std::size_t fields = header.names.size();
    std::vector<SortKind> kinds(fields, SortKind::Text);
    if (category == Category::Sensor) {
        const bool offsetInserted = GetsOffsetColumn(fields);
        // Counted after the insertion, because the view shows one column more than the file has
        // fields.
        const std::size_t shown = ShownColumns(fields + (offsetInserted ? 1 : 0));
        for (std::size_t field = 0; field < fields; ++field) {
            // For example, with the offset inserted, the file field at kOffsetColumn is shown one
            // column to the right, so it takes that column's kind.
            const std::size_t column = offsetInserted && field >= kOffsetColumn ? field + 1 : field;
            if (column < shown)
                kinds[field] = SensorSortKind(column);
        }
    } else if (category == Category::Msl) {
        for (std::size_t field = 0; field < ShownColumns(fields); ++field)
            kinds[field] = MeasurementPointSortKind(field);
    }
    return kinds;
}

ListFileView MeasurementPointView(ListHeader header) {
    return MakeView(std::move(header), MeasurementPointSortKind);
}

ListFileView SensorView(ListHeader header, RowTable& rows) {
    // The insertion must come before MakeView so that titles and sort kinds see the shifted
    // positions.
    if (GetsOffsetColumn(header.names.size()))
        InsertOffsetColumn(header.names, rows);
    return MakeView(std::move(header), SensorSortKind);
}

text::FileResult ReadMeasurementPointRows(const std::string& path, bool vaskrel4, ListFileView& view,
                                          RowTable& rows, Language language) {
    // Clearing first means a failed read leaves no rows from an earlier file.
    rows.clear();
    ListHeader header;
    text::FileResult result = ReadListFile(path, vaskrel4, language, header, rows);
    // The view is rebuilt even when the read failed, then from whatever header ReadListFile left.
    view = MeasurementPointView(std::move(header));
    return result;
}

text::FileResult ReadSensorRows(const std::string& path, bool vaskrel4, Language language, ListFileView& view,
                                RowTable& rows) {
    rows.clear();
    ListHeader header;
    text::FileResult result = ReadListFile(path, vaskrel4, language, header, rows);
    view = SensorView(std::move(header), rows);
    return result;
}

}  // namespace morvalen
