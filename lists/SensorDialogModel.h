#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "resources/Strings.h"
#include "table/ListRow.h"
#include "table/LongSensorSlots.h"

namespace morvalen {

// The bridge supply may be typed up to this many characters.
inline constexpr std::size_t kBridgeSupplyLimit = 10;

// The drop-down lists of the sensor dialog.
enum class SensorChoice : int { Amplifier, Coupling, InputType, Filter, BridgeType, SensorKind };
inline constexpr std::size_t kSensorChoiceCount = 6;

// Amplifier list positions.
inline constexpr int kAmplifierVoltage = 0;
inline constexpr int kAmplifierCharge = 1;
inline constexpr int kAmplifierStrainGauge = 2;
// Coupling list position set for charge amplifiers ("AC").
inline constexpr int kCouplingAc = 1;
// Sensor kind position of a passive sensor.
inline constexpr int kSensorKindPassive = 0;
// A list position meaning "no entry selected".
inline constexpr int kNoEntry = -1;

// The entries of a list in the UI language, in the order shown (UTF-8 from the string tables).
std::vector<std::string_view> SensorChoiceEntries(SensorChoice choice, Language language);

// The record slot a list stores its entry in.
std::size_t SensorChoiceSlot(SensorChoice choice);

// Position of the entry equal to text regardless of letter case, or kNoEntry.
int FindSensorChoiceEntry(SensorChoice choice, Language language, std::string_view text);

// The same, looking in the entries of the other language too (files travel between the two).
int FindSensorChoiceEntryInEitherLanguage(SensorChoice choice, Language language, std::string_view text);

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 1970;
    bool operator==(const CalendarDate&) const = default;
};

// True for a real day of the years 1970 to 3000, the range of the calendar time kept.
bool IsValidCalendarDate(const CalendarDate& date);

// The date written as "%2d.%02d.%04d" (leading blanks allowed); 1 January 1970 for any text
// that does not hold a valid date in that form.
CalendarDate ReadCalibrationDate(std::string_view text);

// "%2d.%02d.%04d": 5 March 2024 gives " 5.03.2024".
std::string FormatCalibrationDate(const CalendarDate& date);

// Everything the sensor dialog edits; texts are UTF-8 while the dialog is open. The texts of
// the slots shown by lists and the date picker stay the stored ones: OK replaces them only by
// what was chosen.
struct SensorDialogState {
    std::array<std::string, kSensorSlots> texts;    // slots 0 to 18
    std::array<int, kSensorChoiceCount> choices{};  // by SensorChoice
    std::array<bool, kSensorChoiceCount> chosen{};  // the entry shown replaces the stored text
    bool threePoint = false;
    bool fourPoint = false;
    CalendarDate date;
    bool dateChosen = false;  // the date shown replaces the stored text

    int& Choice(SensorChoice choice) { return choices[static_cast<std::size_t>(choice)]; }
    int Choice(SensorChoice choice) const { return choices[static_cast<std::size_t>(choice)]; }

    // The state for a row (code page 1252 slots 0 to 18): the date, four points when any of
    // slots 9 to 12 holds text, list entries matched ignoring case in either language (first
    // entry, none for the bridge type, when no match). Only empty list slots take the entry shown.
    static SensorDialogState Open(const ListRow& row, Language language);

    // An entry or a date set in the dialog: OK stores it.
    void Choose(SensorChoice choice, int position);
    void ChooseDate(const CalendarDate& chosenDate);

    // The two check boxes act as one choice of two.
    void ChooseThreePoint();
    void ChooseFourPoint();
};

// Texts and enable states of the controls that depend on other controls.
struct SensorControls {
    std::string sensorSignalUnit = "V";     // beside the sensor signal
    std::string lowerElectricalUnit = "V";  // beside the four-point electrical values
    std::string upperElectricalUnit = "V";
    std::string physicalUnit;  // beside every physical value
    bool couplingEnabled = true;
    bool inputTypeEnabled = true;
    bool filterEnabled = true;
    bool bridgeEnabled = false;            // bridge type, bridge supply and sensor kind
    bool threePointValuesEnabled = false;  // sensor signal and nominal value
    bool offsetEnabled = false;
    bool fourPointValuesEnabled = false;
};

// The controls after an update from state; before gives the electrical unit labels a strain
// gauge amplifier leaves as they were. A charge amplifier sets the coupling to "AC" in state.
SensorControls UpdateSensorControls(SensorDialogState& state, const SensorControls& before);

// Outcome of the OK button.
struct SensorStoreCheck {
    enum class Fault { None, BridgeSupplyTooLong, Refused };
    Fault fault = Fault::None;
    std::size_t slot = 0;  // the first slot at fault
    std::string refused;   // Refused: the character a list field cannot keep (UTF-8)
};

// Without fault, writes the record into slots 0 to 18 of row (code page 1252): the unused point
// definition emptied, chosen list entries and the chosen date formatted, the stored texts of
// lists and date left alone. With a fault row is untouched.
SensorStoreCheck StoreSensorDialog(const SensorDialogState& state, Language language, ListRow& row);

}  // namespace morvalen
