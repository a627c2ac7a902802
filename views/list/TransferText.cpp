/*
 * Turns selected list rows into transfer text, one record per row. Each record is a prefix, then
 * items ended by tabs, then a suffix; the items are key:value pairs, or bare values for the long
 * sensor form. The layouts are constant tables of Field entries, each naming a key, the slot it
 * reads and how the value is made. RecordOf picks a layout for each row, TransferBuilder writes
 * it, and BuildPart covers a range of the selection. Build uses BuildPart for the whole text at
 * once, and TransferTextSlices uses it piece by piece. The text comes either as raw cell bytes or
 * decoded to UTF-8 with the list's encoding.
 */
#include "views/list/TransferText.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "table/LongSensorSlots.h"
#include "table/MslSlots.h"
#include "table/ShortSensorSlots.h"
#include "text/NumberFormat.h"
#include "text/NumberRead.h"
#include "views/list/CellText.h"

namespace morvalen {
namespace {

enum class ValueRule {
    Text,          // the cell text
    Integer,       // "%d" of the integer read of the cell text
    Fixed11,       // the text "11"
    TextOr1Point0  // the cell text, "1.0" when it is empty
};

// column is a slot index read through TransferBuilder::Cell, not a position in the ColumnSet; end
// is the byte written after the value, a tab unless the entry says otherwise.
struct Field {
    const char* key;  // nullptr: the value stands alone
    int column;
    ValueRule rule = ValueRule::Text;
    char end = '\t';
};

struct RecordForm {
    const char* prefix;
    const Field* fields;
    std::size_t fieldCount;
    const char* suffix;
};

// The CAN record of a row from a CAN list; only the word length is rewritten through the integer
// read, and the other values are copied as cell text.
constexpr Field kCanFromCanList[] = {
    {"Typ", kCanSlotName},
    {"Bezeichnung", kCanSlotComment},
    {"Einheit", kCanSlotUnit},
    {"CanID", kCanSlotId},
    {"CANDatenBytes", kCanSlotDataLength},
    {"CANStartBit", kCanSlotStartBit},
    {"CANWortLaenge", kCanSlotLength, ValueRule::Integer},
    {"CANFormat", kCanSlotFormat},
    {"CAN11Bit", kCanSlotIdWidth},
    {"CANFaktor", kCanSlotFactor},
    {"CANOffset", kCanSlotOffset},
};

// The CAN record of a FIBEX row that has a CAN frame. The keys match kCanFromCanList, but CAN11Bit
// is always the text 11, so its column of -1 is never read.
constexpr Field kCanFromFibexList[] = {
    {"Typ", kFibexSlotName},
    {"Bezeichnung", kFibexSlotLongName},
    {"Einheit", kFibexSlotUnit},
    {"CanID", kFibexSlotCanId},
    {"CANDatenBytes", kFibexSlotFrameBytes},
    {"CANStartBit", kFibexSlotStartBit},
    {"CANWortLaenge", kFibexSlotLength, ValueRule::Integer},
    {"CANFormat", kFibexSlotDataType},
    {"CAN11Bit", -1, ValueRule::Fixed11},
    {"CANFaktor", kFibexSlotFactor},
    {"CANOffset", kFibexSlotOffset},
};

// The record of a FIBEX row with a negative CAN id: the slot id goes under the CanID key, and an
// empty factor is written as 1.0.
constexpr Field kFibex[] = {
    {"Typ", kFibexSlotName},
    {"Bezeichnung", kFibexSlotLongName},
    {"Einheit", kFibexSlotUnit},
    {"FBXScaleFrom", kFibexSlotLowerLimit},
    {"FBXScaleTo", kFibexSlotUpperLimit},
    {"CanID", kFibexSlotSlotId},
    {"FBXBaseCycle", kFibexSlotBaseCycle},
    {"FBXCycleRepetition", kFibexSlotCycleRepetition},
    {"CANDatenBytes", kFibexSlotFrameBytes},
    {"CANStartBit", kFibexSlotStartBit},
    {"CANWortLaenge", kFibexSlotLength, ValueRule::Integer},
    {"CANFormat", kFibexSlotDataType},
    {"CANByteOrder", kFibexSlotByteOrder},
    {"CANFaktor", kFibexSlotFactor, ValueRule::TextOr1Point0},
    {"CANOffset", kFibexSlotOffset},
};

// MSL records carry no prefix of their own. The single MSL:\t start of the whole text comes from
// BuildPart, and each record ends with the tab after its last value.
constexpr Field kMsl[] = {
    {"Mnr", kMslSlotNumber},
    {"Name", kMslSlotName},
    {"Einheit", kMslSlotUnit},
    {"Pol", kMslSlotPolarity},
    {"BereichSollVon", kMslSlotRangeFrom},
    {"BereichSollBis", kMslSlotRangeTo},
};

// The last item still ends with a tab, and the suffix LF then closes the record.
constexpr Field kShortSensor[] = {
    {"Typ", kShortSensorSlotType},
    {"Bezeichnung", kShortSensorSlotDesignation},
    {"Seriennr", kShortSensorSlotSerialNumber},
    {"SensorSignal", kShortSensorSlotSensorSignal},
    {"SensorNennwert", kShortSensorSlotNominalValue},
    {"Einheit", kShortSensorSlotUnit},
    {"SensorOffset", kShortSensorSlotOffset},
    {"UeVon", kShortSensorSlotLowerElectrical},
    {"PhysVon", kShortSensorSlotLowerPhysical},
    {"UeBis", kShortSensorSlotUpperElectrical},
    {"PhysBis", kShortSensorSlotUpperPhysical},
    {"Versorgung", kShortSensorSlotSupply},
    {"Kalibrierdatum", kShortSensorSlotCalibrationDate},
};

// Bare values in a fixed order; the last one ends with LF instead of a tab, so each record ends
// its line.
constexpr Field kLongSensor[] = {
    {nullptr, kSensorSlotAmplifier},
    {nullptr, kSensorSlotType},
    {nullptr, kSensorSlotComment},
    {nullptr, kSensorSlotSerialNumber},
    {nullptr, kSensorSlotCalibrationDate},
    {nullptr, kSensorSlotSensorSignal},
    {nullptr, kSensorSlotNominalValue},
    {nullptr, kSensorSlotUnit},
    {nullptr, kSensorSlotOffset},
    {nullptr, kSensorSlotLowerElectrical},
    {nullptr, kSensorSlotLowerPhysical},
    {nullptr, kSensorSlotUpperElectrical},
    {nullptr, kSensorSlotUpperPhysical},
    {nullptr, kSensorSlotCoupling},
    {nullptr, kSensorSlotInputType},
    {nullptr, kSensorSlotFilter},
    {nullptr, kSensorSlotBridgeType},
    {nullptr, kSensorSlotBridgeSupply},
    {nullptr, kSensorSlotKind, ValueRule::Text, '\n'},
};

// N comes from the array's type, so a form's field count always matches its table.
template <std::size_t N>
constexpr RecordForm Form(const char* prefix, const Field (&fields)[N], const char* suffix = "") {
    return {prefix, fields, N, suffix};
}

constexpr RecordForm kCanRecordOfCanList = Form("CAN:\t", kCanFromCanList);
constexpr RecordForm kCanRecordOfFibexList = Form("CAN:\t", kCanFromFibexList);
constexpr RecordForm kFibexRecord = Form("FIBEX:\t", kFibex);
constexpr RecordForm kMslRecord = Form("", kMsl);
constexpr RecordForm kShortSensorRecord = Form("SEN:\t", kShortSensor, "\n");
constexpr RecordForm kLongSensorRecord = Form("SEN:Vaskrel2\t", kLongSensor);

class TransferBuilder {
  public:
    TransferBuilder(const ColumnSet& columns, const CellEncoding* decodeAs)
        : m_slotLimit(SlotLimit(columns)), m_decodeAs(decodeAs) {}

