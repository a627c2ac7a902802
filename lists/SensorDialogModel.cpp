/*
 * Models the sensor edit dialog over one list row. Open turns the stored row into UTF-8 slot
 * texts, a parsed calibration date and a three- or four-point mode. It also sets, for each choice
 * list, the position of the stored text matched without regard to ASCII case in either language.
 * The Choose methods record the user's picks, and UpdateSensorControls derives units and enabled
 * controls from the amplifier, proposing AC coupling for charge amplifiers. StoreSensorDialog
 * writes back: it clears the unused point values, writes entry texts only for lists the user chose
 * and the date only when chosen, and converts every slot before setting any.
 */
#include "lists/SensorDialogModel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "lists/UserText.h"
#include "resources/StringIds.h"
#include "text/AsciiText.h"
#include "text/CodePage.h"
#include "text/NumberRead.h"

namespace morvalen {
namespace {

// A run of consecutive string ids: SensorChoiceEntries loads first up to first + count - 1, so an
// entry's position is its offset from first.
struct EntryIds {
    int first;
    int count;
};
// String ids of each list's entries, in SensorChoice order.
constexpr EntryIds kEntryIds[kSensorChoiceCount] = {
    {kIdsAmplifierVoltage, 3}, {kIdsCouplingDc, 3}, {kIdsInputSingle, 2},
    {kIdsFilterNone, 5},       {kIdsBridgeFull, 2}, {kIdsSensorPassive, 2},
};

// The row slot that stores each choice list's entry text, in SensorChoice order.
constexpr std::size_t kChoiceSlots[kSensorChoiceCount] = {
    kSensorSlotAmplifier, kSensorSlotCoupling,   kSensorSlotInputType,
    kSensorSlotFilter,    kSensorSlotBridgeType, kSensorSlotKind,
};
// Cleared on store in four-point mode; the four-point slots below are cleared in three-point mode.
constexpr std::size_t kThreePointSlots[] = {kSensorSlotSensorSignal, kSensorSlotNominalValue,
                                            kSensorSlotOffset};
constexpr std::size_t kFourPointSlots[] = {kSensorSlotLowerElectrical, kSensorSlotLowerPhysical,
                                           kSensorSlotUpperElectrical, kSensorSlotUpperPhysical};

// A date outside these years fails IsValidCalendarDate and so reads as an empty date.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 3000;

// month must be 1 to 12, since it indexes kDays. The leap rule makes DaysInMonth(2, 2000) 29 and
// DaysInMonth(2, 1900) 28.
int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The part of text from pos on, at most count characters; empty past the end.
std::string_view Part(std::string_view text, std::size_t pos, std::size_t count) {
    // Guards substr, which throws std::out_of_range when pos is past the end; pos equal to the
    // size gives an empty view.
    return pos <= text.size() ? text.substr(pos, count) : std::string_view();
}

}  // namespace

std::vector<std::string_view> SensorChoiceEntries(SensorChoice choice, Language language) {
    const EntryIds ids = kEntryIds[static_cast<std::size_t>(choice)];
    std::vector<std::string_view> entries;
    for (int id = ids.first; id < ids.first + ids.count; ++id)
        entries.push_back(LoadString(language, id));
    return entries;
}

std::size_t SensorChoiceSlot(SensorChoice choice) {
    return kChoiceSlots[static_cast<std::size_t>(choice)];
}

// Gives the index into SensorChoiceEntries, or kNoEntry when no entry matches.
int FindSensorChoiceEntry(SensorChoice choice, Language language, std::string_view text) {
    const auto entries = SensorChoiceEntries(choice, language);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (text::EqualsIgnoringAsciiCase(entries[i], text))
            return static_cast<int>(i);
    }
    return kNoEntry;
}

int FindSensorChoiceEntryInEitherLanguage(SensorChoice choice, Language language, std::string_view text) {
    // The given language is tried first, so a text that is an entry in both languages takes its
    // position there.
    const int found = FindSensorChoiceEntry(choice, language, text);
    if (found != kNoEntry)
        return found;
    const Language other = language == Language::German ? Language::English : Language::German;
    return FindSensorChoiceEntry(choice, other, text);
}

bool IsValidCalendarDate(const CalendarDate& date) {
    // The month range is checked before DaysInMonth is called, and && stops early, so kDays is
    // never indexed outside its range.
    return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.month, date.year);
}

// Traced: " 3.07.2021" is trimmed to "3.07.2021" with point at 1; the day is read from "3", the
// month from "07" at 2 and the year from "2021" at 5. A leading point has no day, so it gives an
// empty date.
CalendarDate ReadCalibrationDate(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n\v\f");
    text = start == std::string_view::npos ? std::string_view() : text.substr(start);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0)
        return {};
    // Month and year are read from their fixed places after the point: "d.mm.yyyy".
    const CalendarDate date{text::ReadInteger(text.substr(0, point)),
                            text::ReadInteger(Part(text, point + 1, 2)),
                            text::ReadInteger(Part(text, point + 4, 4))};
    return IsValidCalendarDate(date) ? date : CalendarDate{};
}

std::string FormatCalibrationDate(const CalendarDate& date) {
    char buffer[48];
    // "%2d" pads the day with a blank: {3, 7, 2021} gives " 3.07.2021", which ReadCalibrationDate
    // reads back after skipping the blank.
    std::snprintf(buffer, sizeof buffer, "%2d.%02d.%04d", date.day, date.month, date.year);
    return buffer;
}

