/*
 * Tests BuildTransferText, its UTF-8 variant and TransferTextSlices, which turn the selected rows
 * of a list into tab-separated "Key:value\t" text whose layout is chosen by TransferForm. The
 * helpers build rows whose cells show where each output field comes from. The expected strings
 * show that MSL writes its "MSL:\t" tag once before all records, while the FIBEX form starts each
 * record with its own tag. TransferFormOf with ChooseFill maps a catalogue selection to a form.
 * Text built slice by slice must equal text built at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/fibex/FibexClusterScan.h"
#include "table/CanSlots.h"
#include "views/list/CanFill.h"
#include "views/list/TransferText.h"

namespace morvalen {
namespace {

// The column count limits which cells are written: 13 columns leave the later long-sensor fields
// empty even when the row holds 19 cells.
ColumnSet Columns(std::size_t count) {
    return ColumnSet(count);
}

// A CAN list row with the given length.
ListRow CanRow(std::string length) {
    // The row is sized to kCanRowSlots and filled through the named slot constants, so the
    // expected text does not depend on slot order.
    ListRow row(kCanRowSlots);
    row[kCanSlotName] = "S";
    row[kCanSlotComment] = "C";
    row[kCanSlotUnit] = "V";
    row[kCanSlotId] = "100";
    row[kCanSlotIdWidth] = "11";
    row[kCanSlotDataLength] = "8";
    row[kCanSlotStartBit] = "0";
    // Length is the only cell the cases vary.
    row[kCanSlotLength] = std::move(length);
    row[kCanSlotFormat] = "F";
    row[kCanSlotFactor] = "1";
    row[kCanSlotOffset] = "0";
    row[kCanSlotValueType] = "double";
    return row;
}

// Every CAN case uses this German column set with the flag false, which matches the German keys in
// the expected text.
ColumnSet CanColumns() {
    return CanColumnSet(Language::German, false);
}

// A FIBEX list row with the given "CAN Id" and factor.
ListRow FibexRow(std::string canId, std::string factor) {
    // The 17 cells match Columns(17). canId is the tenth cell and factor the sixteenth; the
    // seventh cell ("17") is what a FIBEX record writes as CanID.
    return {"Short", "Long", "Desc", "km/h", "0",        "250",        "17",   "0",  "1",
            canId,   "8",    "3+64", "12",   "A_UINT16", "Big Endian", factor, "0.5"};
}

TEST(TransferTextTest, CanRecordOfACanListRow) {
    const RowTable rows = {CanRow("16")};
    // Keys come in a fixed order, not slot order. For example CAN11Bit, taken from the id width
    // slot, follows CANFormat, and the name cell is written as Typ and the comment cell as
    // Bezeichnung.
    EXPECT_EQ(BuildTransferText(rows, CanColumns(), {0}, TransferForm::Can),
              "CAN:\tTyp:S\tBezeichnung:C\tEinheit:V\tCanID:100\tCANDatenBytes:8\tCANStartBit:0\t"
              "CANWortLaenge:16\tCANFormat:F\tCAN11Bit:11\tCANFaktor:1\tCANOffset:0\t");
}

// The length cell is read as an integer. A leading blank and trailing non-digits are dropped ("
// 16x" gives 16), a sign is kept, and empty or digit-less text gives 0.
TEST(TransferTextTest, LengthIsWrittenAsItsIntegerRead) {
    struct Case {
        const char* length;
        const char* expected;
    } const cases[] = {
        {" 16x", "CANWortLaenge:16\t"},
        {"", "CANWortLaenge:0\t"},
        {"-3", "CANWortLaenge:-3\t"},
        {"bits", "CANWortLaenge:0\t"},
    };
    for (const auto& c : cases) {
        const std::string text = BuildTransferText({CanRow(c.length)}, CanColumns(), {0}, TransferForm::Can);
        // Each case checks only that its length field appears somewhere in the text, and prints
        // the input and text on failure.
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.length << " -> " << text;
    }
}

TEST(TransferTextTest, MeasurementPointRowsShareOneTag) {
    const RowTable rows = {{"1", "Temp",
                            "\xB0"
                            "C",
                            "+", "-40", "120"},
                           {"2", "Druck", "bar", "-", "0", "10"}};
    // Two rows give one tag followed by six pairs per row; in this byte form the unit's bytes pass
    // through unchanged.
    EXPECT_EQ(BuildTransferText(rows, Columns(6), {0, 1}, TransferForm::Msl),
              "MSL:\tMnr:1\tName:Temp\tEinheit:\xB0"
              "C\tPol:+\tBereichSollVon:-40\tBereichSollBis:120\t"
              "Mnr:2\tName:Druck\tEinheit:bar\tPol:-\tBereichSollVon:0\tBereichSollBis:10\t");
}

TEST(TransferTextTest, FibexListMixesFibexAndCanRecords) {
    // With canId -1 the row becomes a FIBEX record and with 291 a CAN record. The FIBEX record
    // turns the empty factor into "1.0", while the CAN record leaves it empty and adds
    // CAN11Bit:11.
    const RowTable rows = {FibexRow("-1", ""), FibexRow("291", "")};
    EXPECT_EQ(
        BuildTransferText(rows, Columns(17), {0, 1}, TransferForm::Fibex),
        "FIBEX:\tTyp:Short\tBezeichnung:Long\tEinheit:km/h\tFBXScaleFrom:0\tFBXScaleTo:250\tCanID:17\t"
        "FBXBaseCycle:0\tFBXCycleRepetition:1\tCANDatenBytes:8\tCANStartBit:3+64\tCANWortLaenge:12\t"
        "CANFormat:A_UINT16\tCANByteOrder:Big Endian\tCANFaktor:1.0\tCANOffset:0.5\t"
        "CAN:\tTyp:Short\tBezeichnung:Long\tEinheit:km/h\tCanID:291\tCANDatenBytes:8\tCANStartBit:3+64\t"
        "CANWortLaenge:12\tCANFormat:A_UINT16\tCAN11Bit:11\tCANFaktor:\tCANOffset:0.5\t");
}

TEST(TransferTextTest, FibexRowFormFollowsTheCanId) {
    struct Case {
        const char* canId;
        const char* factor;
        const char* start;
    } const cases[] = {
        {"-2", "2", "FIBEX:\t"},
        {"0", "2", "CAN:\t"},
        {"", "2", "CAN:\t"},
        {"n/a", "2", "CAN:\t"},
    };
    for (const auto& c : cases) {
        const std::string text =
            BuildTransferText({FibexRow(c.canId, c.factor)}, Columns(17), {0}, TransferForm::Fibex);
        // rfind at position 0 tests that the text starts with the tag. -2 gives FIBEX, while 0,
        // empty and non-numeric ids give CAN. A set factor is written as it stands in either form.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << c.canId;
        EXPECT_NE(text.find("CANFaktor:2\t"), std::string::npos) << c.canId;
    }
}

// Cells are named f0 to f18, so every output field shows which cell fed it.
ListRow SensorRow() {
    ListRow row;
    for (int k = 0; k < 19; ++k)
        row.push_back("f" + std::to_string(k));
    return row;
}

TEST(TransferTextTest, ShortSensorRecord) {
    // The short record moves cell f3 to the end as Kalibrierdatum and ends with a newline.
    EXPECT_EQ(BuildTransferText({SensorRow()}, Columns(13), {0}, TransferForm::ShortSensor),
              "SEN:\tTyp:f0\tBezeichnung:f1\tSeriennr:f2\tSensorSignal:f4\tSensorNennwert:f5\tEinheit:f6\t"
              "SensorOffset:f7\tUeVon:f8\tPhysVon:f9\tUeBis:f10\tPhysBis:f11\tVersorgung:f12\t"
              "Kalibrierdatum:f3\t\n");
}

TEST(TransferTextTest, LongSensorRecord) {
    // Only row 1 of two is selected. The long record has no keys: a fixed token, then f4, then f0
    // to f3, then f5 to f18, all tab-separated, ending in a newline.
    EXPECT_EQ(
        BuildTransferText({SensorRow(), SensorRow()}, Columns(19), {1}, TransferForm::LongSensor),
        "SEN:"
        "Vaskrel2\tf4\tf0\tf1\tf2\tf3\tf5\tf6\tf7\tf8\tf9\tf10\tf11\tf12\tf13\tf14\tf15\tf16\tf17\tf18\n");
}

TEST(TransferTextTest, ColumnsTheListDoesNotHaveReadEmpty) {
    // A short list shown in Vaskrel4 mode: 13 columns, the row holds more slots than shown.
    EXPECT_EQ(BuildTransferText({SensorRow()}, Columns(13), {0}, TransferForm::LongSensor),
              "SEN:Vaskrel2\tf4\tf0\tf1\tf2\tf3\tf5\tf6\tf7\tf8\tf9\tf10\tf11\tf12\t\t\t\t\t\t\n");
    // A row with two cells still writes all six MSL keys, and the missing cells give empty values.
    EXPECT_EQ(BuildTransferText({{"7", "A"}}, Columns(6), {0}, TransferForm::Msl),
              "MSL:\tMnr:7\tName:A\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t");
}

// 3000 rows give well over 32768 bytes. Counting "Mnr:" shows that no record is dropped, and the
// tail check shows that the last record is not cut off.
TEST(TransferTextTest, EveryRowGoesOverWhateverTheLength) {
    RowTable rows;
    std::vector<int> selection;
    for (int k = 0; k < 3000; ++k) {
        rows.push_back({std::to_string(k), std::string(40, 'n'), "mm", "+", "0", "10"});
        selection.push_back(k);
    }
    const std::string text = BuildTransferText(rows, Columns(6), selection, TransferForm::Msl);
    EXPECT_GT(text.size(), 32768u);
    std::size_t records = 0;
    for (std::size_t at = text.find("Mnr:"); at != std::string::npos; at = text.find("Mnr:", at + 1))
        ++records;
    EXPECT_EQ(records, 3000u);
    const std::string last = "Mnr:2999\tName:" + std::string(40, 'n') +
                             "\tEinheit:mm\tPol:+\tBereichSollVon:0\tBereichSollBis:10\t";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST(TransferTextTest, SeparatorsInsideValuesBecomeBlanks) {
    const RowTable rows = {{"1", "a\tb\nc\r\nd", "u", "", "", ""}};
    // Tab, LF and CR each become one blank, so "\r\n" gives two blanks.
    EXPECT_EQ(BuildTransferText(rows, Columns(6), {0}, TransferForm::Msl),
              "MSL:\tMnr:1\tName:a b c  d\tEinheit:u\tPol:\tBereichSollVon:\tBereichSollBis:\t");
}

TEST(TransferTextTest, SelectionPicksRowsAndSkipsOnesOutsideTheTable) {
    const RowTable rows = {{"1"}, {"2"}, {"3"}};
    // -1 and 3 lie outside the three rows and are skipped. The output follows the selection order,
    // and one-cell rows give empty values for the other keys.
    const std::string text = BuildTransferText(rows, Columns(6), {-1, 0, 2, 3}, TransferForm::Msl);
    EXPECT_EQ(text,
              "MSL:\tMnr:1\tName:\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t"
              "Mnr:3\tName:\tEinheit:\tPol:\tBereichSollVon:\tBereichSollBis:\t");
}

TEST(TransferTextTest, NothingSelected) {
    const RowTable rows = {CanRow("16")};
    // With nothing selected, CAN gives an empty string while MSL still writes its tag.
    // TransferForm::None gives an empty string even when a row is selected.
    EXPECT_EQ(BuildTransferText(rows, CanColumns(), {}, TransferForm::Can), "");
    EXPECT_EQ(BuildTransferText(rows, Columns(6), {}, TransferForm::Msl), "MSL:\t");
    EXPECT_EQ(BuildTransferText(rows, CanColumns(), {0}, TransferForm::None), "");
}

TEST(TransferTextTest, Utf8FormDecodesValuesAsTheListShowsThem) {
    const RowTable rows = {{"1", "Polarit\xE4t",
                            "\xC2\xB0"
                            "C",
                            "", "", ""}};
    // Cp1252 decodes every byte as code page 1252, so a unit that is already UTF-8 is encoded a
    // second time.
    EXPECT_EQ(BuildTransferTextUtf8(rows, Columns(6), {0}, TransferForm::Msl, CellEncoding::Cp1252),
              "MSL:\tMnr:1\tName:Polarit\xC3\xA4t\tEinheit:\xC3\x82\xC2\xB0"
              "C\tPol:\tBereichSollVon:\tBereichSollBis:\t");
    // Utf8OrCp1252 keeps a cell that is valid UTF-8 and decodes the other cell as code page 1252.
    EXPECT_EQ(BuildTransferTextUtf8(rows, Columns(6), {0}, TransferForm::Msl, CellEncoding::Utf8OrCp1252),
              "MSL:\tMnr:1\tName:Polarit\xC3\xA4t\tEinheit:\xC2\xB0"
              "C\tPol:\tBereichSollVon:\tBereichSollBis:\t");
}

TEST(TransferTextTest, Utf8FormDecodesCanCellsAsTheirFileDecided) {
    // These bytes are valid UTF-8 on their own, but the row's file was not UTF-8 as a whole, so
    // the cell is code page 1252 like every other cell of that file.
    ListRow row = CanRow("16");
    SetSlot(row, kCanSlotName, "Ma\xC3\x9F");
    RowTable rows;
    // AddSource records the file's encoding and AppendRow ties the row to that source. The file's
    // decision outweighs the per-cell UTF-8 check of Utf8OrCp1252.
    rows.AppendRow(row, rows.AddSource(SourceEncoding::Cp1252File));
    const std::string text =
        BuildTransferTextUtf8(rows, CanColumns(), {0}, TransferForm::Can, CellEncoding::Utf8OrCp1252);
    // Each of the two name bytes is decoded as code page 1252 and encoded again as UTF-8.
    EXPECT_NE(text.find("Ma\xC3\x83\xC5\xB8"), std::string::npos) << text;
}

TEST(TransferTextTest, FormFollowsTheCatalogueSelection) {
    struct Case {
        const char* name;
        void (*select)(CBrenaDoc&);
        bool vaskrel4;
        TransferForm expected;
    } const cases[] = {
        {"nothing selected", [](CBrenaDoc&) {}, false, TransferForm::None},
        {"all CAN files", [](CBrenaDoc& d) { d.SelectCanFile(kAllFiles); }, false, TransferForm::Can},
        {"one CAN file", [](CBrenaDoc& d) { d.SelectCanFile(0); }, true, TransferForm::Can},
        {"FIBEX cluster", [](CBrenaDoc& d) { d.SelectFibexCluster(0, "C", 1); }, false, TransferForm::Fibex},
        {"FIBEX index -1 is every FIBEX file", [](CBrenaDoc& d) { d.SelectFibexCluster(-1, "", kNoCluster); },
         false, TransferForm::Fibex},
        {"MSL -1", [](CBrenaDoc& d) { d.SelectMslFile(-1); }, false, TransferForm::Msl},
        {"sensor, short", [](CBrenaDoc& d) { d.SelectSensorFile(0); }, false, TransferForm::ShortSensor},
        {"sensor, Vaskrel4", [](CBrenaDoc& d) { d.SelectSensorFile(0); }, true, TransferForm::LongSensor},
    };
    for (const auto& c : cases) {
        CBrenaDoc doc;
        c.select(doc);
        // Each case starts from a fresh document. Here the vaskrel4 flag changes the form only for
        // sensor files: a CAN file with true still gives Can.
        EXPECT_EQ(TransferFormOf(ChooseFill(doc), c.vaskrel4), c.expected) << c.name;
    }
}

// Slices of any size put together give exactly the text built at once, both forms, the list's
// start once and rows outside the table passed over.
TEST(TransferTextTest, SlicesPutTogetherAreTheWholeText) {
    RowTable msl;
    for (int r = 0; r < 50; ++r)
        msl.push_back({std::to_string(r), "Polarit\xE4t " + std::to_string(r), "bar", "+", "0", "10"});
    // 70 lies outside the 50 rows, yet Total still counts it, giving 13 entries. Going from 9 to
    // 70 and back to 10 checks that slicing keeps the selection order.
    const std::vector<int> selected = {0, 3, 4, 5, 9, 70, 10, 11, 12, 20, 30, 31, 49};
    // The slices read the columns while they go on: they must outlive them.
    const ColumnSet columns = Columns(6);
    for (const std::size_t slice : {std::size_t{1}, std::size_t{4}, std::size_t{13}, std::size_t{1000}}) {
        // Next appends to both bytes and utf8, so the strings build up across calls.
        TransferTextSlices slices(msl, columns, selected, TransferForm::Msl, CellEncoding::Cp1252);
        EXPECT_EQ(slices.Total(), selected.size());
        EXPECT_FALSE(slices.Finished());
        std::string bytes;
        std::string utf8;
        std::size_t steps = 0;
        while (!slices.Finished()) {
            slices.Next(slice, bytes, utf8);
            ++steps;
            EXPECT_LE(slices.Done(), selected.size());
        }
        // The step count is the selection size divided by the slice, rounded up: 13 for slice 1, 4
        // for slice 4, and 1 each for slices 13 and 1000.
        EXPECT_EQ(steps, (selected.size() + slice - 1) / slice) << slice;
        EXPECT_EQ(bytes, BuildTransferText(msl, Columns(6), selected, TransferForm::Msl));
        EXPECT_EQ(utf8,
                  BuildTransferTextUtf8(msl, Columns(6), selected, TransferForm::Msl, CellEncoding::Cp1252));
    }
    // With an empty selection one Next finishes the work, and each output holds only the MSL tag.
    TransferTextSlices none(msl, columns, {}, TransferForm::Msl, CellEncoding::Cp1252);
    std::string bytes;
    std::string utf8;
    none.Next(10, bytes, utf8);
    EXPECT_TRUE(none.Finished());
    EXPECT_EQ(bytes, "MSL:\t");
    EXPECT_EQ(utf8, "MSL:\t");
}

}  // namespace
}  // namespace morvalen