    void AppendRecord(RowView row, const RecordForm& form, std::string& out) const {
        out += form.prefix;
        for (std::size_t f = 0; f < form.fieldCount; ++f) {
            const Field& field = form.fields[f];
            if (field.key != nullptr) {
                out += field.key;
                out += ':';
            }
            AppendValue(row, field, out);
            out += field.end;
        }
        out += form.suffix;
    }

    // A slot at or past the limit reads as empty, and so does a negative column, which the cast
    // turns into a huge slot. Example: columns showing slots 0, 2 and 5 give a limit of 6, so slot
    // 7 yields an empty value.
    std::string_view Cell(RowView row, int column) const {
        const auto slot = static_cast<std::size_t>(column);
        return slot < m_slotLimit ? SlotText(row, slot) : std::string_view();
    }

  private:
    // One past the largest slot any column shows; 0 for an empty column set, which leaves every
    // cell empty.
    static std::size_t SlotLimit(const ColumnSet& columns) {
        std::size_t limit = 0;
        for (std::size_t c = 0; c < columns.size(); ++c)
            limit = std::max(limit, SlotOfColumn(columns, c) + 1);
        return limit;
    }

    // Integer and Fixed11 write their value and return. TextOr1Point0 checks the raw cell bytes
    // for emptiness and otherwise shares the plain text path with Text.
    void AppendValue(RowView row, const Field& field, std::string& out) const {
        switch (field.rule) {
            case ValueRule::Integer:
                out += text::FormatInt(text::ReadInteger(Cell(row, field.column)));
                return;
            case ValueRule::Fixed11:
                out += "11";
                return;
            case ValueRule::TextOr1Point0:
                if (Cell(row, field.column).empty()) {
                    out += "1.0";
                    return;
                }
                break;
            case ValueRule::Text:
                break;
        }
        AppendText(row, field.column, out);
    }