SensorDialogState SensorDialogState::Open(const ListRow& row, Language language) {
    SensorDialogState state;
    for (std::size_t i = 0; i < kSensorSlots; ++i)
        state.texts[i] = text::Cp1252ToUtf8(SlotText(row, i));
    state.date = ReadCalibrationDate(SlotText(row, kSensorSlotCalibrationDate));
    // Any four-point value decides, so that a missing lower point does not cost the others.
    state.fourPoint = std::any_of(std::begin(kFourPointSlots), std::end(kFourPointSlots),
                                  [&row](std::size_t slot) { return !SlotText(row, slot).empty(); });
    state.threePoint = !state.fourPoint;
    for (std::size_t i = 0; i < kSensorChoiceCount; ++i) {
        const auto choice = static_cast<SensorChoice>(i);
        const std::string& stored = state.texts[kChoiceSlots[i]];
        const int found = FindSensorChoiceEntryInEitherLanguage(choice, language, stored);
        // An unmatched text selects the first entry, except for the bridge type, which keeps
        // kNoEntry.
        state.choices[i] = found != kNoEntry || choice == SensorChoice::BridgeType ? found : 0;
        // A new record takes the entries shown; a stored text stays until the user picks one.
        state.chosen[i] = stored.empty();
    }
    return state;
}

void SensorDialogState::Choose(SensorChoice choice, int position) {
    Choice(choice) = position;
    // Marking the list chosen makes StoreSensorDialog write this entry's text over the stored one.
    chosen[static_cast<std::size_t>(choice)] = true;
}

void SensorDialogState::ChooseDate(const CalendarDate& chosenDate) {
    date = chosenDate;
    dateChosen = true;
}

void SensorDialogState::ChooseThreePoint() {
    threePoint = true;
    fourPoint = false;
}

void SensorDialogState::ChooseFourPoint() {
    threePoint = false;
    fourPoint = true;
}

// state is changed too: a charge amplifier has its coupling chosen as AC, which StoreSensorDialog
// then writes. Fields not set here keep their values from before.
SensorControls UpdateSensorControls(SensorDialogState& state, const SensorControls& before) {
    SensorControls controls = before;
    controls.physicalUnit = state.texts[kSensorSlotUnit];
    const int amplifier = state.Choice(SensorChoice::Amplifier);
    const bool strainGauge = amplifier == kAmplifierStrainGauge;
    if (strainGauge) {
        controls.sensorSignalUnit =
            state.Choice(SensorChoice::SensorKind) == kSensorKindPassive ? "mV/V" : "mV";
    } else {
        const char* unit = amplifier == kAmplifierCharge ? "pC" : "V";
        controls.sensorSignalUnit = unit;
        controls.lowerElectricalUnit = unit;
        controls.upperElectricalUnit = unit;
    }
    if (amplifier == kAmplifierCharge && state.Choice(SensorChoice::Coupling) != kCouplingAc)
        state.Choose(SensorChoice::Coupling, kCouplingAc);
    // Charge amplifiers keep the coupling changeable; the update only proposes "AC".
    controls.couplingEnabled = !strainGauge;
    controls.inputTypeEnabled = !strainGauge;
    controls.filterEnabled = !strainGauge;
    controls.bridgeEnabled = strainGauge;
    controls.threePointValuesEnabled = state.threePoint;
    // The offset is editable only in three-point mode with a voltage amplifier.
    controls.offsetEnabled = state.threePoint && amplifier == kAmplifierVoltage;
    controls.fourPointValuesEnabled = state.fourPoint;
    return controls;
}

SensorStoreCheck StoreSensorDialog(const SensorDialogState& state, Language language, ListRow& row) {
    using Fault = SensorStoreCheck::Fault;
    // The supply length is checked in characters before any slot is converted.
    if (CharacterCount(state.texts[kSensorSlotBridgeSupply]) > kBridgeSupplyLimit)
        return {Fault::BridgeSupplyTooLong, kSensorSlotBridgeSupply, {}};
    std::array<std::string, kSensorSlots> utf8 = state.texts;
    if (state.threePoint) {
        for (const std::size_t slot : kFourPointSlots)
            utf8[slot].clear();
    }
    if (state.fourPoint) {
        for (const std::size_t slot : kThreePointSlots)
            utf8[slot].clear();
    }
    for (std::size_t i = 0; i < kSensorChoiceCount; ++i) {
        const auto entries = SensorChoiceEntries(static_cast<SensorChoice>(i), language);
        const int position = state.choices[i];
        // Lists not chosen, and positions out of range such as kNoEntry, keep the stored text.
        if (state.chosen[i] && position >= 0 && static_cast<std::size_t>(position) < entries.size())
            utf8[kChoiceSlots[i]] = entries[static_cast<std::size_t>(position)];
    }
    if (state.dateChosen)
        utf8[kSensorSlotCalibrationDate] = FormatCalibrationDate(state.date);
    std::array<std::string, kSensorSlots> stored;
    std::string refused;
    // Every slot is converted before any is set, so a refused slot returns its index and text and
    // leaves row unchanged.
    for (std::size_t i = 0; i < kSensorSlots; ++i) {
        if (!ToListField(utf8[i], stored[i], refused))
            return {Fault::Refused, i, refused};
    }
    for (std::size_t i = 0; i < kSensorSlots; ++i)
        SetSlot(row, i, std::move(stored[i]));
    // A default check is returned only once all slots are stored.
    return {};
}

}  // namespace morvalen
