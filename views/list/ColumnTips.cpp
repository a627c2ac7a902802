/*
 * Gives each column of a shown list a header tool tip by mapping the column to a string resource
 * id and loading that string in the requested language. CAN and FIBEX columns are mapped through
 * the slot they display, using tables of slot and string id pairs. Measurement point and sensor
 * columns are mapped by their position, using fixed arrays in layout order. An id of 0 means no
 * tip, and such a column gets an empty tip string.
 */
#include "views/list/ColumnTips.h"

#include <cstddef>
#include <span>

#include "resources/StringIds.h"
#include "table/CanSlots.h"
#include "table/FibexSlots.h"
#include "table/LongSensorSlots.h"
#include "table/MslSlots.h"
#include "table/ShortSensorSlots.h"

namespace morvalen {
namespace {

// Pairs a table slot with the resource id of its tip text.
struct SlotTip {
    std::size_t slot;
    int stringId;
};

// Order does not matter because TipOfSlot searches the whole table. If a slot were listed twice,
// the first entry would win.
constexpr SlotTip kCanTips[] = {
    {kCanSlotName, kIdsCanTipName},
    {kCanSlotSerialNumber, kIdsCanTipSerialNumber},
    {kCanSlotComment, kIdsCanTipComment},
    {kCanSlotUnit, kIdsCanTipUnit},
    {kCanSlotId, kIdsCanTipId},
    {kCanSlotIdWidth, kIdsCanTipIdBits},
    {kCanSlotDataLength, kIdsCanTipDataBytes},
    {kCanSlotStartBit, kIdsCanTipStartBit},
    {kCanSlotLength, kIdsColTipLength},
    {kCanSlotFormat, kIdsCanTipFormat},
    {kCanSlotFactor, kIdsColTipFactor},
    {kCanSlotOffset, kIdsColTipOffset},
    {kCanSlotMessage, kIdsCanTipMessage},
    {kCanSlotIdHex, kIdsCanTipIdHex},
    {kCanSlotTransmitter, kIdsCanTipTransmitter},
    {kCanSlotReceivers, kIdsCanTipReceivers},
    {kCanSlotMinimum, kIdsCanTipMinimum},
    {kCanSlotMaximum, kIdsCanTipMaximum},
    {kCanSlotMultiplexing, kIdsCanTipMultiplexing},
    {kCanSlotValueDescriptions, kIdsCanTipValueDescriptions},
    {kCanSlotCycleTime, kIdsCanTipCycleTime},
    {kCanSlotFile, kIdsCanTipFile},
};

// Length, factor and offset share their tip strings with the CAN table. Every other FIBEX slot has
// its own text.
constexpr SlotTip kFibexTips[] = {
    {kFibexSlotName, kIdsFibexTipName},
    {kFibexSlotLongName, kIdsFibexTipLongName},
    {kFibexSlotComment, kIdsFibexTipComment},
    {kFibexSlotUnit, kIdsFibexTipUnit},
    {kFibexSlotLowerLimit, kIdsFibexTipFrom},
    {kFibexSlotUpperLimit, kIdsFibexTipTo},
    {kFibexSlotSlotId, kIdsFibexTipSlotId},
    {kFibexSlotBaseCycle, kIdsFibexTipBaseCycle},
    {kFibexSlotCycleRepetition, kIdsFibexTipCycleRepetition},
    {kFibexSlotCanId, kIdsFibexTipCanId},
    {kFibexSlotFrameBytes, kIdsFibexTipFrameBytes},
    {kFibexSlotStartBit, kIdsFibexTipStartBit},
    {kFibexSlotLength, kIdsColTipLength},
    {kFibexSlotDataType, kIdsFibexTipDataType},
    {kFibexSlotByteOrder, kIdsFibexTipByteOrder},
    {kFibexSlotFactor, kIdsColTipFactor},
    {kFibexSlotOffset, kIdsColTipOffset},
    {kFibexSlotFrame, kIdsFibexTipFrame},
    {kFibexSlotPdu, kIdsFibexTipPdu},
    {kFibexSlotMultiplexing, kIdsFibexTipMultiplexing},
    {kFibexSlotValueDescriptions, kIdsFibexTipValueDescriptions},
    {kFibexSlotCycleTime, kIdsFibexTipCycleTime},
};

// The list files' layouts, column by column.
constexpr int kMslTips[kMslStandardSlots] = {
    kIdsMslTipNumber, kIdsMslTipName, kIdsMslTipUnit, kIdsMslTipPolarity, kIdsMslTipFrom, kIdsMslTipTo,
};

// The array is indexed by column position and sized by the slot count. Fewer initializers would
// leave the rest at 0, meaning no tip, and more would fail to compile.
constexpr int kShortSensorTips[kShortSensorSlots] = {
    kIdsSensorTipType,
    kIdsSensorTipDesignation,
    kIdsSensorTipSerialNumber,
    kIdsSensorTipCalibrationDate,
    kIdsSensorTipSignalMv,
    kIdsSensorTipNominal,
    kIdsSensorTipUnit,
    kIdsSensorTipOffsetMv,
    kIdsSensorTipLowerElectrical,
    kIdsSensorTipLowerPhysical,
    kIdsSensorTipUpperElectrical,
    kIdsSensorTipUpperPhysical,
    kIdsSensorTipSupply,
};

// This is the layout used for a list tagged long, or one with more columns than the short sensor
// layout has.
constexpr int kLongSensorTips[kSensorSlots] = {
    kIdsSensorTipType,
    kIdsSensorTipDesignation,
    kIdsSensorTipSerialNumber,
    kIdsSensorTipCalibrationDate,
    kIdsSensorTipAmplifier,
    kIdsSensorTipSignal,
    kIdsSensorTipNominalThreePoint,
    kIdsSensorTipUnit,
    kIdsSensorTipOffsetV,
    kIdsSensorTipLowerElectricalFour,
    kIdsSensorTipLowerPhysicalFour,
    kIdsSensorTipUpperElectricalFour,
    kIdsSensorTipUpperPhysicalFour,
    kIdsSensorTipCoupling,
    kIdsSensorTipInputType,
    kIdsSensorTipFilter,
    kIdsSensorTipBridgeType,
    kIdsSensorTipBridgeSupply,
    kIdsSensorTipKind,
};

// Linear search over the table. It returns 0, meaning no tip, for a slot the table does not list.
int TipOfSlot(std::span<const SlotTip> tips, std::size_t slot) {
    for (const SlotTip& tip : tips)
        if (tip.slot == slot)
            return tip.stringId;
    return 0;
}

}  // namespace

void SetColumnTips(ShownList& shown, Language language) {
    // The choice is made once for the whole list from its column count. For example, a sensor list
    // of 14 columns uses the long layout even when it is not tagged long.
    const bool longSensor = shown.longVariant || shown.columns.size() > kShortSensorSlots;
    for (std::size_t c = 0; c < shown.columns.size(); ++c) {
        int id = 0;
        switch (shown.category) {
            case Category::Can:
                // SlotOfColumn turns the shown position into the slot that column displays, so
                // reordered columns and added context columns still find their own tip.
                id = TipOfSlot(kCanTips, SlotOfColumn(shown.columns, c));
                break;
            case Category::Fibex:
                id = TipOfSlot(kFibexTips, SlotOfColumn(shown.columns, c));
                break;
            case Category::Msl:
                // A column past the end of the layout falls to 0 and gets no tip.
                id = c < std::size(kMslTips) ? kMslTips[c] : 0;
                break;
            case Category::Sensor:
                if (longSensor)
                    id = c < std::size(kLongSensorTips) ? kLongSensorTips[c] : 0;
                else
                    id = c < std::size(kShortSensorTips) ? kShortSensorTips[c] : 0;
                break;
        }
        // A column without a tip is cleared, so running this again, for instance after a language
        // change, leaves no stale text.
        shown.columns[c].tip = id != 0 ? std::string(LoadString(language, id)) : std::string();
    }
}

}  // namespace morvalen