    // A tab, LF or CR inside a value would end the item or the record for the receiver.
    void AppendText(RowView row, int column, std::string& out) const {
        // Only the bytes appended by this call are scanned below, so earlier records keep their
        // separators.
        const std::size_t start = out.size();
        const std::string_view value = Cell(row, column);
        // Without an encoding the raw bytes go over; with one, an empty cell is skipped without a
        // decode call.
        if (m_decodeAs == nullptr) {
            out += value;
        } else if (!value.empty()) {
            // Decoded as the list shows the cell: a CAN row carries its file's encoding.
            out += CellUtf8(row, static_cast<std::size_t>(column), *m_decodeAs);
        }
        // Example: a cell holding a, tab, b goes over as "a b".
        for (std::size_t k = start; k < out.size(); ++k) {
            if (out[k] == '\t' || out[k] == '\n' || out[k] == '\r')
                out[k] = ' ';
        }
    }

    std::size_t m_slotLimit;  // past the last slot a column shows
    const CellEncoding* m_decodeAs;
};

// Only the FIBEX form chooses per row. Can and None both fall through to the CAN-list layout, but
// BuildPart returns before asking for any record when the form is None.
const RecordForm& RecordOf(const TransferBuilder& builder, RowView row, TransferForm form) {
    switch (form) {
        case TransferForm::Fibex:
            // FIBEX rows with a negative "CAN Id" have no CAN frame: they go over as FIBEX records.
            return text::ReadInteger(builder.Cell(row, kFibexSlotCanId)) < 0 ? kFibexRecord
                                                                             : kCanRecordOfFibexList;
        case TransferForm::Msl:
            return kMslRecord;
        case TransferForm::ShortSensor:
            return kShortSensorRecord;
        case TransferForm::LongSensor:
            return kLongSensorRecord;
        case TransferForm::Can:
        case TransferForm::None:
            break;
    }
    return kCanRecordOfCanList;
}

// Appends the records of selectedRows[first, end) to out; the text's start before the first.
void BuildPart(const RowTable& rows, const ColumnSet& columns, const std::vector<int>& selectedRows,
               std::size_t first, std::size_t end, TransferForm form, const CellEncoding* decodeAs,
               std::string& out) {
    // With no form nothing is written, not even the MSL start.
    if (form == TransferForm::None)
        return;
    // The MSL start belongs to the text as a whole, so only the part that begins at the first
    // selected row writes it; later slices do not repeat it.
    if (form == TransferForm::Msl && first == 0)
        out += "MSL:\t";
    const TransferBuilder builder(columns, decodeAs);
    // An end past the selection is clamped here. A selected row outside the table is skipped and
    // leaves no record.
    for (std::size_t k = first; k < end && k < selectedRows.size(); ++k) {
        const int r = selectedRows[k];
        if (r < 0 || static_cast<std::size_t>(r) >= rows.size())
            continue;
        RowView row = rows[static_cast<std::size_t>(r)];
        builder.AppendRecord(row, RecordOf(builder, row, form), out);
    }
}

std::string Build(const RowTable& rows, const ColumnSet& columns, const std::vector<int>& selectedRows,
                  TransferForm form, const CellEncoding* decodeAs) {
    std::string out;
    BuildPart(rows, columns, selectedRows, 0, selectedRows.size(), form, decodeAs, out);
    return out;
}

}  // namespace

// Sensor lists take the long form when vaskrel4 is set, and the short form otherwise; None gives
// None.
TransferForm TransferFormOf(FillKind kind, bool vaskrel4) {
    switch (kind) {
        case FillKind::Can:
            return TransferForm::Can;
        case FillKind::Fibex:
            return TransferForm::Fibex;
        case FillKind::Msl:
            return TransferForm::Msl;
        case FillKind::Sensor:
            return vaskrel4 ? TransferForm::LongSensor : TransferForm::ShortSensor;
        case FillKind::None:
            break;
    }
    return TransferForm::None;
}

std::string BuildTransferText(const RowTable& rows, const ColumnSet& columns,
                              const std::vector<int>& selectedRows, TransferForm form) {
    return Build(rows, columns, selectedRows, form, nullptr);
}

std::string BuildTransferTextUtf8(const RowTable& rows, const ColumnSet& columns,
                                  const std::vector<int>& selectedRows, TransferForm form,
                                  CellEncoding encoding) {
    return Build(rows, columns, selectedRows, form, &encoding);
}

// The selection is moved in, so later changes to the caller's vector do not reach the slices.
TransferTextSlices::TransferTextSlices(const RowTable& rows, const ColumnSet& columns,
                                       std::vector<int> selectedRows, TransferForm form,
                                       CellEncoding encoding)
    : m_rows(rows),
      m_columns(columns),
      m_selected(std::move(selectedRows)),
      m_form(form),
      m_encoding(encoding) {}

// Appends the records of up to count further selected rows, from where the last call stopped, to
// both outputs: raw bytes and UTF-8, so the two texts stay in step. Example: with 5 rows selected,
// the last call stopping at 4 and a count of 2, end is 5 and one record is added to each output.
void TransferTextSlices::Next(std::size_t count, std::string& bytes, std::string& utf8) {
    const std::size_t end = std::min(m_selected.size(), m_next + count);
    // A list without rows selected still gets its start ("MSL:\t") once.
    if (end > m_next || !m_started) {
        BuildPart(m_rows, m_columns, m_selected, m_next, end, m_form, nullptr, bytes);
        BuildPart(m_rows, m_columns, m_selected, m_next, end, m_form, &m_encoding, utf8);
    }
    m_started = true;
    m_next = end;
}

}  // namespace morvalen
