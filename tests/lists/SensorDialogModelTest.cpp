/*
 * Tests the sensor dialog model: reading and writing calibration dates, the choice lists for each
 * language, and the path a list row takes through SensorDialogState::Open, UpdateSensorControls
 * and StoreSensorDialog. Open turns a row's texts into list choices, a date and the three- or
 * four-point mode. UpdateSensorControls derives units and enabled flags from that state.
 * StoreSensorDialog writes back into the row only what the user picked or what has to change, and
 * on a fault it stores nothing. Many cases check that texts the user did not touch come back byte
 * for byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/SensorDialogModel.h"

namespace morvalen {
namespace {

// One input text and the date it should read as; an all-default date marks a text that must be
// rejected.
struct DateCase {
    const char* text;
    CalendarDate date;
};

// The accepted form, as these cases show: optional leading blanks or tabs, a day of one or two
// digits, a dot, a two-digit month, a dot, and a four-digit year from 1970 to 3000. The day must
// exist in that month, so 29.02 passes in 2024 but not in 2023.
TEST(ReadCalibrationDate, ReadsTheWrittenFormOnly) {
    const CalendarDate none{};
    const DateCase cases[] = {
        {" 7.11.2023", {7, 11, 2023}},
        {"17.11.2023", {17, 11, 2023}},
        {" 5.03.2024", {5, 3, 2024}},
        {"\t  5.03.2024", {5, 3, 2024}},
        {"29.02.2024", {29, 2, 2024}},
        {"31.12.3000", {31, 12, 3000}},
        {"29.02.2023", none},
        {"31.04.2024", none},
        {"5.3.2024", none},  // one-digit month: the year is read from the wrong place
        {"05.03.24", none},
        {".03.2024", none},
        {"5.", none},
        {"", none},
        {"   ", none},
        {"Datum", none},
        {"0.01.2024", none},
        {"1.13.2024", none},
        {"1.01.1969", none},
        {"1.01.3001", none},
    };
    // The streamed text names the failing input, so one broken case does not hide the others.
    for (const DateCase& c : cases)
        EXPECT_EQ(ReadCalibrationDate(c.text), c.date) << '"' << c.text << '"';
}

// The day is padded with a blank to two characters and the month with a zero. A default date
// formats as 1 January 1970, a real day, so once written it cannot be told apart from an unset
// date; the store tests below keep the date slot empty until a date is chosen.
TEST(FormatCalibrationDate, DayIsRightAligned) {
    EXPECT_EQ(FormatCalibrationDate({5, 3, 2024}), " 5.03.2024");
    EXPECT_EQ(FormatCalibrationDate({17, 11, 2023}), "17.11.2023");
    EXPECT_EQ(FormatCalibrationDate({}), " 1.01.1970");
}

// Entries come in a fixed order for each choice and language, and that index is what the state
// stores. Some lists, such as filter and input type, use the same words in German as in English.
TEST(SensorChoiceEntries, PerLanguage) {
    using E = std::vector<std::string_view>;
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::Amplifier, Language::German),
              (E{"Spannung", "Ladung", "DMS"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::Amplifier, Language::English),
              (E{"Voltage", "Charge", "Strain Gauge"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::Coupling, Language::English), (E{"DC", "AC", "ICP"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::InputType, Language::German), (E{"Single", "Symmetrical"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::Filter, Language::German),
              (E{"No Filter", "HP 22Hz", "LP 1 500Hz", "LP2 1kHz", "LP3 4kHz"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::BridgeType, Language::German), (E{"Voll", "Halb"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::BridgeType, Language::English), (E{"Full", "Half"}));
    EXPECT_EQ(SensorChoiceEntries(SensorChoice::SensorKind, Language::English), (E{"Passive", "Active"}));
}

// A whole text is compared with letter case folded, within one language only: a German lookup of
// an English word misses, and one trailing blank is enough to miss too. kNoEntry is the result of
// a miss.
TEST(FindSensorChoiceEntry, IgnoresLetterCaseOnly) {
    EXPECT_EQ(FindSensorChoiceEntry(SensorChoice::Amplifier, Language::English, "voltage"), 0);
    EXPECT_EQ(FindSensorChoiceEntry(SensorChoice::Amplifier, Language::English, "STRAIN GAUGE"), 2);
    EXPECT_EQ(FindSensorChoiceEntry(SensorChoice::Amplifier, Language::German, "voltage"), kNoEntry);
    EXPECT_EQ(FindSensorChoiceEntry(SensorChoice::Filter, Language::German, "lp2 1KHZ"), 3);
    EXPECT_EQ(FindSensorChoiceEntry(SensorChoice::Filter, Language::German, "LP2 1kHz "), kNoEntry);
}

// Builds a full row of kListRowSlots empty texts and fills only the given slots.
ListRow Row(std::initializer_list<std::pair<std::size_t, std::string>> slots) {
    ListRow row(kListRowSlots);
    for (const auto& [slot, text] : slots)
        row[slot] = text;
    return row;
}

// With nothing stored, Open gives three-point mode, entry 0 in every list except the bridge type,
// which stays at kNoEntry, and the default date. Storing writes the German first entries into
// slots 4, 13, 14, 15 and 18 and leaves slot 16 empty, because no bridge entry is selected.
TEST(SensorDialog, EmptyRowOpensWithDefaultsAndStoresThem) {
    const SensorDialogState state = SensorDialogState::Open(ListRow(kListRowSlots), Language::German);
    EXPECT_TRUE(state.threePoint);
    EXPECT_FALSE(state.fourPoint);
    EXPECT_EQ(state.choices, (std::array<int, kSensorChoiceCount>{0, 0, 0, 0, kNoEntry, 0}));
    EXPECT_EQ(state.date, CalendarDate{});
    ListRow row(kListRowSlots);
    ASSERT_EQ(StoreSensorDialog(state, Language::German, row).fault, SensorStoreCheck::Fault::None);
    // The date stays empty until one is set.
    EXPECT_EQ(row, Row({{4, "Spannung"}, {13, "DC"}, {14, "Single"}, {15, "No Filter"}, {18, "Passive"}}));
}

// Matching ignores letter case, yet the stored spellings such as "charge" and "icp" survive,
// because the user picked nothing.
TEST(SensorDialog, StoredTextsSelectTheirEntriesAndStay) {
    const ListRow row = Row({{4, "charge"},
                             {13, "icp"},
                             {14, "Symmetrical"},
                             {15, "HP 22Hz"},
                             {16, "half"},
                             {18, "Active"},
                             {3, " 7.11.2023"}});
    const SensorDialogState state = SensorDialogState::Open(row, Language::English);
    // The choices array follows the slots: amplifier 4, coupling 13, input type 14, filter 15,
    // bridge type 16, sensor kind 18. For example, "icp" in slot 13 becomes coupling entry 2, and
    // "half" in slot 16 becomes bridge entry 1.
    EXPECT_EQ(state.choices, (std::array<int, kSensorChoiceCount>{1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(state.date, (CalendarDate{7, 11, 2023}));
    ListRow stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::English, stored).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(stored, row);  // nothing chosen: every stored text stays as it was
}

// A text that matches no entry shows amplifier entry 0 but leaves the bridge type at kNoEntry. In
// both cases the original text, including its non-ASCII byte, is stored back unchanged.
TEST(SensorDialog, UnmatchedTextsGiveFirstEntryAndStay) {
    const ListRow row = Row({{4, "Piezo"},
                             {16,
                              "Vollbr\xFC"
                              "cke"}});
    const SensorDialogState state = SensorDialogState::Open(row, Language::German);
    EXPECT_EQ(state.Choice(SensorChoice::Amplifier), 0);
    EXPECT_EQ(state.Choice(SensorChoice::BridgeType), kNoEntry);
    ListRow stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::German, stored).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(stored[4], "Piezo");
    EXPECT_EQ(stored[16],
              "Vollbr\xFC"
              "cke");  // back in code page 1252
}

// Texts laid over a default German row, the choices expected right after opening, and whether
// four-point mode was picked.
struct UntouchedCase {
    const char* name;
    Language language;
    std::vector<std::pair<std::size_t, std::string>> slots;
    std::array<int, kSensorChoiceCount> choices;  // shown at opening
    bool fourPoint;
};

// Open matches a stored text against both languages, so "Ladung" shows English entry 1 and "Full"
// shows German entry 0. Calling UpdateSensorControls does not count as a user choice, even when it
// sets the coupling for charge. So each slot must be written back unchanged, letter case and
// unreadable dates included. A text in slot 12 alone is enough to open in four-point mode.
TEST(SensorDialog, OkKeepsWhatTheUserDidNotTouch) {
    using L = Language;
    const UntouchedCase cases[] = {
        {"German amplifier in the English UI",
         L::English,
         {{4, "Ladung"}, {13, "AC"}},
         {1, 1, 0, 0, kNoEntry, 0},
         false},
        {"English amplifier in the German UI", L::German, {{4, "Voltage"}}, {0, 0, 0, 0, kNoEntry, 0}, false},
        {"strain gauge and bridge of the other language",
         L::German,
         {{4, "Strain Gauge"}, {16, "Full"}, {18, "Active"}},
         {2, 0, 0, 0, 0, 1},
         false},
        {"German bridge type in the English UI", L::English, {{16, "halb"}}, {0, 0, 0, 0, 1, 0}, false},
        {"letter case stays", L::English, {{4, "voltage"}, {13, "icp"}}, {0, 2, 0, 0, kNoEntry, 0}, false},
        {"charge keeps its AC in any case",
         L::German,
         {{4, "charge"}, {13, "ac"}},
         {1, 1, 0, 0, kNoEntry, 0},
         false},
        {"empty date", L::German, {{3, ""}, {4, "DMS"}}, {2, 0, 0, 0, kNoEntry, 0}, false},
        {"one-digit month", L::German, {{3, "3.4.2025"}}, {0, 0, 0, 0, kNoEntry, 0}, false},
        {"ISO date", L::English, {{3, "2025-04-03"}}, {0, 0, 0, 0, kNoEntry, 0}, false},
        {"no such day", L::German, {{3, "29.02.2023"}}, {0, 0, 0, 0, kNoEntry, 0}, false},
        {"readable date in another form", L::German, {{3, "07.11.2023"}}, {0, 0, 0, 0, kNoEntry, 0}, false},
        {"four points without the lower electrical value",
         L::German,
         {{10, "0"}, {11, "10"}, {12, "500"}},
         {0, 0, 0, 0, kNoEntry, 0},
         true},
        {"four points with only the upper physical value",
         L::German,
         {{12, "500"}},
         {0, 0, 0, 0, kNoEntry, 0},
         true},
    };
    for (const UntouchedCase& c : cases) {
        // The base row already holds the German first entries, so only c.slots differ from a
        // freshly stored row.
        ListRow row = Row({{4, "Spannung"}, {13, "DC"}, {14, "Single"}, {15, "No Filter"}, {18, "Passive"}});
        for (const auto& [slot, text] : c.slots)
            row[slot] = text;
        SensorDialogState state = SensorDialogState::Open(row, c.language);
        UpdateSensorControls(state, SensorControls{});  // as the dialog does when it opens
        EXPECT_EQ(state.choices, c.choices) << c.name;
        EXPECT_EQ(state.fourPoint, c.fourPoint) << c.name;
        ListRow stored = row;
        ASSERT_EQ(StoreSensorDialog(state, c.language, stored).fault, SensorStoreCheck::Fault::None)
            << c.name;
        // The check compares against the row as it was opened, so any rewrite fails, even one into
        // the same word in another case or language.
        EXPECT_EQ(stored, row) << c.name;
    }
}

// Picking an entry marks it as chosen even when it is the entry already shown, so "Voltage" is
// rewritten as German "Spannung". The coupling was not picked and keeps "DC". A chosen date is
// written in the formatted form " 3.04.2025".
TEST(SensorDialog, ChosenEntriesAndDatesReplaceTheStoredTexts) {
    const ListRow row = Row({{3, "3.4.2025"}, {4, "Voltage"}, {13, "DC"}, {16, "Full"}});
    SensorDialogState state = SensorDialogState::Open(row, Language::German);
    state.Choose(SensorChoice::Amplifier, 0);  // the entry shown, picked again
    state.Choose(SensorChoice::BridgeType, 1);
    state.ChooseDate({3, 4, 2025});
    ListRow stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::German, stored).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(stored[3], " 3.04.2025");
    EXPECT_EQ(stored[4], "Spannung");
    EXPECT_EQ(stored[13], "DC");
    EXPECT_EQ(stored[16], "Halb");

    // Choosing charge sets the coupling to AC, which is then stored too.
    state = SensorDialogState::Open(row, Language::English);
    // A fresh Open drops the earlier picks and date, so slot 3 keeps its one-digit-month text. The
    // coupling that UpdateSensorControls switches to AC for charge is stored, although only the
    // amplifier was picked.
    state.Choose(SensorChoice::Amplifier, kAmplifierCharge);
    UpdateSensorControls(state, SensorControls{});
    stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::English, stored).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(stored[4], "Charge");
    EXPECT_EQ(stored[13], "AC");
    EXPECT_EQ(stored[3], "3.4.2025");
}

// Values in the four-point slots make Open pick four-point mode. The controls then disable the
// three-point values and the offset, and the store empties three-point slots 5, 6 and 8 while
// keeping slot 11.
TEST(SensorDialog, LowerPointChoosesFourPointsAndOkEmptiesThreePointValues) {
    const ListRow row = Row({{5, "2"}, {6, "100"}, {8, "0.1"}, {9, "0"}, {10, "0"}, {11, "10"}, {12, "500"}});
    SensorDialogState state = SensorDialogState::Open(row, Language::German);
    EXPECT_FALSE(state.threePoint);
    EXPECT_TRUE(state.fourPoint);
    const SensorControls controls = UpdateSensorControls(state, SensorControls{});
    EXPECT_FALSE(controls.threePointValuesEnabled);
    EXPECT_FALSE(controls.offsetEnabled);
    EXPECT_TRUE(controls.fourPointValuesEnabled);
    ListRow stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::German, stored).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(stored[5], "");
    EXPECT_EQ(stored[6], "");
    EXPECT_EQ(stored[8], "");
    EXPECT_EQ(stored[11], "10");
}

// After switching to three points, the store empties slots 9 to 12 but keeps the three-point value
// in slot 5.
TEST(SensorDialog, SwitchingToThreePointsEmptiesTheFourPointValues) {
    const ListRow row = Row({{5, "2"}, {9, "0"}, {10, "1"}, {11, "10"}, {12, "500"}});
    SensorDialogState state = SensorDialogState::Open(row, Language::German);
    state.ChooseThreePoint();
    state.ChooseThreePoint();  // clicking the marked box keeps it marked
    EXPECT_TRUE(state.threePoint);
    EXPECT_FALSE(state.fourPoint);
    ListRow stored = row;
    ASSERT_EQ(StoreSensorDialog(state, Language::German, stored).fault, SensorStoreCheck::Fault::None);
    for (const std::size_t slot : {9u, 10u, 11u, 12u})
        EXPECT_EQ(stored[slot], "") << slot;
    EXPECT_EQ(stored[5], "2");
}

// Each call derives units and enabled flags from the amplifier and the sensor kind, starting from
// the controls passed in. Fields a rule does not set, such as the electrical units under strain
// gauge, keep their earlier values. Charge also forces the coupling choice to kCouplingAc.
TEST(UpdateSensorControls, VoltageChargeAndStrainGauge) {
    SensorDialogState state = SensorDialogState::Open(Row({{7, "bar"}}), Language::German);
    SensorControls controls = UpdateSensorControls(state, SensorControls{});
    EXPECT_EQ(controls.sensorSignalUnit, "V");
    EXPECT_EQ(controls.physicalUnit, "bar");
    EXPECT_TRUE(controls.offsetEnabled);
    EXPECT_TRUE(controls.couplingEnabled);
    EXPECT_FALSE(controls.bridgeEnabled);

    state.Choice(SensorChoice::Amplifier) = kAmplifierCharge;
    controls = UpdateSensorControls(state, controls);
    EXPECT_EQ(controls.sensorSignalUnit, "pC");
    EXPECT_EQ(controls.lowerElectricalUnit, "pC");
    EXPECT_EQ(controls.upperElectricalUnit, "pC");
    EXPECT_EQ(state.Choice(SensorChoice::Coupling), kCouplingAc);
    EXPECT_FALSE(controls.offsetEnabled);
    EXPECT_TRUE(controls.threePointValuesEnabled);
    EXPECT_TRUE(controls.inputTypeEnabled);
    EXPECT_FALSE(controls.bridgeEnabled);

    state.Choice(SensorChoice::Amplifier) = kAmplifierStrainGauge;
    controls = UpdateSensorControls(state, controls);
    EXPECT_EQ(controls.sensorSignalUnit, "mV/V");
    EXPECT_EQ(controls.lowerElectricalUnit, "pC");  // kept from before
    EXPECT_EQ(controls.upperElectricalUnit, "pC");
    EXPECT_TRUE(controls.bridgeEnabled);
    EXPECT_FALSE(controls.couplingEnabled);
    EXPECT_FALSE(controls.inputTypeEnabled);
    EXPECT_FALSE(controls.filterEnabled);
    EXPECT_FALSE(controls.offsetEnabled);

    // Sensor kind 1, Active, changes the strain gauge signal unit from mV/V to mV.
    state.Choice(SensorChoice::SensorKind) = 1;
    EXPECT_EQ(UpdateSensorControls(state, controls).sensorSignalUnit, "mV");
}

// The bridge supply in slot 17 may hold at most ten characters, counted as characters and not as
// UTF-8 bytes. A refused store reports the slot and leaves the row untouched. The accepted text is
// then written with one byte per character.
TEST(StoreSensorDialog, BridgeSupplyOfMoreThanTenCharactersIsRefused) {
    SensorDialogState state = SensorDialogState::Open(Row({{17, "12345678901"}}), Language::German);
    ListRow row = Row({{0, "keep"}});
    const SensorStoreCheck check = StoreSensorDialog(state, Language::German, row);
    EXPECT_EQ(check.fault, SensorStoreCheck::Fault::BridgeSupplyTooLong);
    EXPECT_EQ(check.slot, 17u);
    EXPECT_EQ(row, Row({{0, "keep"}}));
    state.texts[17] = "\u00E4\u00E4\u00E4\u00E4\u00E4 5,0V";  // ten characters, more bytes
    EXPECT_EQ(StoreSensorDialog(state, Language::German, row).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(row[17], "\xE4\xE4\xE4\xE4\xE4 5,0V");
}

// A text holding a character outside the list file's code page is refused as a whole. The fault
// names slot 7 and the text, and the row is not written, so it stays empty.
TEST(StoreSensorDialog, RefusesTextAListFileCannotHold) {
    SensorDialogState state = SensorDialogState::Open(ListRow{}, Language::German);
    state.texts[7] = "\u03A9";
    ListRow row;
    const SensorStoreCheck check = StoreSensorDialog(state, Language::German, row);
    EXPECT_EQ(check.fault, SensorStoreCheck::Fault::Refused);
    EXPECT_EQ(check.slot, 7u);
    EXPECT_EQ(check.refused, "\u03A9");
    EXPECT_TRUE(row.empty());
}

// The store writes only the dialog's slots, so a row longer than that keeps its extra texts.
TEST(StoreSensorDialog, SlotsPastEighteenStay) {
    ListRow row(22);
    row[19] = "nineteen";
    row[21] = "twenty-one";
    const SensorDialogState state = SensorDialogState::Open(row, Language::German);
    ASSERT_EQ(StoreSensorDialog(state, Language::German, row).fault, SensorStoreCheck::Fault::None);
    EXPECT_EQ(row[19], "nineteen");
    EXPECT_EQ(row[21], "twenty-one");
}

}  // namespace
}  // namespace morvalen
