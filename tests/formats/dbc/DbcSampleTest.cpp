/*
 * Reads the example DBC file from the source tree through ReadDbcFile and checks chosen cells of
 * its signal rows against known values. Rows are looked up by their name slot. The checks cover
 * the cells a signal line sets, comments that span lines or hold quotes, an extended id with its
 * hex form and width, a real value type, multiplexing, and the message context copied into each
 * row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/dbc/DbcReader.h"

namespace morvalen {
namespace {

// Scans the rows in table order and returns the first one whose name slot equals name, or nullopt
// when none does.
std::optional<RowView> Find(const RowTable& rows, std::string_view name) {
    for (const RowView row : rows)
        if (SlotText(row, kCanSlotName) == name)
            return row;
    return std::nullopt;
}

TEST(DbcSample, ExampleFileReadsAsDocumented) {
    RowTable rows;
    CanRowIndex index;
    // The path starts at MORVALEN_SOURCE_DIR, so the test finds the example whatever the working
    // directory is.
    const text::FileResult result =
        ReadDbcFile(std::string(MORVALEN_SOURCE_DIR) + "/examples/Sample.dbc", rows, index);
    // The reader's reason is printed when the read fails, and the count of 12 rows pins the whole
    // file before any single cell is checked.
    ASSERT_TRUE(result.ok()) << result.reason;
    ASSERT_EQ(rows.size(), 12u);

    const std::optional<RowView> oil = Find(rows, "Oeldruck");
    ASSERT_TRUE(oil.has_value());
    EXPECT_EQ(SlotText(*oil, kCanSlotStartBit), "40");
    EXPECT_EQ(SlotText(*oil, kCanSlotFormat), "Unsigned Motorola");
    EXPECT_EQ(SlotText(*oil, kCanSlotFactor), "0.01");

    const std::optional<RowView> brake = Find(rows, "Bremsdruck");
    ASSERT_TRUE(brake.has_value());
    // A comment written over several lines keeps its line breaks as '\n' inside one cell.
    EXPECT_EQ(SlotText(*brake, kCanSlotComment),
              "Hauptzylinderdruck.\nGemessen vor dem ABS-Ventilblock;\nWerte ueber 400 bar sind ungueltig.");

    const std::optional<RowView> acceleration = Find(rows, "Beschleunigung");
    ASSERT_TRUE(acceleration.has_value());
    // The id slot holds the decimal value, 218103808, which is the same number the hex slot shows
    // as 0x0D000000 further down.
    EXPECT_EQ(SlotText(*acceleration, kCanSlotId), "218103808");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotIdWidth), "29");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotFormat), "Real32 Intel");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotValueType), "1");
    // Escaped quotes in the file come out as plain '"' characters in the cell.
    EXPECT_EQ(SlotText(*acceleration, kCanSlotComment), "Laengsbeschleunigung als \"float\" (IEEE 754).");

    for (const char* cell : {"Zellspannung m0", "Zellspannung m1"}) {
        const std::optional<RowView> voltage = Find(rows, cell);
        ASSERT_TRUE(voltage.has_value()) << cell;
        EXPECT_EQ(SlotText(*voltage, kCanSlotComment), "Spannung der Zelle des gewaehlten Blocks.") << cell;
    }
    const std::optional<RowView> block = Find(rows, "Block M");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(SlotText(*block, kCanSlotComment), "Waehlt den Zellblock der folgenden Signale.");
    // A signal with no comment line has an empty comment cell.
    EXPECT_EQ(SlotText(*Find(rows, "Temperatur m0"), kCanSlotComment), "");

    // The signal's context.
    const std::optional<RowView> speed = Find(rows, "Drehzahl");
    ASSERT_TRUE(speed.has_value());
    EXPECT_EQ(SlotText(*speed, kCanSlotMessage), "MotorStatus");
    // The standard id 100 shows as three hex digits, while the extended id above shows as eight.
    EXPECT_EQ(SlotText(*speed, kCanSlotIdHex), "0x064");
    EXPECT_EQ(SlotText(*speed, kCanSlotMinimum), "0");
    EXPECT_EQ(SlotText(*speed, kCanSlotMaximum), "16383.75");
    EXPECT_EQ(SlotText(*speed, kCanSlotCycleTime), "10");
    EXPECT_EQ(SlotText(*speed, kCanSlotMessageComment), "Zyklisch alle 10 ms.");
    EXPECT_EQ(SlotText(*brake, kCanSlotReceivers), "Motor, Anzeige");
    EXPECT_EQ(SlotText(*acceleration, kCanSlotIdHex), "0x0D000000");
    EXPECT_EQ(SlotText(*block, kCanSlotTransmitter), "Motor, Bremse");
    // The multiplexor shows "M" and a multiplexed signal shows "m1" in the multiplexing slot.
    EXPECT_EQ(SlotText(*block, kCanSlotMultiplexing), "M");
    EXPECT_EQ(SlotText(*block, kCanSlotValueDescriptions), "0=Block A; 1=Block B");
    EXPECT_EQ(SlotText(*Find(rows, "Zellspannung m1"), kCanSlotMultiplexing), "m1");
}

}  // namespace
}  // namespace morvalen
