#include "lists/ListFill.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "table/MslSlots.h"
#include "table/ShortSensorSlots.h"
#include "text/CodePage.h"

namespace morvalen {
namespace {

constexpr std::size_t kHeaderTextLimit = 255;
// A short sensor header without its offset column has this many names.
constexpr std::size_t kNamesWithoutOffset = kShortSensorSlots - 1;
constexpr std::size_t kOffsetColumn = kShortSensorSlotOffset;
constexpr std::string_view kOffsetName = "Offset mV";

ListFileView MakeView(ListHeader header, std::initializer_list<std::size_t> integerColumns,
                      std::initializer_list<std::size_t> realColumns) {
    ListFileView view;
    view.longVariant = header.longVariant;
    view.byteOrderMark = header.byteOrderMark;
    view.headerNames = std::move(header.names);
    const std::size_t shown = std::min<std::size_t>(view.headerNames.size(), kStoredColumnWidths);
    view.columns.reserve(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string_view name = std::string_view(view.headerNames[i]).substr(0, kHeaderTextLimit);
        const bool integer =
            std::find(integerColumns.begin(), integerColumns.end(), i) != integerColumns.end();
        const bool real = std::find(realColumns.begin(), realColumns.end(), i) != realColumns.end();
        ColumnSpec& column = view.columns.emplace_back();
        column.title = text::Cp1252ToUtf8(name);
        column.sortKind = real ? SortKind::Real : integer ? SortKind::Integer : SortKind::Text;
    }
    return view;
}

// Shifts every field from the offset column on one place right, so rows longer than the short
// layout keep all their fields.
void InsertOffsetColumn(std::vector<std::string>& names, RowTable& rows) {
    names.insert(names.begin() + kOffsetColumn, std::string(kOffsetName));
    rows.InsertSlotInEveryRow(kOffsetColumn, "0");
}

}  // namespace

ListFileView MeasurementPointView(ListHeader header) {
    // The two columns past the standard ones sort as integers too.
    return MakeView(std::move(header), {kMslSlotNumber, kMslStandardSlots, kMslStandardSlots + 1},
                    {kMslSlotRangeFrom, kMslSlotRangeTo});
}

ListFileView SensorView(ListHeader header, RowTable& rows) {
    if (header.names.size() == kNamesWithoutOffset)
        InsertOffsetColumn(header.names, rows);
    // By position, the same for the long layout.
    return MakeView(std::move(header), {kShortSensorSlotDesignation},
                    {kShortSensorSlotSensorSignal, kShortSensorSlotNominalValue, kShortSensorSlotOffset,
                     kShortSensorSlotLowerElectrical, kShortSensorSlotLowerPhysical,
                     kShortSensorSlotUpperElectrical, kShortSensorSlotUpperPhysical, kShortSensorSlotSupply});
}

text::FileResult ReadMeasurementPointRows(const std::string& path, bool vaskrel4, ListFileView& view,
                                          RowTable& rows, Language language) {
    rows.clear();
    ListHeader header;
    text::FileResult result = ReadListFile(path, vaskrel4, language, header, rows);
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
